// The earlier game's battle HUD on small layouts of its own: the weather
// timer, the combo counter and its bonus labels, the gauges over the
// fighter's values, the hand, the slide off the screen, the story HUD's
// new opponent and the entries the HUD fills for the fighters.
#include <gtest/gtest.h>

#include <cfenv>
#include <memory>
#include <string>
#include <vector>

#include "earlier/battle/BattleManagerBase.h"
#include "earlier/battle/BattleSingletons.h"
#include "earlier/battle/CharacterSetup.h"
#include "earlier/battle/Hud.h"
#include "earlier/battle/Seams.h"
#include "engine/Package.h"
#include "engine/Renderer.h"
#include "tests/earlier/TestFighter.h"
#include "tests/fixtures/DrawingTest.h"
#include "tools/Archive.h"
#include "tools/Formats.h"
#include "tools/Layout.h"
#include "tools/PatternFormat.h"
#include "tools/SampleCards.h"
#include "tools/SampleHud.h"

namespace dorna {
namespace hud_test {
namespace {

using tools::LayoutObject;

constexpr uint32_t kRed = 0xFFE02020u;
constexpr uint32_t kBlue = 0xFF2040E0u;

std::vector<uint8_t> Plate(int w, int h, uint32_t argb) {
    return tools::EncodeBitmap32(w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, argb));
}

// The upper layout: a red bar across y 300..315 (drawn before the split
// object 26), the weather numbers, the gauges and round icons of both sides.
std::vector<uint8_t> UpperLayout() {
    tools::Layout layout;
    layout.images = {{"red.bmp", 0, 0, 64, 16}, {"digits.bmp", 0, 0, 64, 16}};
    using O = LayoutObject;
    layout.objects.push_back(O::Sprite(0, 0, 100, 300));
    for (uint32_t s = 0; s < 2; ++s) {
        layout.objects.push_back(O::Gauge(10 + s, 0, 0, 20, 20));
        layout.objects.push_back(O::Gauge(15 + s, 0, 0, 20, 40));
        for (uint32_t i = 0; i < 3; ++i)
            layout.objects.push_back(O::Sprite(20 + 5 * s + i, 0, 0, 0));
    }
    layout.objects.push_back(O::Anchor(26, 0, 0));
    layout.objects.push_back(O::Number(100, 1, 320, 20, 6, 16, 10, 0, 3, 1));
    layout.objects.push_back(O::Number(101, 1, 320, 20, 6, 16, 10, 0, 3, 1));
    for (uint32_t id : {110u, 111u})
        layout.objects.push_back(O::Number(id, 1, 400, 20, 6, 16, 10, 0, 3, 1));
    for (uint32_t id : {120u, 121u}) layout.objects.push_back(O::Sprite(id, 0, 400, 40));
    return tools::EncodeLayout(layout);
}

// The lower layout: a blue bar across y 100..115, the orbs of both sides
// and their card gauges: the first card 40 wide, the others 30.
std::vector<uint8_t> LowerLayout() {
    tools::Layout layout;
    layout.images = {
        {"blue.bmp", 0, 0, 64, 16}, {"card.bmp", 0, 0, 40, 56}, {"card.bmp", 0, 0, 30, 42}};
    using O = LayoutObject;
    layout.objects.push_back(O::Sprite(0, 0, 100, 100));
    for (uint32_t s = 0; s < 2; ++s) {
        for (uint32_t i = 0; i < 5; ++i) {
            const int32_t x = 40 + 24 * static_cast<int32_t>(i) + 300 * static_cast<int32_t>(s);
            for (uint32_t base : {20u, 40u, 60u, 80u, 100u})
                layout.objects.push_back(base == 20 || base == 40
                                             ? O::Gauge(base + 10 * s + i, 1, 0, x, 452)
                                             : O::Sprite(base + 10 * s + i, 0, x, 452));
            layout.objects.push_back(
                O::Gauge(120 + 10 * s + i, 1, i == 0 ? 1 : 2,
                         200 + 300 * static_cast<int32_t>(s) + 50 * static_cast<int32_t>(i), 400));
        }
    }
    return tools::EncodeLayout(layout);
}

std::vector<uint8_t> ComboLayout() {
    tools::Layout layout;
    layout.images = {{"red.bmp", 0, 0, 12, 12}};
    for (uint32_t id = 2100; id <= 2105; ++id)
        layout.objects.push_back(LayoutObject::Sprite(id, 0, 100, 184));
    return tools::EncodeLayout(layout);
}

// Every HUD effect id one long frame.
std::vector<uint8_t> EffectPatterns() {
    tools::PatternFile file;
    file.characterVariant = false;
    for (int id = 1; id <= 930; ++id) {
        tools::PatternSequence s;
        tools::PatternFrame f;
        f.duration = 1000;
        f.sourceWidth = f.sourceHeight = 8;
        s.frames.push_back(f);
        file.records.push_back(tools::PatternRecord::Action(id, s));
    }
    return tools::EncodePatternFile(file);
}

// A banner that records what it is asked.
struct RecordingBanner : ICardNameBanner {
    void Init(IBattleDeck* deck, bool m) override {
        ++inits;
        mirrored = m;
        boundDeck = deck;
    }
    void ShowCard(int32_t cardId, int32_t frames) override { shown.push_back({cardId, frames}); }
    void Update() override { ++updates; }
    void Draw() override {}
    int inits = 0, updates = 0;
    bool mirrored = false;
    IBattleDeck* boundDeck = nullptr;
    std::vector<std::pair<int32_t, int32_t>> shown;
};

dornatest::TestFighter* g_sides[2] = {};
std::vector<RecordingBanner*> g_banners;

class DornaHud : public fixtures::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        savedRounding_ = std::fegetround();
        std::fesetround(FE_UPWARD);
        const std::vector<tools::ArchiveEntry> entries = {
            {"data/battle/battleUpper.dat", UpperLayout()},
            {"data/battle/battleUnder.dat", LowerLayout()},
            {"data/battle/battleUpperStory.dat", UpperLayout()},
            {"data/battle/battleUnderStory.dat", LowerLayout()},
            {"data/battle/combo.dat", ComboLayout()},
            {"data/battle/red.bmp", Plate(64, 16, kRed)},
            {"data/battle/blue.bmp", Plate(64, 16, kBlue)},
            {"data/infoEffect/effect.pat", EffectPatterns()},
        };
        std::string error;
        ASSERT_TRUE(tools::WriteArchive(dir_.File("hud.dat"), entries, &error)) << error;
        ASSERT_TRUE(LoadPackageDirectory(dir_.File("hud.dat").c_str(), &error)) << error;
        g_sides[0] = pair_.a.get();
        g_sides[1] = pair_.b.get();
        g_banners.clear();
        savedHud_ = g_hudSeam;
        savedCharacter_ = g_characterSeam;
        savedHooks_ = g_infoEffectHooks;
        g_hudSeam.getFighter = [](int32_t side) -> Character* { return g_sides[side]; };
        savedManager_ = g_battleManagerSeam;
        savedTimer_ = g_weatherTimer;
        g_hudSeam.createCardNameBanner = []() -> ICardNameBanner* {
            return g_banners.emplace_back(new RecordingBanner);
        };
    }
    void TearDown() override {
        g_hudSeam = savedHud_;
        g_battleManagerSeam = savedManager_;
        g_weatherTimer = savedTimer_;
        g_characterSeam = savedCharacter_;
        g_infoEffectHooks = savedHooks_;
        g_packageIndex.Clear();
        std::fesetround(savedRounding_);
        DrawingTest::TearDown();
    }

    dornatest::WorldRecorder world_;
    dornatest::Pair pair_;

private:
    int savedRounding_ = 0;
    HudSeam savedHud_;
    CharacterSeam savedCharacter_;
    InfoEffectHooks savedHooks_;
    BattleManagerSeam savedManager_;
    int16_t savedTimer_ = 0;
};

bool Shown(const CDesignObjectBase* o) { return o && o->m_visible == 1; }

TEST_F(DornaHud, WeatherTimerShowsATenthAndTheNoWeatherPartWithoutWeather) {
    CInfoManager hud;
    hud.Reset();
    ASSERT_NE(hud.noWeatherPart, nullptr);
    ASSERT_NE(hud.weatherPart, nullptr);
    g_weatherTimer = 1234;
    g_activeWeather = kNoWeather;
    hud.Update();
    EXPECT_TRUE(Shown(hud.noWeatherPart));
    EXPECT_FALSE(Shown(hud.weatherPart));
    EXPECT_FLOAT_EQ(hud.weatherPart->m_number.Value()->GetFloat(), 123.4f);
    EXPECT_FLOAT_EQ(hud.noWeatherPart->m_number.Value()->GetFloat(), 123.4f);
    g_activeWeather = 3;
    g_weatherTimer = 999;
    hud.Update();
    EXPECT_FALSE(Shown(hud.noWeatherPart));
    EXPECT_TRUE(Shown(hud.weatherPart));
    EXPECT_EQ(hud.weatherPart->m_number.Value()->GetInt(), 99);
    EXPECT_EQ(hud.frameCounter, 2u);
}

// The counter's alpha as the combo layout was last coloured.
uint32_t ComboAlpha(const CInfoManagerBase& hud) {
    const auto* icon = dynamic_cast<const CDesignSprite*>(hud.comboLayout.icons[0]);
    return icon ? icon->m_sprite.m_vertices[0].color >> 24 : 0;
}

TEST_F(DornaHud, ComboCounterOpensOnTheSecondHitForThreeSecondsFadingOverTheLastHalfSecond) {
    CInfoManager hud;
    hud.Reset();
    auto& a = *pair_.a;
    hud.ResetCombo(0);
    a.comboHits = 1;
    hud.Update();
    EXPECT_EQ(hud.combo[0].displayTimer, 0);  // one hit shows nothing
    a.comboHits = 2;
    int shown = 0;
    std::vector<uint32_t> alphas;
    for (int i = 0; i < 200; ++i) {
        hud.Update();
        if (hud.combo[0].displayTimer == 0) break;
        ++shown;
        hud.Draw();
        alphas.push_back(ComboAlpha(hud));
    }
    // 180 updates from the one that opens it to the one that closes it,
    // which draws nothing.
    EXPECT_EQ(shown, 179);
    ASSERT_EQ(alphas.size(), 179u);
    EXPECT_EQ(alphas[0], 255u);
    EXPECT_EQ(alphas[149], 255u);  // 30 frames left: still full
    EXPECT_EQ(alphas[150], 29u * 255 / 30);
    EXPECT_EQ(alphas[178], 255u / 30);
    // Side 1's display never opened.
    EXPECT_EQ(hud.combo[1].displayTimer, 0);
}

TEST_F(DornaHud, CounterHitAndGuardCrushAddOneLabelEachTwelveApartInOrder) {
    CInfoManager hud;
    hud.Reset();
    auto& a = *pair_.a;
    hud.ResetCombo(0);
    // A counter hit opens the combo; a guard crush later in it shows with
    // the next hit (flags alone are looked at only with new hits).
    a.comboHits = 1;
    a.comboFlags = 0x20;
    hud.Update();
    a.comboFlags = 0x24;
    hud.Update();
    ASSERT_EQ(hud.combo[0].flags.size(), 1u);
    a.comboHits = 2;
    hud.Update();
    ASSERT_EQ(hud.combo[0].flags.size(), 2u);
    EXPECT_EQ(hud.combo[0].flags[0].bit, 5);
    EXPECT_EQ(hud.combo[0].flags[1].bit, 2);
    hud.Draw();
    const CDesignObjectBase* counter = hud.comboLayout.icons[5];
    const CDesignObjectBase* crush = hud.comboLayout.icons[2];
    ASSERT_TRUE(Shown(counter));
    ASSERT_TRUE(Shown(crush));
    EXPECT_EQ(counter->m_offsetY, 0.0f);
    EXPECT_EQ(crush->m_offsetY, 12.0f);
    for (int bit : {0, 1, 3, 4}) EXPECT_FALSE(Shown(hud.comboLayout.icons[bit])) << bit;
    // Side 0's labels slide in from the left and settle at 0.
    EXPECT_LT(hud.combo[0].flags[1].offset, 0.0f);
    for (int i = 0; i < 10; ++i) hud.Update();
    EXPECT_EQ(hud.combo[0].flags[1].offset, 0.0f);
    // A new combo clears the labels.
    hud.ResetCombo(0);
    EXPECT_TRUE(hud.combo[0].flags.empty());
    EXPECT_EQ(hud.combo[0].slideTimer, 10);
}

TEST_F(DornaHud, BindPutsTheGaugesOverTheFightersValues) {
    CInfoManager hud;
    auto& b = *pair_.b;
    b.maxHealth = 8000;
    b.health = 6000;
    b.recoverableHealth = 7000;
    b.spirit = 450;
    b.spiritCapacity = 800;
    b.orbRepair = 1200;
    b.cardGauge = 125;
    b.roundWins = 2;
    hud.Reset();
    const PlayerHud& p = hud.players[1];
    for (CDesignObjectBase* icon : p.roundIcon) EXPECT_FALSE(Shown(icon));
    EXPECT_FLOAT_EQ(p.healthGauge->m_gage.Value()->GetRatio(), 0.75f);
    EXPECT_FLOAT_EQ(p.lagGauge->m_gage.Value()->GetRatio(), 0.875f);
    EXPECT_FLOAT_EQ(p.orbGauge[2]->m_gage.Value()->GetRatio(), 0.25f);
    EXPECT_FLOAT_EQ(p.orbRepair[4]->m_gage.Value()->GetRatio(), 0.25f);
    EXPECT_FLOAT_EQ(p.cardGauge[3]->m_gage.Value()->GetRatio(), 0.25f);
    // The broken orbs' gauges are parts 40 + 10 x side + i, the orbs' full,
    // available and broken signs 60, 80 and 100.
    EXPECT_EQ(p.orbRepair[0], hud.lower.Find(50));
    EXPECT_EQ(p.orbFull[0], hud.lower.Find(70));
    EXPECT_EQ(p.orbBroken[4], hud.lower.Find(114));

    hud.Update();
    EXPECT_TRUE(Shown(p.roundIcon[0]));
    EXPECT_TRUE(Shown(p.roundIcon[1]));
    EXPECT_FALSE(Shown(p.roundIcon[2]));
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Shown(p.orbFull[i]), i < 2);
        EXPECT_EQ(Shown(p.orbGauge[i]), i >= 2);
        EXPECT_EQ(Shown(p.orbAvailable[i]), i < 4);
        EXPECT_EQ(Shown(p.orbBroken[i]), i == 4);
        EXPECT_EQ(Shown(p.orbRepair[i]), i == 4);
    }
    // The bars: health rises by max / 120 a frame, the lag drops to it at once.
    b.health = 7000;
    hud.Update();
    EXPECT_EQ(p.displayedHealth, 6000 + 8000 / 120);
    b.recoverableHealth = 5000;
    hud.Update();
    EXPECT_EQ(p.displayedLag, 7000 - 8000 / 120);
}

TEST_F(DornaHud, FiveCardsDrawTheFrontOneFullSizeAndFourSmallBehindIt) {
    CInfoManager hud;
    hud.Reset();
    for (auto* f : {pair_.a.get(), pair_.b.get()}) {
        f->hand.resize(5);
        f->RefreshHandCount();
    }
    struct Case {
        int side;
        float frontX, secondX;
    };
    // Side 0 at the parts' x; side 1 ends there: the front card 40 wide,
    // the small ones 40 x 0.75.
    for (const Case& c : {Case{0, 200.0f, 250.0f}, Case{1, 460.0f, 520.0f}}) {
        SCOPED_TRACE(c.side);
        const auto places = hud.players[c.side].PlaceHand(7.0f);
        ASSERT_EQ(places.size(), 5u);
        for (size_t k = 0; k < places.size(); ++k) {
            EXPECT_EQ(places[k].index, 4 - static_cast<int>(k));  // the front card last
            EXPECT_EQ(places[k].y, 407.0f);
        }
        EXPECT_EQ(places[4].scale, 1.0f);
        EXPECT_EQ(places[4].x, c.frontX);
        for (size_t k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(places[k].scale, 0.75f);
        EXPECT_EQ(places[3].x, c.secondX);
    }
    // A story deck's longer hand shows its first five; a hidden hand none.
    pair_.a->hand.resize(8);
    pair_.a->RefreshHandCount();
    EXPECT_EQ(hud.players[0].PlaceHand(0.0f).size(), 5u);
    pair_.a->handHidden = 1;
    EXPECT_TRUE(hud.players[0].PlaceHand(0.0f).empty());
    hud.Draw();  // the hands' cards have no pictures: drawing them is harmless
}

// The sample data's HUD on the screen: five sample cards in each hand show
// (none did while its lower layout had no card gauges), the front card full
// size and the four behind it at half size, inside the screen, clear of each
// other, of the other hand and of the orbs below them.
class DornaHudOnSampleData : public DornaHud {
protected:
    void SetUp() override {
        DornaHud::SetUp();
        g_packageIndex.Clear();
        std::vector<tools::ArchiveEntry> entries = tools::SampleHudEntries();
        std::string cardName;
        for (tools::ArchiveEntry& e : tools::SampleCardEntries()) {
            if (e.name.rfind("data/card/", 0) != 0) continue;
            cardName = e.name;
            entries.push_back(std::move(e));
            break;
        }
        std::string error;
        ASSERT_TRUE(tools::WriteArchive(dir_.File("sample.dat"), entries, &error)) << error;
        ASSERT_TRUE(LoadPackageDirectory(dir_.File("sample.dat").c_str(), &error)) << error;
        card_ = g_textureManager.LoadFromFile(cardName.c_str(), &cardW_, &cardH_);
        ASSERT_NE(card_, 0u);
        textures_.push_back(card_);
    }
    void Deal(Character& f, size_t cards) {
        f.hand.resize(cards);
        for (HandCard& c : f.hand)
            c.picture.Setup(card_, 0.0f, 0.0f, static_cast<float>(cardW_),
                            static_cast<float>(cardH_));
        f.RefreshHandCount();
    }

    ManagedHandle card_ = 0;
    int32_t cardW_ = 0, cardH_ = 0;
};

TEST_F(DornaHudOnSampleData, BothHandsOfFiveShowBesideTheOrbs) {
    CInfoManager hud;  // loads its files
    hud.Reset();
    struct Box {
        float x0, y0, x1, y1;
    };
    std::vector<Box> boxes;
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        Deal(side == 0 ? *pair_.a : *pair_.b, 5);
        const auto places = hud.players[side].PlaceHand(0.0f);
        ASSERT_EQ(places.size(), 5u);
        for (const auto& p : places) {
            EXPECT_EQ(p.scale, p.index == 0 ? 1.0f : 0.5f) << p.index;
            const Box b{p.x, p.y, p.x + cardW_ * p.scale, p.y + cardH_ * p.scale};
            EXPECT_GE(b.x0, 0.0f);
            EXPECT_LE(b.x1, 640.0f);
            EXPECT_GE(b.y0, 0.0f);
            EXPECT_LE(b.y1, 452.0f) << "over the orbs";
            boxes.push_back(b);
        }
    }
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t k = i + 1; k < boxes.size(); ++k)
            EXPECT_FALSE(boxes[i].x0 < boxes[k].x1 && boxes[k].x0 < boxes[i].x1 &&
                         boxes[i].y0 < boxes[k].y1 && boxes[k].y0 < boxes[i].y1)
                << i << " overlaps " << k;
    // On the screen: each card's middle shows, where the empty hands left
    // the back buffer black.
    hud.Draw();
    EndFrame();
    fixtures::BackBuffer drawn;
    for (const Box& b : boxes) {
        const int x = static_cast<int>((b.x0 + b.x1) / 2), y = static_cast<int>((b.y0 + b.y1) / 2);
        EXPECT_EQ(drawn.CountLit(x - 2, y - 2, x + 2, y + 2), 16) << x << "," << y;
    }
    fixtures::ClearBackBuffer();
    ASSERT_TRUE(g_renderer.BeginScene());
    inScene_ = true;
    Deal(*pair_.a, 0);
    Deal(*pair_.b, 0);
    hud.Draw();
    EndFrame();
    fixtures::BackBuffer empty;
    for (const Box& b : boxes)
        EXPECT_EQ(empty.CountLit(static_cast<int>(b.x0) + 1, static_cast<int>(b.y0) + 1,
                                 static_cast<int>(b.x1) - 1, static_cast<int>(b.y1) - 1),
                  0);
}

// A deck that only tells how many cards its pile holds.
struct PileDeck : IBattleDeck {
    void SetDeck(const std::vector<uint16_t>&) override {}
    void LoadCards(int32_t, bool) override {}
    void ResetDrawPile(bool) override {}
    int32_t DrawCard() override { return -1; }
    bool FindCard(int32_t, BattleCardInfo*) const override { return false; }
    bool IsPileEmpty() const override { return pile == 0; }
    int32_t PileCount() const override { return pile; }
    int32_t DeckSize() const override { return 20; }
    int32_t pile = 0;
};

TEST_F(DornaHud, TheCardGaugeWaitsOnTheNextSlotWhileThePileHoldsCardsAndThePaidSlotGlows) {
    CInfoManager hud;
    hud.Reset();
    auto& a = *pair_.a;
    auto* deck = new PileDeck;
    a.deck.reset(deck);
    a.hand.resize(2);
    a.hand[0].cost = 2;
    a.RefreshHandCount();
    deck->pile = 3;
    hud.Update();
    const PlayerHud& p = hud.players[0];
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Shown(p.cardGauge[i]), i == 2) << i;
    // The hand pays the front card's 2: glows 32 and 33 over slots 0 and 1.
    std::vector<int32_t> glows;
    hud.effects.ForEachObject([&](InfoEffectObject& e) { glows.push_back(e.actionId); });
    EXPECT_EQ(glows, (std::vector<int32_t>{32, 33}));
    // With the pile spent no card is coming to fill slot 2.
    deck->pile = 0;
    hud.Update();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Shown(p.cardGauge[i])) << i;
}

TEST_F(DornaHud, AtSlideThirtyTheUpperHudIsTwoHundredHigherAndTheLowerTwoHundredLower) {
    CInfoManager hud;
    hud.Reset();
    // Upper red bar at y 300..315, lower blue bar at y 100..115.
    const auto drawn = [&] {
        fixtures::ClearBackBuffer();
        hud.Draw();
        g_renderer.EndScene();
        fixtures::BackBuffer bb;
        EXPECT_TRUE(g_renderer.BeginScene());
        return bb;
    };
    {
        fixtures::BackBuffer bb = drawn();
        EXPECT_TRUE(fixtures::NearColor(bb.Pixel(130, 306), kRed, 8));
        EXPECT_TRUE(fixtures::NearColor(bb.Pixel(130, 106), kBlue, 8));
    }
    for (int i = 0; i < 40; ++i) hud.SlideOut();
    EXPECT_EQ(hud.slideOut, 30);
    {
        fixtures::BackBuffer bb = drawn();
        EXPECT_TRUE(fixtures::NearColor(bb.Pixel(130, 106), kRed, 8));
        EXPECT_TRUE(fixtures::NearColor(bb.Pixel(130, 306), kBlue, 8));
    }
    for (int i = 0; i < 40; ++i) hud.SlideIn();
    EXPECT_EQ(hud.slideOut, 0);
}

TEST_F(DornaHud, FightersAndTheBattleManagerReachTheHudThroughTheSeams) {
    InstallHudSeams();
    // Without a HUD (and a battle manager) the entries do nothing.
    EXPECT_EQ(g_hudSeam.getFighter(0), nullptr);
    g_characterSeam.showCardName(0, 201, 60);
    g_characterSeam.showPlayerEffect(1, 0, 2);
    g_battleManagerSeam.resetHud();
    g_battleManagerSeam.updateHud();
    g_battleManagerSeam.drawHud();
    g_battleManagerSeam.resetComboDisplay(0);
    EXPECT_EQ(g_infoEffectHooks.spawn(1, 0.0f, 0.0f, 1, 1), nullptr);
    EXPECT_EQ(g_infoEffectHooks.setRoundStartFlag, &SetRoundStartFlag);
    g_hudSeam.getFighter = [](int32_t side) -> Character* { return g_sides[side]; };
    {
        CInfoManager hud;
        g_battleManagerSeam.resetHud();
        ASSERT_EQ(g_banners.size(), 2u);
        EXPECT_FALSE(g_banners[0]->mirrored);
        EXPECT_TRUE(g_banners[1]->mirrored);
        g_characterSeam.showCardName(1, 201, 60);
        g_characterSeam.showCardName(2, 201, 60);  // no such side
        EXPECT_TRUE(g_banners[0]->shown.empty());
        ASSERT_EQ(g_banners[1]->shown.size(), 1u);
        EXPECT_EQ(g_banners[1]->shown[0], std::make_pair(201, 60));
        hud.Update();
        EXPECT_EQ(g_banners[0]->updates, 1);

        // An orb's effect at its "available" part, facing the side's way.
        g_characterSeam.showPlayerEffect(2, 1, 3);
        g_characterSeam.showPlayerEffect(1, 0, 5);  // no such orb
        g_characterSeam.showPlayerEffect(1, 2, 0);  // no such side
        const auto& live = hud.effects.Objects();
        ASSERT_EQ(live.size(), 1u);
        const auto* e = static_cast<const InfoEffectObject*>(live.front());
        EXPECT_EQ(e->actionId, 2);
        EXPECT_EQ(e->x, hud.players[1].orbAvailable[3]->m_x);
        EXPECT_EQ(e->facing, -1);
        EXPECT_EQ(e->layer, 1);
        // The effects read the HUD's slide counter.
        ASSERT_EQ(g_infoEffectHooks.slideCounter, &hud.slideOut);
        // The battle manager's frame and a new combo of side 1's attacker.
        hud.combo[1].flags.push_back({});
        g_battleManagerSeam.resetComboDisplay(1);
        EXPECT_TRUE(hud.combo[1].flags.empty());
        g_battleManagerSeam.updateHud();
        EXPECT_EQ(hud.frameCounter, 2u);
        g_battleManagerSeam.drawHud();
    }
    EXPECT_EQ(g_infoEffectHooks.slideCounter, nullptr);
}

TEST_F(DornaHud, LoaderJobTwoMakesTheHudOfTheModeAndTheDeletionLeavesNone) {
    const BattleObjectMakers saved = g_battleObjectMakers;
    InstallHudSeams();
    ASSERT_NE(g_battleObjectMakers.createHud, nullptr);
    g_battleObjectMakers.createHud(BattleObjectKindsFor(0).hud);
    EXPECT_NE(dynamic_cast<CInfoManagerStory*>(g_hud), nullptr);
    g_battleObjectMakers.createHud(BattleObjectKindsFor(3).hud);  // the story HUD is deleted first
    EXPECT_NE(dynamic_cast<CInfoManager*>(g_hud), nullptr);
    DeleteHud();
    EXPECT_EQ(g_hud, nullptr);
    g_battleObjectMakers = saved;
}

TEST_F(DornaHud, StoryHudStartsSlidOffAndTakesTheNextOpponent) {
    CInfoManagerStory hud;
    hud.Reset();
    EXPECT_EQ(hud.slideOut, 30);
    EXPECT_EQ(hud.combo[1].fighter, pair_.b.get());
    EXPECT_EQ(hud.panel.fighter, pair_.b.get());

    auto next = dornatest::MakeFighter(1);
    next->maxHealth = 3000;
    next->health = 3000;
    next->recoverableHealth = 3000;
    g_sides[1] = next.get();
    hud.BindOpponent();
    EXPECT_EQ(hud.combo[1].fighter, next.get());
    EXPECT_EQ(hud.panel.fighter, next.get());
    EXPECT_EQ(hud.panel.displayedHealth, 3000);
    EXPECT_TRUE(g_banners[1]->mirrored);
    EXPECT_EQ(g_banners[1]->inits, 2);
    // Effects for the opponent's side are dropped: it has no orbs.
    hud.ShowPlayerEffect(1, 1, 0);
    hud.ShowPlayerEffect(1, 0, 0);
    EXPECT_EQ(hud.effects.Objects().size(), 1u);
    g_sides[1] = pair_.b.get();
}

}  // namespace
}  // namespace hud_test
}  // namespace dorna
