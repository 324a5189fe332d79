// Cards and decks: the card tables read from the card CSVs (a fighter's own,
// its story-opponent variant, and the common cards), the default decks, the
// deck a fighter draws from in a battle, and the banner that names a card
// when it is used.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "common/CardNameBanner.h"
#include "common/CardNames.h"
#include "engine/HandleManager.h"
#include "engine/Sprite.h"
#include "shell/BattleSetup.h"

class CsvReader;

// One card: one row of a card CSV (column 1 is its id, the key it is kept under).
struct CardDef {
    std::string name;                  // column 2
    uint8_t type = 0;                  // 3; 1 is a skill card, its cost the skill slot
    uint16_t cost = 0;                 // 4
    std::string text;                  // 5
    int16_t phaseValue = 0;            // 6
    uint8_t rarity = 0;                // 7; 1..5
    uint16_t related[3] = {};          // 8, 10, 12
    uint8_t relatedChance[3] = {};     // 9, 11, 13; chance classes 1..5
    int32_t awardKey = 0;              // 14; for a common card, the fighter it is awarded for
    int16_t listOrder = 0;             // 15
    ManagedHandle nameTexture = 0;     // shared by up to 16 names
    ManagedHandle pictureTexture = 0;  // 0 when not loaded or missing
    int32_t nameY = 0;                 // the name's line in the name texture
};

// The cards of one fighter or of the common set.
class CardTable {
public:
    CardTable() = default;
    ~CardTable() { Clear(); }
    CardTable(const CardTable&) = delete;
    CardTable& operator=(const CardTable&) = delete;

    // The fighter's "spellcard.csv" ("storySpell.csv" with story), every row;
    // with pictures also each card's picture and name texture. True also when
    // the table is missing (it is then empty).
    bool Load(int32_t character, bool story, bool withPictures);
    // The same file, keeping only the cards whose ids the deck holds, with
    // pictures and names.
    bool LoadDeckCards(int32_t character, bool story, const CardDeck& deck);
    // A table by folder name ("common" for the common cards).
    bool LoadFolder(const std::string& folder, bool story, bool withPictures,
                    const std::set<uint16_t>* only);
    // The rows of a parsed CSV, from the first; the first card under an id
    // stays. Pictures come from "data/card/<folder>/card%03d.bmp".
    void ReadRows(CsvReader& csv, const std::string& folder, bool withPictures,
                  const std::set<uint16_t>* only);
    // Releases every texture the table loaded and forgets the cards.
    void Clear();

    const CardDef* Find(uint16_t id) const;
    const std::map<uint16_t, CardDef>& Cards() const { return cards_; }
    const std::vector<ManagedHandle>& Textures() const { return textures_; }

private:
    std::vector<ManagedHandle> textures_;
    std::map<uint16_t, CardDef> cards_;
};

// The folder name of a fighter's files; empty for ids without a fighter.
std::string CardFolderOf(int32_t character);

// Clears the deck and fills it with the 20 ids of the fighter's default deck
// ("data/csv/<name>/deck.csv", first row; missing cells read 0). Null deck:
// nothing, null.
CardDeck* LoadDefaultDeck(CardDeck* deck, int32_t character);

// The game-wide card resources: the common card table with pictures and
// names (names drawn white at the top shading to (r, g, b) at the bottom),
// the card-bar texture and the card-name text style.
bool LoadCommonCards(uint8_t r, uint8_t g, uint8_t b);
void ReleaseCommonCards();
const CardTable& GetCommonCardTable();
// The size of the card pictures (all the same), from the last picture loaded.
void GetCardPictureSize(int32_t* width, int32_t* height);

// One fighter's cards in a battle.
class BattleDeck {
public:
    static constexpr int kSkillSlots = 32;

    // With allCards the fighter's whole table, else only the chosen deck's
    // cards (story: the story-opponent table); then the skill index.
    bool LoadCards(int32_t character, bool story, bool allCards);
    void ReleaseCards() { cards.Clear(); }
    // The deck for the match into both the chosen deck and the draw pile.
    void SetDeck(const CardDeck* deck);
    // The draw pile becomes the chosen deck again, shuffled when asked.
    void ResetDrawPile(bool shuffle);
    // 100 times: a position drawn from the global generator moves to the
    // front. Nothing for an empty pile.
    void Shuffle();
    // The front id, removed; -1 when the pile is empty.
    int32_t DrawCard();
    // Puts the id back at the front, so it is drawn next.
    void ReturnCard(int16_t id);
    // The fighter's own card first, then the common card; null for neither.
    const CardDef* FindCard(uint16_t id) const;
    // Entry s: the low byte of the chosen deck's skill card of slot s (a later
    // one wins); slots past the index are ignored.
    void IndexSkillCards();

    CardTable cards;
    CardDeck chosenDeck;
    CardDeck drawPile;
    uint8_t skillIndex[kSkillSlots] = {};
};

// The banner of one side that names a card when it is used.
class CardNameBanner final : public ICardNameBanner, public CardNameBannerBase {
public:
    void Init(BattleDeck* deck, bool mirrored);
    // A fighter's deck (the shell's FighterDeck); any other kind names nothing.
    void Init(IBattleDeck* deck, bool mirrored) override;
    // Frames 0 hides the banner (it fades out); otherwise the card's name
    // shows for that many updates after an 80-update entrance. An id the
    // deck cannot name shows the bar alone with the same timing.
    void ShowCard(int32_t id, int32_t frames) override;
    void Update() override { CardNameBannerBase::Update(); }
    void Draw() override { CardNameBannerBase::Draw(); }

    BattleDeck* deck = nullptr;
};

// A fighter's deck as the battle sees it: the shell's deck behind the
// battle's deck interface. The fighter owns it.
class FighterDeck final : public IBattleDeck {
public:
    void SetDeck(const CardDeck& d) override { deck.SetDeck(&d); }
    void LoadCards(int32_t characterId, bool storySet) override {
        deck.LoadCards(characterId, storySet, false);
    }
    void ResetDrawPile(bool shuffle) override { deck.ResetDrawPile(shuffle); }
    int32_t DrawCard() override { return deck.DrawCard(); }
    void Shuffle() override { deck.Shuffle(); }
    void ReturnCard(int32_t cardId) override { deck.ReturnCard(static_cast<int16_t>(cardId)); }
    bool FindCard(int32_t cardId, BattleCardInfo* out) const override;
    bool IsPileEmpty() const override { return deck.drawPile.empty(); }
    int32_t PileCount() const override { return static_cast<int32_t>(deck.drawPile.size()); }
    int32_t DeckSize() const override { return static_cast<int32_t>(deck.chosenDeck.size()); }

    BattleDeck deck;
};
