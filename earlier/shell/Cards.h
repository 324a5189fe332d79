// The earlier game's spell-card tables: "data/csv/<folder>/spellcard.csv"
// (story opponents: "storySpell.csv"), one card a row: id, name, type,
// cost, text, value, rarity; pictures "data/card/<folder>/card%03d.bmp".
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/CardNameBanner.h"
#include "earlier/battle/CharacterSetup.h"
#include "earlier/battle/Hud.h"
#include "engine/HandleManager.h"

namespace dorna {

struct CardDef {
    std::string name;
    uint16_t type = 0;
    uint16_t cost = 0;
    std::string text;
    uint16_t value = 0;
    uint8_t rarity = 0;
    ManagedHandle nameTexture = 0;
    ManagedHandle image = 0;
    int32_t imageWidth = 0, imageHeight = 0;  // the picture's own size
    int32_t nameY = 0;                        // 16 x the card's place in its block of names
    int32_t nameBlock = -1;                   // which block of 16 names holds it (-1: none)
};

class CardTable {
public:
    static constexpr int kNamesPerBlock = 16;

    CardTable() = default;
    ~CardTable();
    CardTable(const CardTable&) = delete;
    CardTable& operator=(const CardTable&) = delete;

    // Every row into the table (an id already there keeps its first
    // definition). With pictures, each card's picture is loaded and its name
    // placed in a block of 16; false when the table cannot be read.
    bool LoadCsv(const std::string& folder, const std::string& path, bool pictures);
    // The same, but pictures and names only for the deck's cards; every deck
    // card gets its name block, the last block included.
    bool LoadDeckCsv(const std::string& folder, const std::string& path,
                     const std::vector<uint16_t>& deck);
    // A fighter's table ("storySpell.csv" with story, else "spellcard.csv")
    // after clearing, pictures and names for the deck's cards only.
    bool LoadForDeck(int32_t character, bool story, const std::vector<uint16_t>& deck);
    void Clear();

    const CardDef* Find(uint16_t id) const;
    const std::map<uint16_t, CardDef>& Cards() const { return cards_; }
    // The text of each block of names: the names in table order, each
    // followed by "<br>" (the text the block's texture is made from).
    const std::vector<std::string>& NameBlocks() const { return nameBlocks_; }

private:
    bool Load(const std::string& folder, const std::string& path, bool pictures,
              const std::set<uint16_t>* only);

    std::map<uint16_t, CardDef> cards_;
    std::vector<std::string> nameBlocks_;
    std::vector<ManagedHandle> textures_;
};

// The card bar, the card-name style (white shading to (r, g, b)) and the
// common cards "data/csv/common/spellcard.csv" with pictures and names;
// true also when the table is missing (it is then empty).
bool LoadCommonCards(uint8_t r, uint8_t g, uint8_t b);
void ReleaseCommonCards();
const CardTable& GetCommonCards();

// A fighter's deck in a battle: its card table, the chosen deck and the
// draw pile. The fighter owns it (through the battle's deck interface).
class BattleDeck final : public IBattleDeck {
public:
    void SetDeck(const std::vector<uint16_t>& deck) override;
    // The fighter's table (the story set when asked) for the chosen deck.
    void LoadCards(int32_t characterId, bool storySet) override;
    void ReleaseCards() override { cards.Clear(); }
    void ResetDrawPile(bool shuffle) override;
    int32_t DrawCard() override;
    bool FindCard(int32_t cardId, BattleCardInfo* out) const override;
    bool IsPileEmpty() const override { return drawPile.empty(); }
    int32_t PileCount() const override { return static_cast<int32_t>(drawPile.size()); }
    int32_t DeckSize() const override { return static_cast<int32_t>(chosenDeck.size()); }
    // The fighter's own card first, then the common card; null for neither.
    const CardDef* Find(uint16_t id) const;

    CardTable cards;
    std::vector<uint16_t> chosenDeck;
    std::deque<uint16_t> drawPile;
};

// The banner of one side that names the card its fighter uses, from the
// fighter's deck.
class CardNameBanner final : public ICardNameBanner, public ::CardNameBannerBase {
public:
    // A deck of the shell's kind; any other names nothing.
    void Init(IBattleDeck* deck, bool mirrored) override;
    // Frames 0 hides the banner; otherwise the entrance restarts with the
    // card's name (the bar alone for a card the deck cannot name) and the
    // banner shows for that many updates after it.
    void ShowCard(int32_t cardId, int32_t frames) override;
    void Update() override { CardNameBannerBase::Update(); }
    void Draw() override { CardNameBannerBase::Draw(); }

    const BattleDeck* deck = nullptr;
};

// Where the card-name banner shows a name of that many bytes: the width of
// its area of the name texture (8 a byte, 272 when that passes 264) and the
// pivot's x (7 a byte less 10 for player 2's mirrored banner, else 10).
struct BannerNameArea {
    int32_t width;
    int32_t pivotX;
};
BannerNameArea BannerNameAreaFor(size_t nameBytes, bool mirrored);

}  // namespace dorna
