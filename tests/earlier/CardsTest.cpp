// The earlier game's spell-card tables against their layout, and where the
// card-name banner shows a name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "earlier/shell/Cards.h"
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

}  // namespace
