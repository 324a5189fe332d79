// The menus over a battle and the story's ending: the pause menu, the
// practice menu, the story's continue prompt and the end-of-battle menu with
// the cards won. They never change the scene themselves: they set the
// battle manager's stored result (1 back to the select, 2 to the title),
// which the manager's Update returns, or without a manager g_sceneRequest.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/LayoutObjects.h"
#include "earlier/shell/Menu.h"
#include "engine/Design.h"
#include "engine/Sprite.h"

namespace dorna {

class CBattleManagerBase;
class PracticeController;

// What these menus use of neighbours built elsewhere; a null entry does
// nothing.
struct BattleMenuServices {
    // Writes the recorded replay; the players' names go into its file name.
    // False when it could not be written.
    bool (*writeReplay)(const std::string& player1, const std::string& player2) = nullptr;
    // The players' names for the replay's file name: the network object's
    // during network play. Null: the profiles' display names.
    std::string (*playerName)(int side) = nullptr;
    // The key configuration of a player's profile (0 player 1, 1 player 2).
    Menu* (*makeKeyConfigMenu)(int side) = nullptr;
    // StartScreenFadeOut (out) or StartScreenFadeIn; IsScreenFadingOut.
    void (*screenFade)(bool out, uint32_t argb, int32_t frames) = nullptr;
    bool (*isScreenFadingOut)() = nullptr;
};
extern BattleMenuServices g_battleMenuServices;

// The texts these menus show (UTF-8; shown in code page 932).
extern const char* const kAskSaveReplayToSelect;
extern const char* const kAskSaveReplayToTitle;
extern const char* const kAskSaveReplay;
extern const char* const kAskContinue;  // "%d" continues left

// The pause menu.
class CMenuBattle : public Menu {
public:
    enum Item : int32_t { kResume = 0, kKeys1 = 1, kKeys2 = 2, kToSelect = 3, kToTitle = 4 };
    explicit CMenuBattle(CBattleManagerBase* manager);
    ~CMenuBattle() override;
    bool Update() override;
    void Draw() override;
    // The layout and the items of a game mode.
    static const char* LayoutFor(int32_t gameMode);
    static std::vector<int32_t> ItemsFor(int32_t gameMode);

    uint8_t state = 0;  // 0 list, 30/40 asking, 31/41 confirming the save
    std::vector<int32_t> items;
    ListCursor cursor;

private:
    CBattleManagerBase* manager_;
    CDesignBase layout_;
    LayoutObjects objects_;
    std::vector<CDesignObjectBase*> itemObjects_;
};

// The practice menu: edits g_practiceController's settings in place.
class CMenuPractice : public Menu {
public:
    static constexpr int32_t kRows = 10;
    static constexpr int32_t kWeatherChoices = 15;
    explicit CMenuPractice(CBattleManagerBase* manager);
    ~CMenuPractice() override;
    bool Update() override;
    void Draw() override;
    // The options a row offers (0 for rows without) and the setting it edits
    // (null for rows 0, 8 and 9).
    static int32_t OptionCount(int32_t row);
    static int32_t PracticeController::*RowSetting(int32_t row);

    ListCursor row;
    ListCursor value;
    // g_practiceController, or without one a controller of the menu's own.
    PracticeController* controller = nullptr;

private:
    void BindValue();
    CBattleManagerBase* manager_;
    GuideBar guide_;
    ManagedHandle weatherNames_ = 0;
    CTile weatherStrip_;
    CDesignBase layout_;
    LayoutObjects objects_;
    CDesignObjectBase* labels_[kRows] = {};
    std::vector<CDesignObjectBase*> options_[kRows];
    PracticeController* own_ = nullptr;
};

// The story's prompt after a lost battle.
class CMenuContinue : public Menu {
public:
    explicit CMenuContinue(CBattleManagerBase* storyManager);
    ~CMenuContinue() override;
    bool Update() override;
    void Draw() override;

    uint8_t state = 0;

private:
    CBattleManagerBase* manager_;
    CDesignBase layout_;
};

// The end-of-battle menu; manager null when the ending opens it.
class CMenuEnd : public Menu {
public:
    static constexpr int32_t kMaxCards = 32;
    explicit CMenuEnd(CBattleManagerBase* manager);
    ~CMenuEnd() override;
    bool Update() override;
    void Draw() override;
    // Turns g_cardAwardCount (at most 32) into cards of the score data and
    // renders their names; saves the score data.
    void BuildCardList();
    void DrawCardList();

    uint8_t state = 0;
    // The names of the cards awarded, in order.
    std::vector<std::string> cards;

private:
    void Finish();
    CBattleManagerBase* manager_;
    CDesignBase layout_;
};

// Only while a replay is being recorded: writes it, named after the two
// players; false when nothing was written. A name that could leave the
// replay folder (a separator, "..", a control character) refuses the save.
bool SaveCurrentReplay();

// g_battleMenuSeam.openBattleMenu: opens the menu of a kind (MenuSeams.h).
void OpenBattleMenu(int32_t kind, CBattleManagerBase* manager);
// Fills g_battleMenuSeam, the ending's menu entries and the practice
// controller's dummy-input entry; called at the wiring point.
void InstallBattleMenus();

}  // namespace dorna
