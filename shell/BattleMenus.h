// The menus around a match: the pause menu, the story's continue prompt, the
// end-of-match menu, the select screens' menu and the battle shell seam's
// entry that opens them. They talk back to the battle manager through its
// result (1 back to the select screen, 2 to the title).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/LayoutObjects.h"
#include "engine/Design.h"
#include "shell/Menu.h"

class CBattleManagerBase;
class CBattleManagerStory;

class CMenuBattle : public Menu {
public:
    explicit CMenuBattle(CBattleManagerBase* manager);
    ~CMenuBattle() override;
    bool Update() override;
    void Draw() override;

    std::vector<int32_t> items;  // item codes in display order
    ListCursor cursor;
    uint8_t state = 0;

private:
    void Leave(int32_t request);
    CBattleManagerBase* manager_;
    CDesignBase layout_;
    LayoutObjects objects_;
    std::vector<CDesignObjectBase*> itemObjects_;
};

// The end-of-match menu. Besides the won cards its layout may hold the
// match's winner and a heading over the won cards, shown only here (the
// records screen reads the same layout): object 200 when the first side
// won, 201 when the second did, 210 when cards were won. Layouts without
// them show neither.
class CMenuEnd : public Menu {
public:
    // manager may be null (opened by the title after the ending).
    explicit CMenuEnd(CBattleManagerBase* manager);
    ~CMenuEnd() override;
    bool Update() override;
    void Draw() override;

    static constexpr uint32_t kWinnerObject = 200;  // + the winner's side
    static constexpr uint32_t kWonCardsHeading = 210;

    uint8_t state = 0;
    int32_t wonCount = 0;
    std::string wonText;
    int32_t winner = -1;  // the side that won the match; -1 none (no match)
    const CDesignBase& Layout() const { return layout_; }

private:
    void Leave();
    CBattleManagerBase* manager_;
    CDesignBase layout_;
    LayoutObjects objects_;
};

// The story's prompt after a lost match: keep the replay (first loss only),
// then continue (one continue fewer, the match again behind a fade to black)
// or give up (recording stops, the end menu opens on top).
class CMenuContinue : public Menu {
public:
    explicit CMenuContinue(CBattleManagerStory* manager);
    ~CMenuContinue() override;
    bool Update() override;
    void Draw() override;

    uint8_t state = 0;

private:
    CBattleManagerStory* manager_;
    CDesignBase layout_;
};

// The select screens' menu: choose either side's profile, edit its decks or
// keys, go back to the title.
class CMenuSelect : public Menu {
public:
    CMenuSelect();
    ~CMenuSelect() override;
    bool Update() override;
    void Draw() override;

    static constexpr int32_t kItems = 8;
    ListCursor cursor;
    int32_t side = 0;   // whose profile the chooser picks
    uint8_t state = 0;  // 0 items, 1 profile chooser

private:
    void ChooseProfile();
    CDesignBase layout_;
    LayoutObjects objects_;
    CDesignObjectBase* items_[kItems] = {};
    GuideBar guides_[2];  // pictures 5 (items) and 11 (profile chooser)
};

// The key configuration a pause item opens: (profile side, argument); null
// while it does not exist, and the item does nothing.
using KeyConfigMenuFactory = Menu* (*)(int side, int32_t argument);
extern KeyConfigMenuFactory g_keyConfigMenuFactory;
// The deck editor the select menu opens for a profile side; null while it
// does not exist, and the item does nothing.
using DeckEditorMenuFactory = Menu* (*)(int side);
extern DeckEditorMenuFactory g_deckEditorMenuFactory;

// The select screens' button-3 menu (Select.h's g_selectMenuFactory).
Menu* MakeSelectMenu();
// The title's end-of-match menu after the ending (no battle manager).
Menu* MakeAfterEndingMenu();

// BattleShellSeam::openBattleMenu: 0 pause, 1 practice, 2 end of match,
// 3 the story's continue prompt.
void OpenBattleMenu(int32_t kind);
