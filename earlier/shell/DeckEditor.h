// The earlier game's deck editor: a fighter choice in two columns, then an
// editor of that fighter's one deck in a profile. The deck reaches the
// profile (and its file) only when the player ends the editor, asks to save,
// and the deck holds exactly 20 cards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/DeckRules.h"
#include "common/LayoutObjects.h"
#include "earlier/shell/Cards.h"
#include "earlier/shell/Menu.h"
#include "engine/Design.h"
#include "engine/HandleManager.h"
#include "engine/Sprite.h"

namespace dorna {

class PlayerProfile;

// The fighters the choice offers: 15 once every story is cleared
// (progressAll), else 13.
int32_t DeckEditorFighterCount();

class CProfileCharacterSelect : public Menu {
public:
    static constexpr uint32_t kBackRowObject = 115;

    explicit CProfileCharacterSelect(PlayerProfile* profile);
    ~CProfileCharacterSelect() override;
    bool Update() override;
    void Draw() override;
    // The highlighted fighter's standing picture (the deck editor draws it too).
    void DrawPortrait();

    PlayerProfile* profile = nullptr;
    int32_t fighter = 0;  // -1 on the back row
    int32_t rows = 0;     // fighter rows; the back row comes after them
    ListCursor column;
    ListCursor row;

private:
    void LoadPortrait();

    DeckEditorPortrait portrait_;
    CDesignBase layout_;
    LayoutObjects objects_;
    GuideBar guide_;
};

class CProfileDeckEdit : public Menu {
public:
    // The list's categories: every card, the fighter's own, the common
    // cards of type 1 and of type 2, the cards in the deck.
    enum Category : int32_t { kAll = 0, kOwn = 1, kCommonType1 = 2, kCommonType2 = 3, kInDeck = 4 };
    static constexpr int32_t kCategories = 5;
    static constexpr int32_t kVisibleRows = 15;

    CProfileDeckEdit(PlayerProfile* profile, int32_t fighter, CProfileCharacterSelect* owner);
    ~CProfileDeckEdit() override;
    bool Update() override;
    void Draw() override;

    // The list for category c (an empty deck skips the in-deck category in
    // the direction of travel), the cursor on its first row.
    void SetCategory(int32_t c);
    // The profile's deck of this fighter, at most 4 copies of a card.
    void LoadDeck();
    // The deck into the profile in ascending ids and the profile saved to
    // its own file; false when the file could not be written.
    bool StoreDeck();
    // Copies the player owns of the card: the fighter's listing first, then
    // the common one; 0 when neither lists it.
    int32_t OwnedCopies(uint16_t id) const;
    // The detail panel for the card, or everything hidden for none.
    void ShowCardDetails(const CardDef* card);
    // The card under the list cursor; null for an empty list.
    const CardDef* Selected(uint16_t* id = nullptr) const;
    // A layout object; a hidden stand-in when the layout lacks it.
    CDesignObjectBase* Obj(uint32_t id) { return objects_.Find<CDesignObjectBase>(layout_, id); }

    PlayerProfile* profile = nullptr;
    int32_t fighter = 0;
    CProfileCharacterSelect* owner = nullptr;
    DeckMap deck;
    int8_t total = 0;
    int8_t cost = 0;
    std::vector<uint16_t> list;
    int32_t category = kAll;
    ListCursor listCursor;
    ListCursor categoryCursor;
    bool adjusting = false;
    bool questionShown = false;
    bool messageShown = false;

private:
    enum Guide { kGuideBrowse, kGuideAdjust, kGuideQuestion, kGuideMessage, kGuides };

    const CardDef* FindCard(uint16_t id) const;
    void ShowSelectedDetails();
    void UpdateEditing();
    void DrawCardName(const CardDef& card, float x, float y, float widest);

    CDesignBase layout_;
    LayoutObjects objects_;
    CardTable cards_;
    ManagedHandle textTexture_ = 0;
    CSprite text_;
    CSprite picture_;
    bool detailsShown_ = false;
    ManagedHandle nameTexture_ = 0;
    CSprite name_;
    DeckDigitStrip digits_;
    GuideBar guides_[kGuides];
    bool closeAfterMessage_ = false;
};

}  // namespace dorna
