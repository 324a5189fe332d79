// Vashel's rules. The decision, the registries of orbiters and placed relays
// and the computer opponent run on the synthetic test pattern (BexlaWorld.h:
// every id 10 sequences of 10 one-tick frames); the invariants over every
// action and doll run on Vashel's own sample pattern, whose sequences and
// holds are the ones her scripts step through.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/CharacterObject.h"
#include "battle/MusicSeam.h"
#include "battle/ShellSeam.h"
#include "fighters/vashel/Vashel.h"
#include "tests/fighters/BexlaWorld.h"
#include "tests/fighters/SampleWorld.h"
#include "tests/fixtures/ScopedSeam.h"
#include "tools/SampleVashel.h"

namespace {

std::unique_ptr<Vashel> MakeVashel(uint8_t side) {
    return sampleworld::Make<Vashel>(CreateVashel, side);
}

using VashelPair = sampleworld::Pair<Vashel, MakeVashel>;
using sampleworld::Objects;
using sampleworld::Step;

void GiveCard(Vashel& v, uint16_t id) {
    v.hand.clear();
    v.hand.push_back(HandCard{id, 1, {}});
    v.handCount = 1;
    v.handCapacity = 5;
}

// ---- Class and registries -----------------------------------------------------

TEST(VashelClass, RoundResetClearsTheRegistriesAndTheClockWraps) {
    bexlatest::World world;
    VashelPair p;
    Vashel& v = *p.a;
    v.orbiterCount = 3;
    v.placedCount = 4;
    v.orbitClock = 200;
    v.patternBulletCount = -3;
    v.launchRequest = 1;
    for (int i = 0; i < 4; ++i) {
        v.placedX[i] = v.placedY[i] = 50.0f;
        v.placedSignal[i] = 1;
    }
    v.ResetForRound();
    EXPECT_EQ(v.orbiterCount, 0);
    EXPECT_EQ(v.placedCount, 0);
    EXPECT_EQ(v.orbitClock, 0);
    EXPECT_EQ(v.patternBulletCount, 0);
    EXPECT_EQ(v.launchRequest, 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v.placedX[i], 0.0f);
        EXPECT_EQ(v.placedSignal[i], 0);
    }
    EXPECT_FLOAT_EQ(v.shadowOffset, -6.0f);

    // The clock runs 358, 359, 0, also during hit stop; a fighter at 0
    // health keeps no orbiters or relays.
    v.orbitClock = 358;
    v.hitStop = 5;
    v.orbiterCount = 2;
    v.placedCount = 1;
    v.Update();
    EXPECT_EQ(v.orbitClock, 359);
    EXPECT_EQ(v.orbiterCount, 2);
    v.health = 0;
    v.Update();
    EXPECT_EQ(v.orbitClock, 0);
    EXPECT_EQ(v.orbiterCount, 0);
    EXPECT_EQ(v.placedCount, 0);
}

// ---- Decision -------------------------------------------------------------------

TEST(VashelDecision, StartsTheRowTheInputsSelect) {
    struct Case {
        const char* what;
        int16_t from;
        int32_t button;  // -1 none
        int32_t stickX, stickY;
        uint32_t special;
        int16_t orbiters, placed;
        int32_t contact;
        bool orbiterVersion;  // skill 3's second version held
        int16_t expected;
    };
    // clang-format off
    const Case kCases[] = {
        {"A near", 0, 0, 0, 0, 0, 0, 0, 0, false, 300},
        {"A forward", 0, 0, 1, 0, 0, 0, 0, 0, false, 302},
        {"A down", 0, 0, 0, 1, 0, 0, 0, 0, false, 303},
        {"A down-forward", 0, 0, 1, 1, 0, 0, 0, 0, false, 304},
        {"A back", 0, 0, -1, 0, 0, 0, 0, 0, false, 330},
        {"A chain after contact", 300, 0, 0, 0, 0, 0, 0, 1, false, 320},
        {"A back in a connected 300", 300, 0, -1, 0, 0, 0, 0, 1, false, 330},
        {"A from the dash", 200, 0, 1, 0, 0, 0, 0, 0, false, 305},
        {"B", 0, 1, 0, 0, 0, 0, 0, 0, false, 400},
        {"B forward", 0, 1, 1, 0, 0, 0, 0, 0, false, 401},
        {"B down", 0, 1, 0, 1, 0, 0, 0, 0, false, 402},
        {"B from the dash", 200, 1, 1, 0, 0, 0, 0, 0, false, 408},
        {"C", 0, 2, 0, 0, 0, 0, 0, 0, false, 410},
        {"C down", 0, 2, 0, 1, 0, 0, 0, 0, false, 412},
        {"236B", 0, -1, 0, 0, 0x2, 0, 0, 0, false, 500},
        {"2N2C with no orbiter makes one", 0, -1, 0, 0, 0x40000000, 0, 0, 0, true, 568},
        {"2N2C with one launches it", 0, -1, 0, 0, 0x40000000, 1, 0, 0, true, 565},
        {"2N2B with three launches all", 0, -1, 0, 0, 0x20000000, 3, 0, 0, true, 566},
        {"2N2B with a relay triggers it", 0, -1, 0, 0, 0x20000000, 0, 1, 0, false, 560},
        {"623B", 0, -1, 0, 0, 0x200, 0, 0, 0, false, 520},
        {"214C", 0, -1, 0, 0, 0x40, 0, 0, 0, false, 541},
        {"2N2B without a relay or version", 0, -1, 0, 0, 0x20000000, 0, 0, 0, false, 0},
    };
    // clang-format on
    const bexlatest::SharedPatterns shared;
    for (const Case& c : kCases) {
        bexlatest::World world;
        VashelPair p;
        Vashel& v = *p.a;
        v.x = 700.0f;  // 100 from the opponent
        v.SetAction(c.from);
        v.contactState = c.contact;
        v.spirit = 1000;
        v.stickX = c.stickX;
        v.stickY = c.stickY;
        if (c.button >= 0) v.buttons[c.button] = 2;
        v.specialCommandBits = c.special;
        v.orbiterCount = c.orbiters;
        v.placedCount = c.placed;
        if (c.orbiterVersion) v.bonusTable[7] = 1;
        v.DecideAction();
        EXPECT_EQ(v.actionId, c.expected) << c.what;
    }
}

TEST(VashelDecision, RelayCardsNeedARelayAndShotsNeedAnOrb) {
    bexlatest::World world;
    VashelPair p;
    Vashel& v = *p.a;
    // Card 107 on the ground with three orbiters launches them all.
    v.spirit = 1000;
    v.orbiterCount = 3;
    v.cardGauge = 500;
    GiveCard(v, 107);
    v.buttons[5] = 1;
    v.DecideAction();
    EXPECT_EQ(v.actionId, 566);
    // Card 103 or 111 without a relay does nothing.
    for (uint16_t card : {103, 111}) {
        v.SetAction(0);
        GiveCard(v, card);
        v.buttons[5] = 1;
        v.DecideAction();
        EXPECT_EQ(v.actionId, 0) << card;
    }
    // A B shot is refused below one orb; the dash's B is not.
    v.hand.clear();
    v.handCount = 0;
    v.buttons[5] = 0;
    v.spirit = 199;
    v.buttons[1] = 2;
    v.DecideAction();
    EXPECT_EQ(v.actionId, 0);
    v.SetAction(200);
    v.stickX = 1;
    v.DecideAction();
    EXPECT_EQ(v.actionId, 408);
}

// ---- Computer opponent ----------------------------------------------------------

TEST(VashelComputer, AtZeroOpponentHealthOnlyClearsTheInputsAndCountsDown) {
    bexlatest::World world;
    VashelPair p;
    Vashel& v = *p.a;
    p.b->health = 0;
    v.buttons[0] = 5;
    v.commandBits = 3;
    v.fighterCounters[2] = 7;
    v.UpdateComputerControl();
    EXPECT_EQ(v.buttons[0], 0);
    EXPECT_EQ(v.commandBits, 0u);
    EXPECT_EQ(v.fighterCounters[2], 6);
    EXPECT_EQ(v.fighterCounters[1], 0) << "no plan is chosen";
}

TEST(VashelComputer, APlanNineDashSetsItsInputsOnceAndEndsWhileStanding) {
    bexlatest::World world;
    VashelPair p;
    Vashel& v = *p.a;
    v.fighterCounters[1] = 9;
    v.fighterCounters[2] = 30;
    v.UpdateComputerControl();
    EXPECT_EQ(v.commandBits, static_cast<uint32_t>(kCommandDashRight));
    EXPECT_EQ(v.stickX, 1);
    EXPECT_EQ(v.fighterCounters[1], 0);
}

// ---- Invariants on the sample pattern ---------------------------------------------

class VashelSample : public ::testing::Test {
protected:
    void SetUp() override {
        sampleworld::LoadCommonPattern(tools::SampleVashelEntries, "vashel");
        ClearGroundHeights();
        SeedRandom(11);
    }
    void TearDown() override {
        g_commonPatterns.map.clear();
        g_commonPatterns.queue.clear();
        g_commonPatterns.textures.clear();
    }
};

// What the final phase reports to the shell.
struct ShellCalls {
    int successes = 0;
    int32_t opponent = -2, own = -2, card = -2, value = -2;
    int32_t fadeMs = -1, fadePercent = -1;
};
ShellCalls* g_calls = nullptr;

TEST_F(VashelSample, TheFinalPhaseCountsItsCardEndsTheStoryBattleAndFadesTheMusic) {
    fixtures::ScopedSeam<BattleShellSeam> shell(g_battleShellSeam);
    ShellCalls calls;
    g_calls = &calls;
    g_battleShellSeam.countCardSuccess = [](int32_t opponent, int32_t own, int32_t card,
                                            int32_t value) {
        ++g_calls->successes;
        g_calls->opponent = opponent, g_calls->own = own, g_calls->card = card,
        g_calls->value = value;
    };
    fixtures::ScopedSeam<BattleMusicSeam> music(g_battleMusicSeam);
    g_battleMusicSeam.setBgmVolume = [](int32_t ms, int32_t percent) {
        g_calls->fadeMs = ms, g_calls->fadePercent = percent;
    };
    VashelPair p;
    Vashel& v = *p.a;
    v.characterId = kVashelCharacterId;
    p.b->characterId = 0;
    v.controlMode = 2;
    v.SetAction(kActionStoryCardPhase);
    GiveCard(v, 17);
    v.cardPhaseTimeLeft = 1234;
    // The control starts the jump to the centre once, from rest.
    v.UpdateCardDrivenControl();
    EXPECT_EQ(v.actionId, 750);
    EXPECT_EQ(v.fighterCounters[3], 1);
    // Jump, land at the centre, declare: the countdown runs from 60 and the
    // keeper 940 appears.
    for (int i = 0; i < 400 && v.actionId != 751; ++i) Step(v);
    ASSERT_EQ(v.actionId, 751);
    EXPECT_FLOAT_EQ(v.x, 640.0f);
    for (int i = 0; i < 40 && Objects(v, 940).empty(); ++i) Step(v);
    ASSERT_EQ(Objects(v, 940).size(), 1u);
    EXPECT_EQ(v.displayCounter, 60);
    EXPECT_EQ(v.phaseWon, 1);
    EXPECT_EQ(v.gaugeMode, 1) << "the phase runs";
    // Time up: 752 counts the card once, 240 updates in, and ends the battle.
    v.displayCounter = 0;
    Step(v);
    ASSERT_EQ(v.actionId, 752);
    for (int i = 0; i < 400 && v.down != 3; ++i) Step(v);
    EXPECT_EQ(v.down, 3);
    EXPECT_EQ(calls.successes, 1);
    EXPECT_EQ(calls.opponent, 0);
    EXPECT_EQ(calls.own, kVashelCharacterId);
    EXPECT_EQ(calls.card, 17);
    // The card's time left, which the status counts down meanwhile.
    EXPECT_GT(calls.value, 0);
    EXPECT_LT(calls.value, 1234);
    EXPECT_EQ(calls.fadeMs, 3000);
    EXPECT_EQ(calls.fadePercent, 0);
    EXPECT_EQ(v.phaseWon, 0);
    for (int i = 0; i < 300; ++i) Step(v);
    EXPECT_EQ(calls.successes, 1) << "counted once";
    g_calls = nullptr;
}

TEST_F(VashelSample, ScriptCommandsWaitAndMove) {
    VashelPair p;
    Vashel& v = *p.a;
    EXPECT_FALSE(v.RunCharacterScriptCommand(50));
    EXPECT_EQ(v.actionId, 797);
    EXPECT_TRUE(v.RunCharacterScriptCommand(7)) << "waits until standing";
    for (int i = 0; i < 400 && v.actionId != 0; ++i) Step(v);
    EXPECT_EQ(v.actionId, 0);
    EXPECT_FLOAT_EQ(v.x, 480.0f) << "797 never ends right of 480";
    EXPECT_FALSE(v.RunCharacterScriptCommand(7));
    EXPECT_TRUE(v.RunCharacterScriptCommand(9999)) << "an unknown command stays busy";
    EXPECT_FALSE(v.RunCharacterScriptCommand(8));
    EXPECT_EQ(Objects(v, 999).size(), 1u);
}

// ---- Spell cards -------------------------------------------------------------------

// Objects of `id` in sequence `s` (any sequence when -1).
size_t Count(Vashel& v, int16_t id, int16_t s) { return Objects(v, id, s).size(); }

TEST_F(VashelSample, EachSpellCardDeclaresOnceSendsItsDollsAndComesToRest) {
    struct Case {
        uint16_t card;
        bool air;
        int16_t action;
        int16_t kind;
        int16_t sequence;  // the dolls' own sequence
        size_t atOnce;     // dolls of the card out at one time
    };
    const Case kCases[] = {
        {200, false, 600, 850, 0, 1},  {201, false, 601, 851, 0, 6},  {202, false, 602, 852, 0, 1},
        {203, false, 603, 853, 0, 1},  {204, false, 604, 854, 0, 12}, {205, false, 605, 855, 0, 6},
        {206, false, 606, 856, 0, 16}, {207, false, 607, 857, 0, 1},  {207, true, 657, 857, 0, 1},
        {210, false, 610, 860, -1, 2}, {210, true, 660, 860, -1, 2},  {211, false, 611, 861, 9, 2},
    };
    for (const Case& c : kCases) {
        SeedRandom(3);
        VashelPair p;
        Vashel& v = *p.a;
        v.spirit = 1000;
        v.cardGauge = 500;
        if (c.air) {
            v.y = 200.0f;
            v.SetAction(9);
        }
        GiveCard(v, c.card);
        v.hand.push_back(HandCard{100, 1, {}});
        v.buttons[5] = 1;
        v.DecideAction();
        v.buttons[5] = 0;
        ASSERT_EQ(v.actionId, c.action) << c.card;
        size_t most = 0;
        bool stopped = false;
        for (int i = 0; i < 1200 && v.actionId == c.action; ++i) {
            Step(v);
            Step(*p.b);
            stopped = stopped || v.timeStop > 0;
            most = std::max(most, Count(v, c.kind, c.sequence));
        }
        EXPECT_TRUE(v.actionId == 0 || v.actionId == 9 || v.actionId == 10)
            << c.action << " rests in " << v.actionId;
        EXPECT_TRUE(stopped) << c.action << " stops time";
        ASSERT_EQ(v.hand.size(), 1u) << c.action << " uses its card once";
        EXPECT_EQ(v.hand[0].id, 100);
        EXPECT_GE(most, c.atOnce) << c.action;
        for (int i = 0; i < 1500 && !v.objectManager->GetObjectList().empty(); ++i) Step(v);
        EXPECT_TRUE(v.objectManager->GetObjectList().empty()) << c.action << " leaves dolls";
    }
}

TEST_F(VashelSample, TheTriggerCardSpinsThePlacedRelaysAndOnTheGroundTheirThreadsStrike) {
    for (int16_t action : {609, 659}) {
        SeedRandom(5);
        VashelPair p;
        Vashel& v = *p.a;
        if (action == 659) {
            v.y = 200.0f;
            v.SetAction(9);
        }
        const int32_t raw[3] = {FloatParameter(-10.0f), FloatParameter(20.0f), 0};
        for (int n = 0; n < 2; ++n) v.SpawnObject(805, 300.0f + 100.0f * n, 100.0f, 1, 1, raw, 3);
        for (int i = 0; i < 300 && Count(v, 805, 8) < 2; ++i) Step(v);
        ASSERT_EQ(v.placedCount, 2);
        v.SetAction(action);
        size_t spinning = 0, lines = 0;
        for (int i = 0; i < 600 && v.actionId == action; ++i) {
            Step(v);
            spinning = std::max(spinning, Count(v, 859, 2));
            lines = std::max(lines, Count(v, 859, 4));
        }
        EXPECT_EQ(v.placedCount, 0) << action;
        EXPECT_EQ(spinning, 2u) << action;
        EXPECT_EQ(lines, action == 609 ? 2u : 0u) << "only the ground card turns the threads";
        for (int i = 0; i < 600 && !v.objectManager->GetObjectList().empty(); ++i) Step(v);
        EXPECT_TRUE(v.objectManager->GetObjectList().empty()) << action;
    }
}

TEST_F(VashelSample, TheSteeredDollTurnsToTheStickFiresItsVolleyAndBlowsUpWithTheSpell) {
    SeedRandom(7);
    VashelPair p;
    Vashel& v = *p.a;
    v.SetAction(608);
    for (int i = 0; i < 300 && Count(v, 858, 0) + Count(v, 858, 1) == 0; ++i) Step(v);
    ASSERT_EQ(Count(v, 858, 0) + Count(v, 858, 1), 1u) << "the entry dash ends in steering";
    CharacterObject* doll = Objects(v, 858, Count(v, 858, 0) ? 0 : 1)[0];
    // Steered forward to full speed, then the stick reversed: the doll
    // turns at once and runs the other way at 10 ten updates later.
    v.stickX = 1;
    for (int i = 0; i < 10; ++i) Step(v);
    EXPECT_FLOAT_EQ(doll->speedX, 10.0f);
    const float before = doll->x;
    v.stickX = -1;
    Step(v);
    EXPECT_EQ(doll->facing, -1);
    for (int i = 0; i < 9; ++i) Step(v);
    EXPECT_FLOAT_EQ(doll->speedX, 10.0f);
    EXPECT_LT(doll->x, before + 100.0f);
    // Steered into the wall it stays inside the stage.
    for (int i = 0; i < 200; ++i) Step(v);
    EXPECT_GE(doll->x, 20.0f);
    v.stickX = 0;
    // B: the volley's seven bullets take the sequences 26..32.
    v.buttons[1] = 1;
    Step(v);
    v.buttons[1] = 0;
    std::set<int16_t> bullets;
    for (int i = 0; i < 60; ++i) {
        Step(v);
        for (int16_t s = 26; s <= 32; ++s)
            if (Count(v, 858, s)) bullets.insert(s);
    }
    EXPECT_EQ(bullets.size(), 7u);
    // D ends the spell: the doll blows up and tumbles away.
    v.buttons[3] = 1;
    size_t blasts = 0;
    for (int i = 0; i < 5; ++i) {
        Step(v);
        blasts = std::max(blasts, Count(v, 858, 37));
    }
    EXPECT_EQ(blasts, 1u);
    EXPECT_EQ(Count(v, 858, 15), 1u);
    v.buttons[3] = 0;
    for (int i = 0; i < 600 && !v.objectManager->GetObjectList().empty(); ++i) Step(v);
    EXPECT_TRUE(v.objectManager->GetObjectList().empty());
}

bool Finite(const AttackObject& o) {
    return std::isfinite(o.x) && std::isfinite(o.y) && std::isfinite(o.speedX) &&
           std::isfinite(o.speedY) && std::isfinite(o.scaleX) && std::isfinite(o.scaleY);
}

TEST_F(VashelSample, OrbitersThreeAtMostAndTheLaunchTakesTheHighestSlotFirst) {
    VashelPair p;
    Vashel& v = *p.a;
    v.spirit = 1000;
    // Four uses of the orbiter skill: the count stays at 3 and the fourth
    // doll takes slot 3 again.
    for (int n = 0; n < 4; ++n) {
        v.SetAction(568);
        for (int i = 0; i < 60 && v.actionId == 568; ++i) Step(v);
    }
    EXPECT_EQ(v.orbiterCount, 3);
    ASSERT_EQ(Objects(v, 830).size(), 4u);
    std::multiset<float> slots;
    for (CharacterObject* o : Objects(v, 830)) slots.insert(o->ParameterFloat(2));
    EXPECT_EQ(slots, (std::multiset<float>{1.0f, 2.0f, 3.0f, 3.0f}));

    // One launch converts the slot-3 dolls whose slot equals the count: the
    // first one met takes the request, the count falls to 2.
    v.SetAction(565);
    EXPECT_EQ(v.launchRequest, 1);
    Step(v);
    EXPECT_EQ(v.orbiterCount, 2);
    EXPECT_EQ(v.launchRequest, 0);
    EXPECT_EQ(Objects(v, 831).size(), 1u);
    EXPECT_EQ(Objects(v, 831)[0]->ParameterFloat(2), 3.0f);

    // The launch of every orbiter converts the rest in one pass.
    v.SetAction(566);
    Step(v);
    EXPECT_EQ(Objects(v, 830).size(), 0u);
    EXPECT_EQ(Objects(v, 834).size(), 3u);
    EXPECT_EQ(v.orbiterCount, 0) << "four dolls on a count of three leave it at 0, not below";
}

TEST_F(VashelSample, ARelayDollTakesASlotUpToTheLimitAndTheTriggerTurnsIt) {
    VashelPair p;
    Vashel& v = *p.a;
    const int32_t raw[3] = {FloatParameter(0.0f), FloatParameter(40.0f), FloatParameter(0.0f)};
    // Two dolls at level 0 of cards 103 and 111: the limit is 1, so both
    // take slots 0 and 1; a third finds none and stays returning.
    for (int n = 0; n < 3; ++n) v.SpawnObject(805, 300.0f + 100.0f * n, 100.0f, 1, 1, raw, 3);
    v.SetAction(0);
    for (int i = 0; i < 200 && Objects(v, 805, 8).size() < 2; ++i) Step(v);
    ASSERT_EQ(v.placedCount, 2);
    for (int i = 0; i < 5; ++i) Step(v);
    EXPECT_EQ(v.placedCount, 2);
    std::set<int16_t> slots;
    for (CharacterObject* o : Objects(v, 805, 8)) {
        auto* doll = static_cast<VashelObject*>(o);
        slots.insert(doll->placedSlot);
        EXPECT_FLOAT_EQ(v.placedX[doll->placedSlot], doll->x);
    }
    EXPECT_EQ(slots, (std::set<int16_t>{0, 1}));

    // The trigger 560 in its sequence 1 turns every placed relay into the
    // spinning doll 825 and gives the slots back.
    v.SetActionSequence(560, 1);
    Step(v);
    EXPECT_EQ(v.placedCount, 0);
    EXPECT_EQ(Objects(v, 825, 1).size(), 2u);
}

TEST_F(VashelSample, EveryActionComesToRestWithoutNaNAndItsDollsEnd) {
    static constexpr int16_t kActions[] = {
        0,   1,   2,   3,   6,   7,   8,   9,   10,  197, 198, 199, 200, 201, 202, 203, 204, 208,
        209, 210, 211, 212, 214, 215, 217, 220, 221, 222, 223, 224, 225, 226, 300, 301, 302, 303,
        304, 305, 306, 307, 308, 309, 310, 320, 321, 322, 330, 400, 401, 402, 404, 406, 408, 409,
        410, 411, 412, 414, 415, 416, 418, 500, 501, 505, 506, 507, 508, 510, 511, 560, 565, 566,
        567, 568, 569, 600, 601, 602, 603, 604, 605, 606, 607, 609, 610, 611, 657, 659, 660};
    const std::set<int16_t> rest = {0, 1, 2, 3, 9, 10, kActionStoryCardPhase};
    for (int16_t id : kActions) {
        for (int8_t facing : {1, -1}) {
            VashelPair p;
            Vashel& v = *p.a;
            v.facing = facing;
            v.spirit = 1000;
            const bool air = (id >= 306 && id <= 310) || id == 404 || id == 406 || id == 409 ||
                             (id >= 414 && id <= 416) || id == 507 || id == 508 || id == 567 ||
                             id == 522 || id == 523 || id == 542 || id == 543 || id == 547 ||
                             id == 548 || id == 569 || (id >= 202 && id <= 203) || id == 214 ||
                             id == 217 || id == 225 || id == 226 || id == 9 || id == 657 ||
                             id == 659 || id == 660;
            if (air) v.y = 200.0f;
            v.SetAction(id);
            int updates = 0;
            bool left = false;
            while (updates < 3000) {
                Step(v);
                Step(*p.b);
                ++updates;
                ASSERT_TRUE(Finite(v)) << "action " << id;
                if (v.actionId != id) left = true;
                if (left && rest.count(v.actionId)) break;
            }
            EXPECT_TRUE(rest.count(v.actionId)) << "action " << id << " ends in " << v.actionId;
            // Standing on, every doll but the orbiters and placed relays ends.
            for (int i = 0; i < 1500; ++i) Step(v);
            for (CharacterObject* o : v.objectManager->GetObjectList()) {
                const bool kept =
                    o->actionId == 830 || (o->actionId == 805 && o->sequenceIndex == 8);
                EXPECT_TRUE(kept || (o->actionId == 805 && o->sequenceIndex == 7))
                    << "action " << id << " left object " << o->actionId << " in sequence "
                    << o->sequenceIndex;
                EXPECT_TRUE(Finite(*o));
            }
        }
    }
}

TEST_F(VashelSample, EveryDollEndsWithoutNaNMirrorsItsFacingAndThePoolRefills) {
    struct ObjectCase {
        int16_t id;
        std::vector<int16_t> sequences;
        // The ring dolls turn with the facing on an unmirrored circle: only
        // their ring as a whole mirrors.
        bool mirrors = true;
    };
    const ObjectCase kObjects[] = {
        {800, {0, 3, 8}},  {801, {0, 7, 10}},
        {802, {0}},        {803, {0}},
        {804, {0, 8}},     {806, {0, 9}},
        {810, {0}},        {811, {0}},
        {812, {0}},        {849, {1, 6, 8, 11, 13, 16, 17, 19, 21, 23, 24}},
        {850, {0}},        {853, {0}},
        {851, {0}, false}, {854, {0}, false},
        {856, {0}},        {857, {0}},
        {860, {0}},        {861, {0, 9}},
        {900, {0}},        {901, {0, 7}},
        {902, {2, 6}},     {920, {0}},
        {970, {0, 3}},     {931, {1, 7}},
        {932, {0}},        {933, {0}},
    };
    for (const ObjectCase& c : kObjects) {
        for (int16_t s : c.sequences) {
            float endX[2] = {};
            for (int side = 0; side < 2; ++side) {
                SeedRandom(11);
                VashelPair p;
                Vashel& v = *p.a;
                v.x = 640.0f;
                p.b->x = 640.0f + 300.0f * (side == 0 ? 1.0f : -1.0f);
                v.facing = side == 0 ? 1 : -1;
                const int32_t raw[4] = {FloatParameter(10.0f), FloatParameter(12.0f),
                                        FloatParameter(static_cast<float>(s)),
                                        FloatParameter(0.0f)};
                v.SpawnObject(c.id, v.x, 150.0f, v.facing, 1, raw, 4);
                int updates = 0;
                while (!v.objectManager->GetObjectList().empty() && updates < 3000) {
                    Step(v);
                    ++updates;
                    for (CharacterObject* o : v.objectManager->GetObjectList())
                        ASSERT_TRUE(Finite(*o)) << c.id << ":" << s;
                    if (!Objects(v, c.id).empty()) endX[side] = Objects(v, c.id)[0]->x - v.x;
                }
                EXPECT_TRUE(v.objectManager->GetObjectList().empty())
                    << c.id << ":" << s << " still alive after " << updates;
            }
            if (c.mirrors) {
                EXPECT_NEAR(endX[0], -endX[1], 0.5f) << c.id << ":" << s << " mirrors";
            }
        }
    }
}

// ---- Story bullet patterns ---------------------------------------------------------

// The battle difficulty for one test.
struct Level {
    int32_t saved = g_cpuLevel;
    explicit Level(int32_t l) { g_cpuLevel = l; }
    ~Level() { g_cpuLevel = saved; }
};

TEST_F(VashelSample, TheFrontCardChoosesTheStoryBehaviourItsDeclarationAndItsPattern) {
    struct Case {
        uint16_t card;
        int16_t step, timer, bullets;
        int16_t action;    // started from rest (700) by this call
        int16_t nextStep;  // the step afterwards
    };
    // Level 1: the bullet limit of the ring behaviour is 19.
    const Case kCases[] = {
        {0, 0, 0, 0, 770, -1},  {3, 0, 0, 0, 770, -1},  {4, 0, 0, 0, 770, 1},
        {7, 0, 0, 0, 770, 1},   {8, 0, 0, 0, 770, 1},   {11, 0, 0, 0, 770, 1},
        {12, 0, 0, 0, 771, -1}, {15, 0, 0, 0, 771, -1}, {16, 0, 0, 0, 750, 1},
        {0, 1, 5, 0, 710, 2},   {2, 1, 0, 0, 711, 2},   {5, 1, 0, 18, 720, 2},
        {5, 1, 0, 19, 700, 2},  {5, 1, 3, 0, 700, 1},   {9, 1, 0, 0, 730, 1},
        {14, 1, 0, 0, 740, 2},  {1, 2, 0, 0, 701, 1},   {6, 2, 0, 0, 701, 1},
        {13, 2, 0, 0, 701, 2},  {250, 0, 0, 0, 0, -1},
    };
    Level level(1);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.card * 1000 + c.step * 100 + c.bullets);
        VashelPair p;
        Vashel& v = *p.a;
        v.controlMode = 2;
        v.SetAction(kActionStoryCardPhase);
        GiveCard(v, c.card);
        v.phaseStarted = c.step == 0 ? 0 : 1;
        v.fighterCounters[3] = c.step;
        // The control counts its timer down first.
        v.fighterCounters[2] = static_cast<int16_t>(c.timer + 1);
        v.patternBulletCount = c.bullets;
        v.UpdateCardDrivenControl();
        EXPECT_EQ(v.actionId, c.action);
        if (c.nextStep >= 0) {
            EXPECT_EQ(v.fighterCounters[3], c.nextStep);
        }
        if (c.action == 711) {
            EXPECT_GE(v.fighterCounters[2], 600);
        }
        if (c.card == 5 && c.bullets == 19) {
            EXPECT_GE(v.fighterCounters[2], 60);
            EXPECT_LT(v.fighterCounters[2], 180);
        }
        if (c.action == 701) {
            // The jump heads for the middle of the stage.
            EXPECT_GT(v.scriptJumpSpeedX * v.facing, 0.0f);
        }
    }
}

TEST_F(VashelSample, TheOrbitPhasesAlternateOneAndTwoForSixtyUpdatesEachCooldown) {
    Level level(3);
    VashelPair p;
    Vashel& v = *p.a;
    v.controlMode = 2;
    v.SetAction(740);
    GiveCard(v, 14);
    v.phaseStarted = 1;
    v.fighterCounters[3] = 2;
    std::vector<int16_t> phases;
    int shown = 0;
    for (int i = 0; i < 700; ++i) {
        v.UpdateCardDrivenControl();
        if (v.actionWork1 != 0) ++shown;
        if (v.actionWork1 != 0 && (phases.empty() || shown == 1)) phases.push_back(v.actionWork1);
        if (v.actionWork1 == 0) shown = 0;
    }
    // At level 3 a phase every 300 updates: 0, 300, 600.
    ASSERT_EQ(phases.size(), 3u);
    EXPECT_EQ(phases[0], 1);
    EXPECT_EQ(phases[1], 2);
    EXPECT_EQ(phases[2], 1);
}

// Runs `id` from rest; true when it came back to stand.
bool RunToRest(VashelPair& p, int16_t id, int limit = 3000) {
    Vashel& v = *p.a;
    v.SetAction(id);
    bool left = false;
    for (int i = 0; i < limit; ++i) {
        Step(v);
        Step(*p.b);
        if (!Finite(v)) return false;
        if (v.actionId != id) left = true;
        if (left && v.actionId == 0) return true;
    }
    return false;
}

TEST_F(VashelSample, TheShooterPatternsSendTheirDollsByLevelAndEverythingEnds) {
    struct Case {
        int16_t action;
        int32_t level;
        size_t dolls;  // shooter dolls sent
        bool dive;     // a dive blast comes
    };
    const Case kCases[] = {{710, 0, 1, false},
                           {710, 3, 1, true},
                           {711, 0, 4, false},
                           {711, 3, 10, true},
                           {740, 0, 2, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.action * 10 + c.level);
        Level level(c.level);
        SeedRandom(5);
        VashelPair p;
        Vashel& v = *p.a;
        size_t most = 0, stars = 0, bullets = 0, blasts = 0;
        v.SetAction(c.action);
        bool left = false;
        for (int i = 0; i < 3000 && !(left && v.actionId == 0); ++i) {
            Step(v);
            Step(*p.b);
            ASSERT_TRUE(Finite(v));
            left = left || v.actionId != c.action;
            most = std::max(most, Count(v, c.action == 740 ? 930 : 900, -1));
            stars = std::max(stars, Count(v, 970, -1));
            bullets = std::max(bullets, Count(v, 901, -1));
            blasts = std::max(blasts, Count(v, 902, 2));
        }
        EXPECT_EQ(v.actionId, 0);
        EXPECT_EQ(most, c.dolls);
        if (c.action != 710) {
            EXPECT_GT(stars, 0u);
        }
        for (int i = 0; i < 2000 && !v.objectManager->GetObjectList().empty(); ++i) {
            Step(v);
            bullets = std::max(bullets, Count(v, 901, -1));
            blasts = std::max(blasts, Count(v, 902, 2));
        }
        if (c.action != 740) {
            EXPECT_GT(bullets, 0u);
        }
        EXPECT_EQ(blasts > 0, c.dive);
        if (c.action != 740) {
            EXPECT_TRUE(v.objectManager->GetObjectList().empty());
        }
    }
}

TEST_F(VashelSample, TheBulletRingCountsItsBulletsDashesArmedAndFallsAwayWhenSheIsHit) {
    for (int32_t l : {0, 2}) {
        Level level(l);
        SeedRandom(5);
        VashelPair p;
        Vashel& v = *p.a;
        ASSERT_TRUE(RunToRest(p, 720));
        const int16_t n = l == 0 ? 8 : 15;
        EXPECT_EQ(v.patternBulletCount, n);
        ASSERT_EQ(Count(v, 910, 9), 1u);
        size_t armed = 0;
        for (int i = 0; i < 400; ++i) {
            Step(v);
            armed = std::max(armed, Count(v, 910, 3));
        }
        EXPECT_EQ(armed, static_cast<size_t>(n)) << "every bullet arms for the dash";
        // Hit: the centre ends, each bullet falls away once and lowers the count.
        v.actionId = 60;
        for (int i = 0; i < 300 && !v.objectManager->GetObjectList().empty(); ++i)
            v.objectManager->Update();
        EXPECT_TRUE(v.objectManager->GetObjectList().empty());
        EXPECT_EQ(v.patternBulletCount, 0);
    }
}

TEST_F(VashelSample, TheRingBombsRepeatWithTheGlideAndExplodeByLevel) {
    for (int32_t l : {0, 3}) {
        Level level(l);
        SeedRandom(5);
        VashelPair p;
        Vashel& v = *p.a;
        v.SetAction(730);
        size_t bombs = 0, explosions = 0;
        bool glided = false, again = false;
        for (int i = 0; i < 1200; ++i) {
            Step(v);
            Step(*p.b);
            ASSERT_TRUE(Finite(v));
            bombs = std::max(bombs, Count(v, 920, 0));
            explosions = std::max(explosions, Count(v, 920, 4));
            glided = glided || v.actionId == 731;
            again = again || (glided && v.actionId == 730);
        }
        EXPECT_EQ(bombs, l == 0 ? 14u : 38u) << "three rings, the third empty at level 0";
        EXPECT_GT(explosions, 0u);
        EXPECT_TRUE(glided);
        EXPECT_TRUE(again) << "the glide starts the pattern again";
        EXPECT_GT(v.y, 0.0f) << "the pattern floats";
        // Hit: the bombs still spreading or burning fall away.
        v.actionId = 60;
        for (int i = 0; i < 600 && !v.objectManager->GetObjectList().empty(); ++i)
            v.objectManager->Update();
        EXPECT_TRUE(v.objectManager->GetObjectList().empty());
    }
}

TEST_F(VashelSample, TheOrbitingDollsTakeThePhaseSignalsOnlyInOrbitAndBurstWhenSheIsHit) {
    Level level(0);
    SeedRandom(5);
    VashelPair p;
    Vashel& v = *p.a;
    v.SetAction(740);
    for (int i = 0; i < 400 && Count(v, 930, -1) < 2; ++i) Step(v);
    ASSERT_EQ(Count(v, 930, -1), 2u);
    // Still coming out: a signal now is missed.
    v.actionWork1 = 1;
    Step(v);
    v.actionWork1 = 0;
    EXPECT_EQ(Count(v, 930, 6), 0u);
    for (int i = 0; i < 600 && v.actionId != 0; ++i) Step(v);
    EXPECT_EQ(v.actionId, 0);
    for (int i = 0; i < 400 && Count(v, 930, 5) < 2; ++i) Step(v);
    ASSERT_EQ(Count(v, 930, 5), 2u);
    // Phase 1: the beam attack, back to the orbit when its animation runs out.
    v.actionWork1 = 1;
    Step(v);
    v.actionWork1 = 0;
    EXPECT_EQ(Count(v, 930, 6), 2u);
    size_t beams = 0;
    for (int i = 0; i < 400 && Count(v, 930, 5) < 2; ++i) {
        Step(v);
        beams = std::max(beams, Count(v, 931, 1));
    }
    EXPECT_EQ(beams, 2u);
    ASSERT_EQ(Count(v, 930, 5), 2u);
    // Phase 2: three homing shots each at level 0.
    v.actionWork1 = 2;
    Step(v);
    v.actionWork1 = 0;
    size_t shots = 0;
    for (int i = 0; i < 300; ++i) {
        Step(v);
        shots = std::max(shots, Count(v, 932, -1) - Count(v, 932, 5));
    }
    EXPECT_EQ(shots, 6u);
    // Hit: each doll bursts into twelve harmless pieces; everything ends.
    v.actionId = 60;
    v.objectManager->Update();
    EXPECT_EQ(Count(v, 930, 16), 24u);
    for (int i = 0; i < 600 && !v.objectManager->GetObjectList().empty(); ++i)
        v.objectManager->Update();
    EXPECT_TRUE(v.objectManager->GetObjectList().empty());
}

}  // namespace
