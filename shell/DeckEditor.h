// The deck editor: a grid to choose one of the unlocked fighters, then an
// editor of that fighter's four decks in a profile. The decks reach the
// profile (and its file) only when the player ends the editor, asks to save,
// and every deck holds exactly 20 cards.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "common/DeckRules.h"
#include "common/LayoutObjects.h"
#include "engine/Design.h"
#include "engine/HandleManager.h"
#include "engine/Sprite.h"
#include "shell/BattleSetup.h"
#include "shell/Cards.h"
#include "shell/Menu.h"

class PlayerProfile;
class ScoreData;

constexpr int32_t kDeckEditorDecks = 4;
constexpr int32_t kDeckEditorMaxOwned = 999;

// The fighter's count when the score lists the card for the fighter, else
// the common count; at most 999, 0 when neither lists it or without score.
int32_t OwnedCopies(const ScoreData* score, int32_t fighter, uint16_t id);
// The score's unlocked fighters, in its order, that have a fighter and a
// profile deck (at most 20).
std::vector<int32_t> DeckEditorFighters(const ScoreData* score);

class CProfileCharacterSelect : public Menu {
public:
    explicit CProfileCharacterSelect(PlayerProfile* profile);
    ~CProfileCharacterSelect() override;
    bool Update() override;
    void Draw() override;
    // The highlighted fighter's standing picture (the deck editor draws it too).
    void DrawPortrait();

    PlayerProfile* profile = nullptr;
    int32_t highlighted = -1;  // fighter id; -1 on the back row
    std::vector<int32_t> fighters;
    ListCursor column;
    ListCursor row;
    int32_t rows = 0;  // grid rows; the back row comes after them

private:
    void LoadPortrait();

    DeckEditorPortrait portrait_;
    std::vector<ManagedHandle> pictureTextures_;
    std::vector<CSprite> pictures_;
    CDesignBase layout_;
    LayoutObjects objects_;
    GuideBar guide_;
};

// One row of the editor's card list: a card of the fighter's table or of
// the common one.
struct DeckEditorRow {
    uint16_t id = 0;
    const CardDef* card = nullptr;
};

class CProfileDeckEdit : public Menu {
public:
    enum Filter : uint8_t { kAll, kCommon, kSkill, kSpell, kInDeck };
    static constexpr int32_t kVisibleRows = 15;

    CProfileDeckEdit(PlayerProfile* profile, int32_t fighter, CProfileCharacterSelect* characters);
    ~CProfileDeckEdit() override;
    bool Update() override;
    void Draw() override;

    // The rows for filter f (an empty deck skips the in-deck filter in the
    // direction of travel), with the cursor on the first.
    void RebuildList(int32_t f);
    void SelectDeck(int32_t slot);
    void RefreshCardView();
    // Null when the list is empty.
    const DeckEditorRow* Highlighted() const;
    int32_t Owned(uint16_t id) const;
    int32_t CopiesInDeck(uint16_t id) const;
    // Editing steps on the highlighted card.
    void AddCopy();
    void RemoveCopy();
    void EmptyDeck();
    // The first answer of the end question: true when stored and saved.
    bool SaveDecks();
    // A layout object; a hidden stand-in when the layout lacks it.
    CDesignObjectBase* Obj(uint32_t id) { return objects_.Find<CDesignObjectBase>(layout_, id); }

    PlayerProfile* profile = nullptr;
    int32_t fighter = 0;
    CProfileCharacterSelect* characters = nullptr;
    int32_t current = 0;
    DeckMap decks[kDeckEditorDecks];
    std::vector<DeckEditorRow> rows;
    int8_t cost = 0;
    int8_t deckCount = 0;
    ListCursor list;
    ListCursor filterCursor;
    ListCursor deckCursor;
    uint8_t filter = kAll;
    uint8_t messageShown = 0;
    uint8_t questionShown = 0;
    uint8_t editing = 0;
    uint8_t deckRow = 0;

private:
    void ShowQuestion();
    void UpdateDeckRow();
    void UpdateList();
    void DrawName(const CardDef& card, float x, float y, float widest);
    void DrawCounts(uint16_t id, float y, bool red);

    CDesignBase layout_;
    LayoutObjects objects_;
    ManagedHandle textTexture_ = 0;
    CSprite text_;
    DeckDigitStrip digits_;
    CSprite picture_;
    ManagedHandle nameTexture_ = 0;
    CSprite name_;
    ManagedHandle faceTexture_ = 0;
    CTile faces_;
    CardTable cards_;
    GuideBar guides_[5];  // list, editing, question, message, deck row
};

// The select menu's entry: the deck editor for a player's profile.
Menu* MakeDeckEditorMenu(int side);
