#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/CharacterEx.h"
#include "battle/Hud.h"
#include "engine/CsvReader.h"
#include "engine/MathUtil.h"
#include "engine/Package.h"
#include "engine/TextureManager.h"
#include "shell/Cards.h"
#include "tests/battle/TestFighter.h"
#include "tests/fixtures/DrawingTest.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"
#include "tests/shell/SaveFileTestSupport.h"
#include "tools/SampleCards.h"

namespace {

// id, name, type, cost, text, phase, rarity, related/chance x3, award key, order
std::string Row(int id, const std::string& name, int type = 3, int cost = 1, int rarity = 1) {
    return std::to_string(id) + "," + name + "," + std::to_string(type) + "," +
           std::to_string(cost) + ",text," + "0," + std::to_string(rarity) + ",0,0,0,0,0,0,-1,0\n";
}

class Cards : public ::testing::Test {
protected:
    void SetUp() override { g_packageIndex.Clear(); }
    void TearDown() override { ReleaseCommonCards(); }
    fixtures::TempDir dir_{true};
};

TEST_F(Cards, RowsBecomeCardsCutToTheirWidthsAndTheFirstIdWins) {
    fixtures::WriteText("data/csv/bexla/spellcard.csv",
                        "# header comment\n"
                        "201,Blaze,300,70000,hot <b>text</b>,-5,3,202,1,65537,2,204,9,-7,-2\n"
                        "202,Short\n"
                        "201,Second blaze,1,1,,0,0,0,0,0,0,0,0,0,0\n");
    CardTable table;
    ASSERT_TRUE(table.Load(0, false, false));
    ASSERT_EQ(table.Cards().size(), 2u);
    const CardDef* blaze = table.Find(201);
    ASSERT_TRUE(blaze);
    EXPECT_EQ(blaze->name, "Blaze");
    EXPECT_EQ(blaze->type, 300 & 0xFF);
    EXPECT_EQ(blaze->cost, 70000 & 0xFFFF);
    EXPECT_EQ(blaze->text, "hot <b>text</b>");
    EXPECT_EQ(blaze->phaseValue, -5);
    EXPECT_EQ(blaze->rarity, 3);
    EXPECT_EQ(blaze->related[0], 202);
    EXPECT_EQ(blaze->relatedChance[0], 1);
    EXPECT_EQ(blaze->related[1], 1);  // 65537 in 16 bits
    EXPECT_EQ(blaze->relatedChance[2], 9);
    EXPECT_EQ(blaze->awardKey, -7);
    EXPECT_EQ(blaze->listOrder, -2);
    EXPECT_EQ(blaze->pictureTexture, 0u);
    const CardDef* shortRow = table.Find(202);
    ASSERT_TRUE(shortRow);
    EXPECT_EQ(shortRow->rarity, 0);  // missing cells read 0
    EXPECT_EQ(shortRow->text, "");

    CardTable none;
    EXPECT_TRUE(none.Load(3, false, false));  // a missing table loads empty
    EXPECT_TRUE(none.Cards().empty());
    EXPECT_TRUE(none.Load(25, false, false));  // no such fighter
    EXPECT_TRUE(none.Cards().empty());
}

TEST_F(Cards, AFightersOwnCardComesBeforeTheCommonOne) {
    fixtures::WriteText("data/csv/common/spellcard.csv",
                        Row(1, "Common one") + Row(2, "Common two"));
    fixtures::WriteText("data/csv/bexla/spellcard.csv", Row(2, "Own two") + Row(200, "Own spell"));
    ASSERT_TRUE(LoadCommonCards(255, 96, 96));
    BattleDeck deck;
    CardDeck chosen = {1, 2, 200, 200};
    deck.SetDeck(&chosen);
    ASSERT_TRUE(deck.LoadCards(0, false, false));
    ASSERT_TRUE(deck.FindCard(2));
    EXPECT_EQ(deck.FindCard(2)->name, "Own two");
    ASSERT_TRUE(deck.FindCard(1));
    EXPECT_EQ(deck.FindCard(1)->name, "Common one");
    EXPECT_EQ(deck.FindCard(3), nullptr);
    deck.ReleaseCards();
    EXPECT_EQ(deck.FindCard(200), nullptr);
}

TEST_F(Cards, AStoryOpponentsDeckReadsOnlyItsStoryTable) {
    fixtures::WriteText("data/csv/bexla/spellcard.csv", Row(200, "Player card") + Row(201, "P"));
    fixtures::WriteText("data/csv/bexla/storySpell.csv",
                        Row(200, "Story card") + Row(201, "Other") + Row(7, "Not in deck"));
    BattleDeck deck;
    CardDeck chosen = {200, 201, 201};
    deck.SetDeck(&chosen);
    ASSERT_TRUE(deck.LoadCards(0, true, false));
    EXPECT_EQ(deck.cards.Cards().size(), 2u);
    ASSERT_TRUE(deck.FindCard(200));
    EXPECT_EQ(deck.FindCard(200)->name, "Story card");
    EXPECT_EQ(deck.FindCard(7), nullptr);
}

// The battle reaches a fighter's deck only through its interface: a story
// phase entry keeps its signed type, its health (cost) and its phase time.
TEST_F(Cards, TheBattleSeesTheDeckThroughItsInterface) {
    fixtures::WriteText("data/csv/bexla/storySpell.csv",
                        "5,Phase,-1,3000,text,45,1,0,0,0,0,0,0,-1,0\n" + Row(201, "Spell", 3, 2));
    FighterDeck deck;
    IBattleDeck& battle = deck;
    battle.SetDeck(CardDeck{5, 201});
    battle.LoadCards(0, true);
    EXPECT_EQ(battle.DeckSize(), 2);
    BattleCardInfo info;
    ASSERT_TRUE(battle.FindCard(5, &info));
    EXPECT_EQ(info.type, -1);
    EXPECT_EQ(info.cost, 3000);
    EXPECT_EQ(info.phaseTime, 45);
    ASSERT_TRUE(battle.FindCard(201, &info));
    EXPECT_EQ(info.type, 3);
    EXPECT_EQ(info.cost, 2);
    EXPECT_FALSE(battle.FindCard(-1, &info));
    EXPECT_FALSE(battle.FindCard(0x10005, &info));  // not 5 cut to 16 bits

    EXPECT_EQ(battle.DrawCard(), 5);
    battle.ReturnCard(5);
    EXPECT_EQ(battle.DrawCard(), 5);
    EXPECT_EQ(battle.DrawCard(), 201);
    EXPECT_TRUE(battle.IsPileEmpty());
    EXPECT_EQ(battle.DrawCard(), -1);
    battle.ResetDrawPile(false);
    EXPECT_FALSE(battle.IsPileEmpty());
}

TEST_F(Cards, DefaultDeckIsTwentyIdsWithZerosForMissingCells) {
    fixtures::WriteText("data/csv/bexla/deck.csv", "200,201,202,-3\n300,301\n");
    CardDeck deck = {9};
    ASSERT_EQ(LoadDefaultDeck(&deck, 0), &deck);
    CardDeck expected = {200, 201, 202, -3};
    expected.resize(20, 0);
    EXPECT_EQ(deck, expected);
    LoadDefaultDeck(&deck, 4);  // no table
    EXPECT_EQ(deck, CardDeck(20, 0));
    EXPECT_EQ(LoadDefaultDeck(nullptr, 0), nullptr);
}

TEST(BattleDecks, ShuffleMovesOneDrawnPositionToTheFrontAHundredTimes) {
    CardDeck chosen;
    for (int i = 0; i < 20; ++i) chosen.push_back(static_cast<int16_t>(100 + i));
    for (uint32_t seed : {1u, 77u, 123456u}) {
        savetest::ReferenceRandom reference(seed);
        CardDeck expected = chosen;
        for (int i = 0; i < 100; ++i) {
            const uint32_t k = reference.Int(20);
            const int16_t id = expected[k];
            expected.erase(expected.begin() + k);
            expected.push_front(id);
        }
        BattleDeck deck;
        deck.SetDeck(&chosen);
        SeedRandom(seed);
        deck.ResetDrawPile(true);
        EXPECT_EQ(deck.drawPile, expected) << seed;
        EXPECT_EQ(RandomUInt32(), reference.Word()) << "draws past the shuffle, seed " << seed;
        deck.ResetDrawPile(false);
        EXPECT_EQ(deck.drawPile, chosen);
    }
}

TEST(BattleDecks, SmallPilesAndTheTopmostWord) {
    BattleDeck deck;
    SeedRandom(5);
    savetest::ReferenceRandom reference(5);
    deck.Shuffle();  // empty: no draw at all
    EXPECT_EQ(RandomUInt32(), reference.Word());
    CardDeck one = {42};
    deck.SetDeck(&one);
    deck.Shuffle();
    EXPECT_EQ(deck.drawPile, one);
    EXPECT_EQ(deck.DrawCard(), 42);
    EXPECT_EQ(deck.DrawCard(), -1);
    EXPECT_TRUE(deck.drawPile.empty());
    deck.ReturnCard(17);
    deck.ReturnCard(18);
    EXPECT_EQ(deck.DrawCard(), 18);
    EXPECT_EQ(deck.DrawCard(), 17);
    deck.SetDeck(nullptr);  // nothing happens
    EXPECT_EQ(deck.chosenDeck, one);
}

TEST_F(Cards, SkillIndexTakesTheLaterCardOfASlotAndIgnoresSlotsPastIt) {
    fixtures::WriteText("data/csv/bexla/spellcard.csv",
                        Row(102, "Early", 1, 2) + Row(106, "Late", 1, 2) + Row(103, "Wide", 1, 40) +
                            Row(200, "Spell", 3, 2) + Row(0x1FF, "High", 1, 31));
    BattleDeck deck;
    CardDeck chosen = {102, 106, 103, 200, 0x1FF};
    deck.SetDeck(&chosen);
    ASSERT_TRUE(deck.LoadCards(0, false, true));
    uint8_t expected[32] = {};
    expected[2] = 106;
    expected[31] = 0xFF;  // the low byte of the id
    EXPECT_EQ(std::vector<uint8_t>(deck.skillIndex, deck.skillIndex + 32),
              std::vector<uint8_t>(expected, expected + 32));
}

class Banner : public Cards {
protected:
    void SetUp() override {
        Cards::SetUp();
        fixtures::WriteText("data/csv/bexla/spellcard.csv",
                            Row(200, std::string(40, 'n')) + Row(201, std::string(10, 'm')));
        CardDeck chosen = {200, 201};
        deck_.SetDeck(&chosen);
        deck_.LoadCards(0, false, true);
        banner_.Init(&deck_, false);
    }
    BattleDeck deck_;
    CardNameBanner banner_;
};

TEST_F(Banner, ShownSixtyFramesItHidesOnThe141stUpdateAndFadesOverFiftyOne) {
    for (int id : {200, 999}) {  // 999: no such card, the bar alone
        banner_.ShowCard(id, 60);
        EXPECT_EQ(banner_.hasName, id == 200);
        int updates = 0;
        while (banner_.visible && updates < 1000) {
            banner_.Update();
            ++updates;
            if (updates == 80) {
                EXPECT_EQ(banner_.barAlpha, 255);
                EXPECT_EQ(banner_.nameAlpha, 255);
                EXPECT_EQ(banner_.scale, 1.0f);
            }
        }
        EXPECT_EQ(updates, 141) << id;
        int fade = 0;
        while (banner_.barAlpha > 0 && fade < 1000) {
            banner_.Update();
            ++fade;
        }
        EXPECT_EQ(fade, 51) << id;
        EXPECT_EQ(banner_.x, -510.0f);
    }
}

TEST_F(Banner, NameWidthIsEightPixelsABytePastNoMoreThan272) {
    banner_.ShowCard(200, 10);
    EXPECT_EQ(banner_.nameSprite.m_width, 272.0f);
    EXPECT_EQ(banner_.nameSprite.m_centerX, 10.0f);
    banner_.ShowCard(201, 10);
    EXPECT_EQ(banner_.nameSprite.m_width, 80.0f);
    banner_.Init(&deck_, true);
    banner_.ShowCard(201, 10);
    EXPECT_EQ(banner_.nameSprite.m_centerX, 60.0f);  // 7 x 10 - 10
}

TEST_F(Banner, HiddenMidEntranceItsAlphasStopAtZero) {
    banner_.ShowCard(200, 60);
    banner_.Update();  // bar 27, name 30
    banner_.ShowCard(200, 0);
    EXPECT_FALSE(banner_.visible);
    for (int i = 0; i < 10; ++i) banner_.Update();
    EXPECT_EQ(banner_.barAlpha, 0);
    EXPECT_EQ(banner_.nameAlpha, 0);
    EXPECT_EQ(banner_.x, -60.0f);  // slides only while the bar shows
}

// The battle HUD holds one shell banner per side, bound to that side's
// fighter's deck: the card a fighter uses is named on its own side only.
TEST_F(Banner, TheHudNamesTheCardAFighterUsesOnItsSide) {
    testfighter::Registration reg;
    PlayerSetup setup;
    setup.deck = {201, 201};
    testfighter::TestFighter fighter(setup);
    ASSERT_NE(fighter.deck, nullptr);
    fighter.deck->LoadCards(0, false);
    fighter.ResetForRound();
    fighter.DrawCard();
    ASSERT_EQ(fighter.hand.size(), 1u);

    CInfoManager hud;
    auto* own = dynamic_cast<CardNameBanner*>(hud.cardBanners[1].get());
    auto* other = dynamic_cast<CardNameBanner*>(hud.cardBanners[0].get());
    ASSERT_NE(own, nullptr);
    ASSERT_NE(other, nullptr);
    fighter.side = 1;
    hud.BindCardBanner(1, &fighter);
    EXPECT_TRUE(own->mirrored);
    fighter.UseHandCard(0, 0, 60);
    EXPECT_TRUE(own->visible);
    EXPECT_TRUE(own->hasName);
    EXPECT_EQ(own->nameSprite.m_width, 80.0f);  // card 201's ten-byte name
    EXPECT_FALSE(other->visible);
    hud.Update();
    EXPECT_EQ(own->frameCount, 1);
}

TEST_F(Cards, WithPicturesNamesShareATextureSixteenLinesAtATime) {
    std::string error;
    ASSERT_TRUE(fixtures::StartGraphics(&error)) << error;
    std::string csv;
    for (int id = 200; id < 217; ++id) csv += Row(id, "Card " + std::to_string(id));
    fixtures::WriteText("data/csv/bexla/spellcard.csv", csv);
    fixtures::WritePicture24("data/card/bexla/card200.bmp", 24, 36,
                             std::vector<uint32_t>(24 * 36, 0xFF00FF00));
    CardTable table;
    ASSERT_TRUE(table.Load(0, false, true));
    const CardDef* first = table.Find(200);
    const CardDef* last16 = table.Find(215);
    const CardDef* seventeenth = table.Find(216);
    ASSERT_TRUE(first && last16 && seventeenth);
    EXPECT_NE(first->pictureTexture, 0u);
    EXPECT_EQ(table.Find(201)->pictureTexture, 0u);  // its picture is missing
    int32_t w = 0, h = 0;
    GetCardPictureSize(&w, &h);
    EXPECT_EQ(w, 24);
    EXPECT_EQ(h, 36);
    EXPECT_NE(first->nameTexture, 0u);
    EXPECT_EQ(last16->nameTexture, first->nameTexture);
    EXPECT_EQ(last16->nameY, 15 * 16);
    EXPECT_NE(seventeenth->nameTexture, first->nameTexture);
    EXPECT_EQ(seventeenth->nameY, 0);
    // One picture and two name textures, all released with the table.
    EXPECT_EQ(table.Textures().size(), 3u);
    const ManagedHandle picture = first->pictureTexture;
    table.Clear();
    EXPECT_FALSE(g_textureManager.Release(picture));
}

// A repeated id keeps the first card but still takes its name line, so the
// cards after it sit where the group's texture draws their names, whether
// the whole table or a deck's cards load.
TEST_F(Cards, ARepeatedIdStillTakesItsNameLine) {
    std::string error;
    ASSERT_TRUE(fixtures::StartGraphics(&error)) << error;
    std::string csv;
    CardDeck deck;
    for (int id = 200; id < 215; ++id) {
        csv += Row(id, "Card " + std::to_string(id));
        deck.push_back(static_cast<int16_t>(id));
    }
    csv += Row(201, "Again") + Row(215, "Card 215");
    deck.push_back(215);
    fixtures::WriteText("data/csv/bexla/spellcard.csv", csv);
    for (bool wholeTable : {true, false}) {
        SCOPED_TRACE(wholeTable);
        CardTable table;
        ASSERT_TRUE(wholeTable ? table.Load(0, false, true) : table.LoadDeckCards(0, false, deck));
        const CardDef* again = table.Find(201);
        const CardDef* last15 = table.Find(214);
        const CardDef* after = table.Find(215);
        ASSERT_TRUE(again && last15 && after);
        EXPECT_EQ(again->name, "Card 201");
        EXPECT_EQ(again->nameY, 16);
        EXPECT_EQ(again->nameTexture, last15->nameTexture);
        EXPECT_EQ(last15->nameY, 14 * 16);
        // The repeat filled the first texture's sixteenth line.
        EXPECT_NE(after->nameTexture, last15->nameTexture);
        EXPECT_EQ(after->nameY, 0);
        EXPECT_EQ(table.Textures().size(), 2u);
    }
}

TEST_F(Cards, SampleCardsGiveTheSampleFighterAPlayableDeck) {
    std::string error;
    ASSERT_TRUE(fixtures::StartGraphics(&error)) << error;
    for (const tools::ArchiveEntry& e : tools::SampleCardEntries())
        fixtures::WriteBytes(e.name, e.data);
    ASSERT_TRUE(LoadCommonCards(255, 96, 96));
    EXPECT_NE(GetCardBarTexture(), 0u);
    CardDeck chosen;
    LoadDefaultDeck(&chosen, 0);
    ASSERT_EQ(chosen.size(), 20u);
    BattleDeck deck;
    deck.SetDeck(&chosen);
    ASSERT_TRUE(deck.LoadCards(0, false, false));
    for (int16_t id : chosen) {
        const CardDef* card = deck.FindCard(static_cast<uint16_t>(id));
        ASSERT_TRUE(card) << id;
        EXPECT_NE(card->pictureTexture, 0u) << id;
        EXPECT_NE(card->nameTexture, 0u) << id;
    }
    EXPECT_NE(std::count(deck.skillIndex, deck.skillIndex + 32, 0), 32);
    CardTable story;
    story.Load(0, true, false);
    EXPECT_FALSE(story.Cards().empty());
}

class BannerDrawing : public fixtures::DrawingTest {};

TEST_F(BannerDrawing, BarAndNameSitAtTheirSidesOffsets) {
    g_packageIndex.Clear();
    fixtures::TempDir data(true);
    fixtures::WriteText("data/csv/bexla/spellcard.csv", "200,Name,3,1\n");
    fixtures::WritePicture24("data/battle/cardbar.bmp", 200, 40,
                             std::vector<uint32_t>(200 * 40, 0xFF204060));
    ASSERT_TRUE(LoadCommonCards(255, 96, 96));
    BattleDeck deck;
    CardDeck chosen = {200};
    deck.SetDeck(&chosen);
    deck.LoadCards(0, false, true);
    struct Case {
        bool mirrored;
        float barX;
        float nameX;  // the name's centre, before its zoom
    };
    for (const Case& c : {Case{false, 0, 20}, Case{true, 440, 620}}) {
        CardNameBanner banner;
        banner.Init(&deck, c.mirrored);
        banner.Draw();  // hidden with the bar gone: nothing
        banner.ShowCard(200, 60);
        for (int i = 0; i < 80; ++i) banner.Update();
        fixtures::CallLog log;
        banner.Draw();
        ASSERT_EQ(log.draws.size(), 2u) << c.mirrored;
        const fixtures::QuadVertex& bar = log.draws[0].vertices.at(0);
        // Quads are placed half a pixel up and left (pixel centres).
        EXPECT_FLOAT_EQ(bar.x, c.barX - 0.5f) << c.mirrored;
        EXPECT_FLOAT_EQ(bar.y, banner.y - 0.5f) << c.mirrored;
        EXPECT_EQ(bar.color, 0xFFFFFFFFu);
        EXPECT_FLOAT_EQ(log.draws[0].vertices.at(3).x - bar.x, 200.0f);
        // Scale 1 by now: the name's top-left is its centre point less (10, 9)
        // (mirrored: 7 x 4 - 10 = 18).
        const fixtures::QuadVertex& name = log.draws[1].vertices.at(0);
        EXPECT_FLOAT_EQ(name.x, c.nameX - (c.mirrored ? 18.0f : 10.0f) - 0.5f) << c.mirrored;
        EXPECT_FLOAT_EQ(name.y, banner.y + 20 - 9 - 0.5f) << c.mirrored;
    }
    ReleaseCommonCards();
}

}  // namespace
