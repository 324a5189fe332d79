// The earlier game's spell-card tables against their layout, and where the
// card-name banner shows a name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "earlier/shell/Cards.h"
#include "engine/MathUtil.h"
#include "engine/TextureManager.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"

namespace {

// Rows "id,name,type,cost,text,value,rarity"; ids 100 + i, a comment line
// and a repeated id among them.
std::string Table(int cards) {
    std::string text = "# id,name,type,cost,text,value,rarity\n";
    for (int i = 0; i < cards; ++i)
        text += std::to_string(100 + i) + ",Card " + std::to_string(i) + ",1,2,about " +
                std::to_string(i) + "," + std::to_string(i * 3) + "," + std::to_string(i % 3) +
                "\n";
    text += "100,Again,9,9,x,9,2\n70000,Too large,0,0,x,0,0\n";
    return text;
}

TEST(EarlierCards, ReadsTheColumnsAndKeepsTheFirstDefinition) {
    fixtures::TempDir dir(true);
    fixtures::WriteText("spellcard.csv", Table(3));
    dorna::CardTable table;
    ASSERT_TRUE(table.LoadCsv("common", "spellcard.csv", false));
    ASSERT_EQ(table.Cards().size(), 3u);
    const dorna::CardDef* c = table.Find(102);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name, "Card 2");
    EXPECT_EQ(c->type, 1);
    EXPECT_EQ(c->cost, 2);
    EXPECT_EQ(c->text, "about 2");
    EXPECT_EQ(c->value, 6);
    EXPECT_EQ(c->rarity, 2);
    EXPECT_EQ(table.Find(100)->name, "Card 0");
    EXPECT_EQ(table.Find(103), nullptr);
    EXPECT_TRUE(table.NameBlocks().empty());  // no pictures, no names
    EXPECT_FALSE(table.LoadCsv("common", "missing.csv", false));
}

TEST(EarlierCards, NamesGoInBlocksOfSixteen) {
    fixtures::TempDir dir(true);
    fixtures::WriteText("spellcard.csv", Table(17));
    dorna::CardTable table;
    ASSERT_TRUE(table.LoadCsv("common", "spellcard.csv", true));
    ASSERT_EQ(table.NameBlocks().size(), 2u);
    EXPECT_EQ(table.NameBlocks()[1], "Card 16<br>");
    EXPECT_EQ(table.NameBlocks()[0].rfind("Card 0<br>Card 1<br>", 0), 0u);
    EXPECT_EQ(table.Find(101)->nameY, 16);
    EXPECT_EQ(table.Find(115)->nameY, 240);
    EXPECT_EQ(table.Find(116)->nameY, 0);
    EXPECT_EQ(table.Find(116)->nameBlock, 1);
    EXPECT_EQ(table.Find(116)->image, 0u);  // no picture: still defined

    // A deck's table: names only for its cards, the last block included even
    // when the table's last rows are not in the deck.
    dorna::CardTable deck;
    ASSERT_TRUE(deck.LoadDeckCsv("common", "spellcard.csv", {103, 101}));
    ASSERT_EQ(deck.NameBlocks().size(), 1u);
    EXPECT_EQ(deck.NameBlocks()[0], "Card 1<br>Card 3<br>");
    EXPECT_EQ(deck.Find(103)->nameY, 16);
    EXPECT_EQ(deck.Find(104)->nameBlock, -1);
    EXPECT_EQ(deck.Cards().size(), 17u);
}

// Each block of names becomes one texture, shared by the cards named in it;
// a deck's table renders names for its cards only, its last block included.
TEST(EarlierCards, BlocksOfNamesAreRenderedIntoTextures) {
    std::string error;
    ASSERT_TRUE(fixtures::StartGraphics(&error)) << error;
    fixtures::TempDir dir(true);
    fixtures::WriteText("spellcard.csv", Table(17));
    dorna::CardTable table;
    ASSERT_TRUE(table.LoadCsv("common", "spellcard.csv", true));
    const ManagedHandle first = table.Find(100)->nameTexture;
    EXPECT_NE(first, 0u);
    EXPECT_EQ(table.Find(115)->nameTexture, first);
    EXPECT_NE(table.Find(116)->nameTexture, 0u);
    EXPECT_NE(table.Find(116)->nameTexture, first);

    dorna::CardTable deck;
    ASSERT_TRUE(deck.LoadDeckCsv("common", "spellcard.csv", {103, 101}));
    EXPECT_NE(deck.Find(101)->nameTexture, 0u);
    EXPECT_EQ(deck.Find(103)->nameTexture, deck.Find(101)->nameTexture);
    EXPECT_EQ(deck.Find(104)->nameTexture, 0u);
    // The textures go with the table.
    const ManagedHandle names = deck.Find(101)->nameTexture;
    deck.Clear();
    EXPECT_FALSE(g_textureManager.Release(names));
}

TEST(EarlierCards, BannerNameArea) {
    struct Case {
        size_t bytes;
        bool mirrored;
        int32_t width, pivotX;
    };
    const Case cases[] = {
        {40, false, 272, 10},
        {33, false, 264, 10},
        {34, true, 272, 228},
        {5, true, 40, 25},
    };
    for (const Case& c : cases) {
        const dorna::BannerNameArea a = dorna::BannerNameAreaFor(c.bytes, c.mirrored);
        EXPECT_EQ(a.width, c.width) << c.bytes;
        EXPECT_EQ(a.pivotX, c.pivotX) << c.bytes;
    }
}

// A fighter's deck in a battle: its own table (or the story set) for the
// chosen deck, the common cards behind it, the draw pile.
class EarlierBattleDeck : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(fixtures::StartGraphics(&error)) << error;
        std::filesystem::create_directories("data/csv/bexla");
        std::filesystem::create_directories("data/csv/common");
        fixtures::WriteText("data/csv/bexla/spellcard.csv", Table(3));
        fixtures::WriteText("data/csv/bexla/storySpell.csv", "500,Phase,255,3000,x,40,0\n");
        fixtures::WriteText("data/csv/common/spellcard.csv",
                            "100,Common twin,0,0,x,0,0\n900,Common,1,1,x,7,1\n");
        dorna::LoadCommonCards(255, 96, 96);
    }
    void TearDown() override { dorna::ReleaseCommonCards(); }

    fixtures::TempDir dir_{true};
};

TEST_F(EarlierBattleDeck, LoadsItsFightersCardsAndReleasesThem) {
    dorna::BattleDeck deck;
    deck.SetDeck({101, 900});
    deck.LoadCards(0, false);
    ASSERT_NE(deck.cards.Find(101), nullptr);
    const ManagedHandle names = deck.cards.Find(101)->nameTexture;
    EXPECT_NE(names, 0u);
    EXPECT_EQ(deck.cards.Find(102)->nameTexture, 0u);  // not in the deck

    dorna::BattleCardInfo info;
    ASSERT_TRUE(deck.FindCard(100, &info));  // own card before the common one
    EXPECT_EQ(info.type, 1);
    EXPECT_EQ(deck.Find(100)->name, "Card 0");
    ASSERT_TRUE(deck.FindCard(900, &info));
    EXPECT_EQ(info.timeValue, 7);
    for (int32_t id : {-1, 777, 70000}) EXPECT_FALSE(deck.FindCard(id, &info)) << id;

    // Released: the table's cards and textures are gone, the common cards stay.
    deck.ReleaseCards();
    EXPECT_TRUE(deck.cards.Cards().empty());
    EXPECT_FALSE(g_textureManager.Release(names));
    EXPECT_TRUE(deck.FindCard(900, &info));
    EXPECT_FALSE(deck.FindCard(101, &info));

    // The story set replaces the table.
    deck.LoadCards(0, true);
    ASSERT_TRUE(deck.FindCard(500, &info));
    EXPECT_EQ(info.type, 255);
    EXPECT_EQ(info.cost, 3000);
    EXPECT_EQ(info.timeValue, 40);
    EXPECT_EQ(deck.Find(101), nullptr);
    // An id without a fighter loads nothing.
    deck.LoadCards(15, false);
    EXPECT_TRUE(deck.cards.Cards().empty());
}

TEST_F(EarlierBattleDeck, DrawsFromThePileAndRefillsIt) {
    dorna::BattleDeck deck;
    deck.SetDeck({5, 6, 7});
    EXPECT_EQ(deck.DeckSize(), 3);
    std::vector<int32_t> drawn;
    while (!deck.IsPileEmpty()) drawn.push_back(deck.DrawCard());
    EXPECT_EQ(drawn, (std::vector<int32_t>{5, 6, 7}));
    EXPECT_EQ(deck.DrawCard(), -1);
    deck.ResetDrawPile(false);
    EXPECT_EQ(deck.DrawCard(), 5);

    // Shuffled with the match generator: the same cards, the same order
    // from the same seed, and draws taken from the generator.
    auto shuffled = [&](uint32_t seed) {
        SeedRandom(seed);
        deck.ResetDrawPile(true);
        const uint32_t after = RandomUInt32();
        SeedRandom(seed);
        EXPECT_NE(RandomUInt32(), after);
        return std::vector<uint16_t>(deck.drawPile.begin(), deck.drawPile.end());
    };
    std::vector<uint16_t> once = shuffled(11);
    EXPECT_EQ(once, shuffled(11));
    std::sort(once.begin(), once.end());
    EXPECT_EQ(once, (std::vector<uint16_t>{5, 6, 7}));
    dorna::BattleDeck empty;
    SeedRandom(3);
    empty.ResetDrawPile(true);
    const uint32_t next = RandomUInt32();
    SeedRandom(3);
    EXPECT_EQ(RandomUInt32(), next);  // an empty pile draws nothing
}

TEST_F(EarlierBattleDeck, TheBannerNamesTheDecksCards) {
    dorna::BattleDeck deck;
    deck.SetDeck({101});
    deck.LoadCards(0, false);
    dorna::CardNameBanner banner;
    banner.Init(&deck, true);
    struct Case {
        int32_t id;
        bool named;
    };
    for (const Case c : {Case{101, true}, Case{900, true}, Case{999, false}}) {
        banner.ShowCard(c.id, 60);
        EXPECT_TRUE(banner.visible) << c.id;
        EXPECT_EQ(banner.hasName, c.named) << c.id;
        EXPECT_EQ(banner.y, 360.0f);
        EXPECT_EQ(banner.displayFrames, 60);
    }
    banner.ShowCard(101, 0);
    EXPECT_FALSE(banner.visible);

    // Another kind of deck names nothing.
    dorna::CardNameBanner other;
    other.Init(nullptr, false);
    other.ShowCard(101, 60);
    EXPECT_TRUE(other.visible);
    EXPECT_FALSE(other.hasName);
}

}  // namespace
