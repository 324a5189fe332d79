// Spirit orbs, the card gauge and the hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/CharacterEx.h"
#include "battle/EffectSeam.h"
#include "battle/ShellSeam.h"
#include "tests/battle/TestDeck.h"
#include "tests/battle/TestFighter.h"

namespace {

using testdeck::TestDeck;
using testfighter::Registration;
using testfighter::TestFighter;

// Records what the cards tell the HUD, the shell and the effects.
class CardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedShell_ = g_battleShellSeam;
        savedWorld_ = g_battleWorldSeam;
        savedTimer_ = g_battleEffectSeam.weatherTimer;
        calls.clear();
        g_battleShellSeam.playSystemSe = [](uint32_t n) { Record("se " + std::to_string(n)); };
        g_battleWorldSeam.showCardName = [](int32_t side, int32_t id, int32_t frames) {
            Record("banner " + std::to_string(side) + " " + std::to_string(id) + " " +
                   std::to_string(frames));
        };
        g_battleShellSeam.countCardAttempt = [](int32_t opp, int32_t own, int32_t id) {
            Record("attempt " + std::to_string(opp) + " " + std::to_string(own) + " " +
                   std::to_string(id));
        };
        g_battleShellSeam.countCardSuccess = [](int32_t, int32_t, int32_t id, int32_t value) {
            Record("success " + std::to_string(id) + " " + std::to_string(value));
        };
        g_battleWorldSeam.showPlayerEffect = [](int32_t side, int32_t effect, int32_t value) {
            Record("hud " + std::to_string(side) + " " + std::to_string(effect) + " " +
                   std::to_string(value));
        };
        g_battleWorldSeam.spawnBattleEffect = [](int32_t id, float, float, int8_t, int8_t,
                                                 AnimationObject*) -> EffectObject* {
            Record("effect " + std::to_string(id));
            return nullptr;
        };
        weatherTimer = 1000;
        g_battleEffectSeam.weatherTimer = &weatherTimer;
        // Cards 1..9 cost their id (card 1 is a system card), 50 a story phase.
        for (int id = 1; id <= 9; ++id) TestDeck::cards[id] = {id == 1 ? 1 : 0, id, 600, 0};
        TestDeck::cards[50] = {-1, 3000, 700, 0};
        TestDeck::cards[51] = {-1, 5000, 800, 0};
        TestDeck::cards[250] = {-1, 9000, 900, 0};
    }
    void TearDown() override {
        g_battleShellSeam = savedShell_;
        g_battleWorldSeam = savedWorld_;
        g_battleEffectSeam.weatherTimer = savedTimer_;
    }
    static void Record(std::string s) { calls.push_back(std::move(s)); }

    std::unique_ptr<TestFighter> Fighter(CardDeck deck, uint8_t control = 0) {
        PlayerSetup setup;
        setup.deck = std::move(deck);
        setup.controlKind = control;
        auto f = std::make_unique<TestFighter>(setup);
        f->ResetForRound();
        return f;
    }
    static TestDeck& DeckOf(TestFighter& f) { return *static_cast<TestDeck*>(f.deck.get()); }
    static std::vector<uint16_t> Ids(const TestFighter& f) {
        std::vector<uint16_t> ids;
        for (const HandCard& c : f.hand) ids.push_back(c.id);
        return ids;
    }

    Registration reg_;
    testdeck::DeckSeam deckSeam_;
    static inline std::vector<std::string> calls;
    int32_t weatherTimer = 0;

private:
    BattleShellSeam savedShell_;
    BattleWorldSeam savedWorld_;
    int32_t* savedTimer_ = nullptr;
};

using Hand = std::vector<uint16_t>;

TEST_F(CardsTest, BrokenOrbsComeBackAtTheirRates) {
    struct Row {
        int broken;
        int32_t weather;
        int frames;
    };
    // 4,800 divided by 5, 7, 10, 18, 28 (50 in weather 8), rounded up.
    const Row rows[] = {{1, 21, 960}, {2, 21, 686}, {3, 21, 480}, {4, 21, 267},
                        {5, 21, 172}, {5, 8, 96},   {1, 8, 96}};
    for (const Row& r : rows) {
        auto f = Fighter({});
        f->weather = r.weather;
        f->spiritLimit = static_cast<int16_t>(1000 - 200 * r.broken);
        calls.clear();
        int frames = 0;
        const int16_t before = f->spiritLimit;
        while (f->spiritLimit == before && frames < 2000) {
            f->RegenerateSpirit();
            ++frames;
        }
        EXPECT_EQ(frames, r.frames) << r.broken << " broken, weather " << r.weather;
        EXPECT_EQ(f->spiritLimit, before + 200);
        EXPECT_EQ(f->orbRecoveryTimer, 0);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0], "hud 0 2 " + std::to_string(before / 200));
    }
}

TEST_F(CardsTest, SpiritRegeneratesAfterItsDelayUpToTheLimit) {
    auto f = Fighter({});
    f->weather = 21;
    f->spirit = 0;
    f->spiritDelay = 2;
    f->RegenerateSpirit();
    f->RegenerateSpirit();
    EXPECT_EQ(f->spirit, 0) << "the delay runs first";
    f->RegenerateSpirit();
    EXPECT_EQ(f->spirit, 6);
    f->weather = 4;
    f->extraSpiritRegen = 3;
    f->RegenerateSpirit();
    EXPECT_EQ(f->spirit, 21);
    f->timeStop = 5;
    f->RegenerateSpirit();
    EXPECT_EQ(f->spirit, 21) << "nothing while its own time stop runs";
    f->timeStop = 0;
    f->spirit = 998;
    f->RegenerateSpirit();
    EXPECT_EQ(f->spirit, 1000);
}

TEST_F(CardsTest, SpendingOrbsBreaksThemDownToNone) {
    auto f = Fighter({});
    f->spiritDelay = 9;
    f->SpendSpiritOrbs(2);
    EXPECT_EQ(f->spiritLimit, 600);
    EXPECT_EQ(f->spirit, 600);
    EXPECT_EQ(f->spiritDelay, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"hud 0 1 4", "hud 0 1 3"}));
    calls.clear();
    f->SpendSpiritOrbs(5);
    EXPECT_EQ(f->spiritLimit, 0);
    EXPECT_EQ(calls.size(), 3u) << "stops once no orb is left";
    f->RefillSpirit();
    EXPECT_EQ(f->spirit, 1000);
    EXPECT_EQ(f->spiritLimit, 1000);
}

TEST_F(CardsTest, GaugeGainShrinksWithFreeSlots) {
    struct Row {
        int8_t cards;
        int16_t before;
        int32_t points;
        int16_t after;
        uint8_t control = 0;
    };
    const Row rows[] = {{0, 0, 30, 30}, {2, 0, 30, 30},    {3, 0, 30, 20},     {4, 0, 30, 15},
                        {4, 0, 31, 15}, {5, 100, 30, 100}, {0, 450, 100, 500}, {0, 0, 30, 0, 2}};
    for (const Row& r : rows) {
        auto f = Fighter({}, r.control);
        f->handCapacity = 5;
        f->handCount = r.cards;
        f->cardGauge = r.before;
        f->GainCardGauge(r.points);
        EXPECT_EQ(f->cardGauge, r.after) << int(r.cards) << " cards, " << r.points << " points";
    }
}

TEST_F(CardsTest, DrainTakesGaugeThenBreaksTheFrontCard) {
    auto f = Fighter({2, 3, 4});
    f->cardGauge = 300;
    f->DrainCardGauge(100);
    EXPECT_EQ(f->cardGauge, 200);
    f->cardGauge = 50;
    f->DrainCardGauge(100);
    EXPECT_EQ(f->cardGauge, 0) << "an empty hand just empties the gauge";

    for (int i = 0; i < 2; ++i) {
        f->handCount = static_cast<int8_t>(f->hand.size());
        f->DrawCard();
    }
    ASSERT_EQ(Ids(*f), (Hand{3, 4})) << "the reset's shuffle put 2 at the back";
    f->cardGauge = 50;
    f->weather = 7;
    calls.clear();
    f->DrainCardGauge(100);
    EXPECT_EQ(f->cardGauge, 450);
    EXPECT_EQ(Ids(*f), (Hand{4}));
    EXPECT_EQ(weatherTimer, 750) << "weather 7 cuts its timer to three quarters";
    EXPECT_EQ(calls, (std::vector<std::string>{"effect 160"}));

    auto story = Fighter({50}, 2);
    story->cardGauge = 0;
    story->DrainCardGauge(100);
    EXPECT_EQ(story->cardGauge, 0);
    EXPECT_EQ(story->hand.size(), 1u) << "story phases never lose cards to a drain";
}

TEST_F(CardsTest, DrawDiscardRotateAndRedraw) {
    auto f = Fighter({1, 2, 3, 4, 5, 6, 7, 99});
    // The reset shuffled the pile once: 2 3 4 5 6 7 99 1.
    for (int i = 0; i < 7; ++i) f->DrawCard();
    EXPECT_EQ(Ids(*f), (Hand{2, 3, 4, 5, 6})) << "capacity 5";
    EXPECT_EQ(f->handCount, 5);
    EXPECT_EQ(f->hand[0].cost, 2);

    f->DiscardFrontCard();
    f->RotateHand();
    EXPECT_EQ(Ids(*f), (Hand{4, 5, 6, 3}));
    f->cardGauge = 77;
    f->DrawCard();
    EXPECT_EQ(Ids(*f), (Hand{4, 5, 6, 3, 7}));
    EXPECT_EQ(f->cardGauge, 0);
    f->DiscardFrontCard();
    f->cardGauge = 77;
    f->DrawCard();  // 99 has no definition: nothing enters the hand
    EXPECT_EQ(Ids(*f), (Hand{5, 6, 3, 7}));
    EXPECT_EQ(f->cardGauge, 0);
    f->DrawCard();
    EXPECT_EQ(f->hand.back().id, 1);
    EXPECT_EQ(f->hand.back().cost, 1) << "a system card costs 1";

    // Redraw: all back into the pile, one shuffle, as many drawn again.
    const int shuffles = DeckOf(*f).shuffles;
    f->RedrawHand();
    EXPECT_EQ(DeckOf(*f).shuffles, shuffles + 1);
    EXPECT_EQ(f->hand.size(), 5u);
    EXPECT_EQ(Ids(*f), (Hand{6, 3, 7, 1, 5}));

    for (int i = 0; i < 8; ++i) f->DiscardFrontCard();  // more than are held
    EXPECT_EQ(f->handCount, 0);
    f->RotateHand();
    EXPECT_TRUE(f->hand.empty());
}

TEST_F(CardsTest, FullGaugeDrawsInTheCountdown) {
    auto f = Fighter({2, 3, 4, 5, 6, 7, 8});
    f->cardGauge = 500;
    f->CountDownTimers();
    EXPECT_EQ(f->handCount, 1);
    EXPECT_EQ(f->cardGauge, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"se 36"}));
    f->cardGauge = 510;  // a gain that skipped past the mark
    f->CountDownTimers();
    EXPECT_EQ(f->handCount, 2);
    for (int i = 0; i < 3; ++i) f->DrawCard();
    calls.clear();
    f->cardGauge = 500;
    f->CountDownTimers();
    EXPECT_EQ(f->handCount, 5);
    EXPECT_EQ(f->cardGauge, 0) << "a full hand only empties the gauge";
    EXPECT_TRUE(calls.empty());
}

TEST_F(CardsTest, UsingCardsByCostAndWeather) {
    auto f = Fighter({3, 2, 4, 5, 6});  // drawn after the shuffle: 2 4 5 6 3
    for (int i = 0; i < 5; ++i) f->DrawCard();
    ASSERT_EQ(Ids(*f), (Hand{2, 4, 5, 6, 3}));
    struct Row {
        int8_t cards;
        int32_t weather;
        int32_t position;
        bool usable;
    };
    const Row rows[] = {
        {5, 21, 1, true}, {3, 21, 1, false}, {3, 2, 1, true},    {2, 2, 1, false},
        {1, 11, 0, true}, {5, 21, 5, false}, {5, 21, -1, false},
    };
    for (const Row& r : rows) {
        f->handCount = r.cards;
        f->weather = r.weather;
        EXPECT_EQ(f->CanUseHandCard(r.position), r.usable)
            << int(r.cards) << " cards, weather " << r.weather << ", position " << r.position;
    }
    f->handCount = 5;
    f->weather = 21;
    f->UseHandCard(1, 0, 60);  // card 4 costs 4: it and the three after it
    EXPECT_EQ(Ids(*f), (Hand{2})) << "removal stops at the end of the hand";
    EXPECT_EQ(f->handCount, 1);
    EXPECT_EQ(f->usedCards.back(), 4);
    EXPECT_EQ(calls, (std::vector<std::string>{"banner 0 4 60"}));

    auto g = Fighter({3, 2, 4, 5, 6});
    for (int i = 0; i < 5; ++i) g->DrawCard();
    g->weather = 2;
    g->UseHandCard(0, 0, 0);  // cost 2, less 1 in weather 2
    EXPECT_EQ(Ids(*g), (Hand{4, 5, 6, 3}));
    g->weather = 21;
    g->UseHandCard(1, 2, 0);  // an explicit count
    EXPECT_EQ(Ids(*g), (Hand{4, 3}));
    g->UseHandCard(9, 0, 0);  // past the hand: nothing
    EXPECT_EQ(Ids(*g), (Hand{4, 3}));
}

TEST_F(CardsTest, StoryPhasesAdvanceThroughTheHand) {
    auto opponent = Fighter({});
    opponent->characterId = 7;
    auto f = Fighter({50, 51, 250}, 2);
    f->characterId = 3;
    f->SetOpponent(opponent.get());
    ASSERT_EQ(f->health, 3000);
    EXPECT_EQ(f->cardGauge, 0);
    f->GainCardGauge(100);
    EXPECT_EQ(f->cardGauge, 0) << "story fighters gain no gauge";

    calls.clear();
    EXPECT_EQ(f->ShowFrontCardName(120), 1);
    EXPECT_EQ(f->cardPhaseTimeLeft, 700);
    EXPECT_EQ(calls, (std::vector<std::string>{"attempt 7 3 50", "banner 0 50 120"}));

    calls.clear();
    f->phaseWon = 1;
    f->cardPhaseTimeLeft = 321;
    EXPECT_TRUE(f->AdvanceStoryCardPhase());
    EXPECT_EQ(calls, (std::vector<std::string>{"banner 0 0 0", "success 50 321"}));
    EXPECT_EQ(f->maxHealth, 5000);
    EXPECT_EQ(f->frontCardPhaseTime, 800);
    EXPECT_EQ(f->cardPhaseTimeLeft, -1);
    EXPECT_EQ(f->phaseWon, 0);

    f->phaseWon = 0;
    EXPECT_TRUE(f->AdvanceStoryCardPhase());
    EXPECT_EQ(f->maxHealth, 9000);
    EXPECT_EQ(f->frontCardPhaseTime, -1) << "spell-card phases have no time";
    f->phaseWon = 1;
    calls.clear();
    EXPECT_FALSE(f->AdvanceStoryCardPhase()) << "the last phase ends the hand";
    EXPECT_EQ(calls, (std::vector<std::string>{"banner 0 0 0"})) << "no success for a spell card";
    EXPECT_EQ(f->frontCardPhaseTime, -1);
    EXPECT_FALSE(f->AdvanceStoryCardPhase());
    EXPECT_EQ(f->ShowFrontCardName(60), 0);
}

}  // namespace
