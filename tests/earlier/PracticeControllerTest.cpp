// The earlier game's practice controller on two test fighters: the function
// keys by game mode, the dummy's guard setting 4 through a combo, the refills
// and the spirit cap, the held weather, and the settings the dummy reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/Input.h"
#include "earlier/battle/BattleManagerBase.h"
#include "earlier/battle/BattleSingletons.h"
#include "earlier/battle/PracticeController.h"
#include "earlier/battle/Seams.h"
#include "earlier/shell/BattleSetup.h"
#include "tests/earlier/TestFighter.h"

namespace dorna {
namespace {

using dornatest::Pair;
using dornatest::WorldRecorder;

// A deck that hands out ids and writes every draw and refill into a log.
class LoggingDeck : public IBattleDeck {
public:
    LoggingDeck(std::vector<std::string>* log, char side) : log_(log), side_(side) {}
    void SetDeck(const std::vector<uint16_t>&) override {}
    void LoadCards(int32_t, bool) override {}
    void ResetDrawPile(bool shuffle) override {
        log_->push_back(std::string(1, side_) + (shuffle ? " shuffle" : " refill"));
    }
    int32_t DrawCard() override {
        log_->push_back(std::string(1, side_) + " draw");
        return 100;
    }
    bool FindCard(int32_t, BattleCardInfo* out) const override {
        *out = BattleCardInfo{};
        return true;
    }
    bool IsPileEmpty() const override { return false; }
    int32_t PileCount() const override { return 20; }
    int32_t DeckSize() const override { return 20; }

private:
    std::vector<std::string>* log_;
    char side_;
};

class EarlierPractice : public ::testing::Test {
protected:
    void TearDown() override {
        for (uint8_t key : {kKeyF1, kKeyF2, kKeyF3, kKeyF5, kKeyF6, kKeyF7}) SetKeyState(key, 0);
    }
    void PressOnly(uint8_t key, int32_t mode, bool network = false) {
        SetKeyState(key, 1);
        controller.HandleFunctionKeys(mode, network, p.a.get(), p.b.get());
        SetKeyState(key, 0);
    }

    WorldRecorder world;
    Pair p;
    PracticeController controller;
};

// F5 and F6 step through weathers 0 to 13 and hold the timer; F7 ends the
// weather; F1 toggles the refill. Only in the versus modes, never with a
// network object.
TEST_F(EarlierPractice, TheWeatherKeysByMode) {
    const struct {
        int32_t mode;
        bool network;
        int32_t before;
        uint8_t key;
        int32_t holdBefore;
        int32_t after;
        int32_t holdAfter;
    } cases[] = {
        {kModeVersus, false, 13, kKeyF5, 0, 0, 1},
        {kModeVersus, false, 0, kKeyF6, 0, 13, 1},
        {kModeVersusComputer, false, 4, kKeyF5, 0, 5, 1},
        {kModeVersusComputer, false, 4, kKeyF6, 0, 3, 1},
        {kModeVersus, false, 16, kKeyF5, 0, 3, 1},
        {kModeVersus, false, 7, kKeyF7, 1, 16, 0},
        {kModePractice, false, 7, kKeyF5, 0, 7, 0},
        {kModePractice, false, 7, kKeyF7, 1, 7, 1},
        {kModeStory, false, 7, kKeyF6, 0, 7, 0},
        {kModeVersus, true, 7, kKeyF5, 0, 7, 0},
    };
    for (const auto& c : cases) {
        controller.Reset();
        controller.weatherHold = c.holdBefore;
        g_activeWeather = c.before;
        g_weatherTimer = 500;
        PressOnly(c.key, c.mode, c.network);
        EXPECT_EQ(g_activeWeather, c.after) << c.mode << " " << c.before << " " << int(c.key);
        EXPECT_EQ(controller.weatherHold, c.holdAfter) << c.mode << " " << int(c.key);
        EXPECT_EQ(g_weatherTimer, c.key == kKeyF7 && c.after == 16 ? 0 : 500);
    }
    for (const auto& [mode, toggles] :
         {std::pair{kModeVersus, true}, std::pair{kModePractice, false}}) {
        controller.Reset();
        PressOnly(kKeyF1, mode);
        EXPECT_EQ(controller.refill, toggles ? 1 : 0);
        PressOnly(kKeyF1, mode);
        EXPECT_EQ(controller.refill, 0);
    }
}

// F2 and F3 work in practice and versus, fighter 1 and 2 in turn, and not
// while either fighter is in a hit reaction.
TEST_F(EarlierPractice, TheCardKeysDrawAndReshuffleInTurn) {
    std::vector<std::string> log;
    p.a->deck = std::make_unique<LoggingDeck>(&log, 'a');
    p.b->deck = std::make_unique<LoggingDeck>(&log, 'b');
    p.a->handCapacity = p.b->handCapacity = 10;

    PressOnly(kKeyF2, kModePractice);
    std::vector<std::string> draws;
    for (int i = 0; i < 5; ++i) draws.insert(draws.end(), {"a draw", "b draw"});
    EXPECT_EQ(log, draws);
    EXPECT_EQ(p.a->hand.size(), 5u);

    log.clear();
    PressOnly(kKeyF3, kModeVersus);
    EXPECT_EQ(log, (std::vector<std::string>{"a shuffle", "b shuffle"}));
    EXPECT_TRUE(p.a->hand.empty());
    EXPECT_TRUE(p.b->hand.empty());

    log.clear();
    p.b->SetAction(60);
    PressOnly(kKeyF2, kModeVersus);
    PressOnly(kKeyF2, kModeStory);
    p.b->SetAction(0);
    PressOnly(kKeyF2, kModeHost, true);
    PressOnly(kKeyF2, kModeStory);
    EXPECT_TRUE(log.empty());
}

// Guard setting 4: the dummy takes the first hit, guards while it stays in
// hit reactions, and lets go once both fighters are back in basic actions.
TEST_F(EarlierPractice, GuardSettingFourGuardsAfterTheFirstHit) {
    controller.guardSetting = 4;
    const struct {
        int32_t player, dummy, guardNow;
    } steps[] = {
        {0, 0, 0},      // both idle
        {200, 0, 0},    // the player dashes in: unchanged
        {200, 60, 1},   // first hit taken
        {200, 160, 0},  // guarding: the flag drops (the guard keeps it going)
        {200, 60, 1},   // hit again
        {200, 0, 1},    // the player is still busy
        {0, 0, 0},      // both back in basic actions
    };
    for (const auto& s : steps) {
        p.a->SetAction(s.player);
        p.b->SetAction(s.dummy);
        controller.Update(kModePractice, p.a.get(), p.b.get());
        EXPECT_EQ(controller.guardNow, s.guardNow) << s.player << " " << s.dummy;
    }
    for (const auto& [setting, now] :
         {std::pair{0, 1}, std::pair{1, 0}, std::pair{2, 1}, std::pair{3, 1}}) {
        controller.guardSetting = setting;
        controller.Update(kModePractice, p.a.get(), p.b.get());
        EXPECT_EQ(controller.guardNow, now) << setting;
    }
}

TEST_F(EarlierPractice, PracticeRefillsBothAndCapsTheDummysSpirit) {
    for (int32_t cap : {0, 3, 5, 9, -2}) {
        controller.spiritCap = cap;
        for (auto* f : {p.a.get(), p.b.get()}) {
            f->maxHealth = 10000;
            f->health = 1;
            f->spirit = 900;
            f->spiritCapacity = 400;
            f->spiritDelay = 30;
            f->orbRepair = 12;
        }
        controller.Update(kModePractice, p.a.get(), p.b.get());
        EXPECT_EQ(p.a->health, 10000);
        EXPECT_EQ(p.a->spirit, 1000);
        EXPECT_EQ(p.a->spiritCapacity, 1000);
        EXPECT_EQ(p.a->spiritDelay, 0);
        EXPECT_EQ(p.b->health, 10000);
        EXPECT_EQ(p.b->spirit, std::min(900, std::clamp(cap, 0, 5) * 200)) << cap;
        EXPECT_EQ(p.b->spiritCapacity, 1000);
        EXPECT_EQ(p.b->spiritDelay, 30);
        EXPECT_EQ(p.b->orbRepair, 0);
    }
    // Out of basic actions nothing is refilled.
    p.b->SetAction(60);
    p.b->health = 5;
    controller.Update(kModePractice, p.a.get(), p.b.get());
    EXPECT_EQ(p.b->health, 5);
}

// Versus: the refill (F1) keeps health full outside hit reactions and the
// spirit in basic actions; a held weather keeps the timer at 999.
TEST_F(EarlierPractice, VersusRefillAndHeldWeather) {
    controller.refill = 1;
    controller.weatherHold = 1;
    p.a->health = p.b->health = 3;
    p.a->spirit = p.b->spirit = 0;
    p.b->SetAction(60);
    g_weatherTimer = 10;
    controller.Update(kModeVersus, p.a.get(), p.b.get());
    EXPECT_EQ(p.a->health, p.a->maxHealth);
    EXPECT_EQ(p.a->spirit, 1000);
    EXPECT_EQ(p.b->health, 3);
    EXPECT_EQ(p.b->spirit, 0);
    EXPECT_EQ(g_weatherTimer, 999);
}

TEST_F(EarlierPractice, ThePracticeWeatherIsHeldOrSwitchedOff) {
    controller.weather = 5;
    controller.Update(kModePractice, p.a.get(), p.b.get());
    EXPECT_EQ(g_activeWeather, 4);
    EXPECT_EQ(g_weatherTimer, 999);
    const size_t announced = world.sounds.size();
    controller.Update(kModePractice, p.a.get(), p.b.get());
    EXPECT_EQ(world.sounds.size(), announced);  // unchanged: not announced again
    controller.weather = 0;
    controller.Update(kModePractice, p.a.get(), p.b.get());
    EXPECT_EQ(g_activeWeather, 16);
    EXPECT_EQ(g_weatherTimer, 0);
}

// Stance 3 hands the dummy a second player's input; any other stance takes
// it away again.
TEST_F(EarlierPractice, ASecondPlayerDrivesTheDummyAtStanceThree) {
    static CInputManager second;
    fixtures::ScopedSeam<PracticeSeam> seam(g_practiceSeam);
    seam->bindDummyInput = [] { return &second; };
    controller.stance = 3;
    controller.Update(kModePractice, p.a.get(), p.b.get());
    EXPECT_EQ(p.b->inputDevice, &second);
    controller.stance = 1;
    controller.Update(kModePractice, p.a.get(), p.b.get());
    EXPECT_EQ(p.b->inputDevice, nullptr);
}

TEST_F(EarlierPractice, ResetAndTheSettingsTheDummyReads) {
    controller.guardSetting = 3;
    controller.recovery = 2;
    controller.stance = 1;
    controller.horizontal = 0;
    controller.Update(kModePractice, p.a.get(), p.b.get());
    PracticeController* saved = g_practiceController;
    g_practiceController = &controller;
    fixtures::ScopedSeam<CharacterSeam> fighterSeam(g_characterSeam);
    fixtures::ScopedSeam<BattleObjectMakers> makers(g_battleObjectMakers);
    fixtures::ScopedSeam<BattleManagerSeam> managerSeam(g_battleManagerSeam);
    InstallPracticeController();
    controller.counterHit = 0;
    EXPECT_EQ(g_battleManagerSeam.practiceCounterHitSetting(), 0);
    PracticeDummySettings s;
    g_characterSeam.readPracticeDummy(&s);
    g_practiceController = saved;
    EXPECT_EQ(s.guardStance, 3);
    EXPECT_TRUE(s.guardOn);
    EXPECT_EQ(s.recovery, 2);
    EXPECT_EQ(s.stance, 1);
    EXPECT_EQ(s.horizontal, 0);

    controller.refill = controller.weatherHold = controller.weather = 1;
    g_practiceController = &controller;
    g_battleManagerSeam.resetPractice();
    g_practiceController = saved;
    const PracticeController fresh;
    for (auto field : {&PracticeController::refill, &PracticeController::weatherHold,
                       &PracticeController::guardNow, &PracticeController::weather,
                       &PracticeController::spiritCap, &PracticeController::stance,
                       &PracticeController::horizontal, &PracticeController::guardSetting,
                       &PracticeController::counterHit, &PracticeController::recovery})
        EXPECT_EQ(controller.*field, fresh.*field);
    EXPECT_EQ(fresh.spiritCap, 5);
    EXPECT_EQ(fresh.horizontal, 3);
    EXPECT_EQ(fresh.guardSetting, 1);
    EXPECT_EQ(fresh.counterHit, 1);
    EXPECT_EQ(fresh.recovery, 3);
}

}  // namespace
}  // namespace dorna
