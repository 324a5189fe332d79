// Grobb: the class and its script commands, movement and hit reactions,
// the decision, the normal attacks and the two controls, on the sample
// pattern.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/battle/BattleCamera.h"
#include "tests/fighters/GrobbWorld.h"

namespace {

using grobbtest::Pair;
using grobbtest::SampleWorld;
using grobbtest::Step;

bool StartsInAir(int16_t id) {
    return (id >= 6 && id <= 9) || (id >= 202 && id <= 203) || id == 214 || id == 217 ||
           id == 225 || id == 226 || (id >= 306 && id <= 309) || id == 404 || id == 406 ||
           id == 409 || id == 414 || id == 415 || id == 416 || id == 502 || id == 503 ||
           id == 507 || id == 508 || id == 512 || id == 513 || id == 522 || id == 523 ||
           id == 562 || id == 567 || id == 651 || id == 657 || (id >= 50 && id <= 88) || id == 149;
}

// Every built action reaches a resting action with finite numbers, and the
// objects it made leave the pool; facing -1 mirrors +1.
TEST(GrobbActions, EveryBuiltActionComesToRestAndItsObjectsEnd) {
    std::vector<int16_t> actions = {
        0,   1,   2,   3,   6,   7,   8,   9,   10,  50,  60,  70,  88,  149, 199, 200, 201, 202,
        203, 204, 208, 209, 210, 211, 212, 214, 215, 217, 220, 221, 222, 223, 224, 225, 226, 300,
        301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 320, 321, 322, 330, 400, 401, 402, 404,
        406, 408, 409, 410, 411, 412, 414, 415, 416, 418, 520, 521, 522, 523, 562, 565, 566, 567};
    // The spell cards whose objects end by themselves, and the story's
    // bouncing shots.
    actions.insert(actions.end(), {600, 601, 602, 603, 604, 605, 606, 607, 608, 651, 657, 740});
    for (int16_t id : actions) {
        float endX[2] = {};
        for (int side = 0; side < 2; ++side) {
            SampleWorld world;
            Pair p;
            Grobb& g = *p.a;
            g.facing = side == 0 ? 1 : -1;
            g.x = 640.0f;
            g.spirit = 1000;
            p.b->x = g.x + 300.0f * g.facing;
            if (StartsInAir(id)) g.y = 200.0f;
            g.SetAction(id);
            int t = 0;
            for (; t < 3000; ++t) {
                Step(g);
                ASSERT_TRUE(std::isfinite(g.x) && std::isfinite(g.y) && std::isfinite(g.speedX))
                    << id;
                const bool rest = g.actionId == 0 || g.actionId == 2 || g.actionId == 700;
                if (rest && g.y <= 0.0f) break;
            }
            EXPECT_LT(t, 3000) << "action " << id << " rests in " << g.actionId;
            endX[side] = g.x - 640.0f;
            for (t = 0; t < 2000 && !g.objectManager->GetObjectList().empty(); ++t) Step(g);
            EXPECT_TRUE(g.objectManager->GetObjectList().empty()) << "objects of " << id;
        }
        EXPECT_NEAR(endX[0], -endX[1], 0.01f) << "action " << id;
    }
}

}  // namespace

namespace {

using sampleworld::DamageRecorder;
using sampleworld::Objects;

void Front(Grobb& g, uint16_t card) {
    g.hand.clear();
    g.hand.push_back(HandCard{card, 0, {}});
    g.handCount = 1;
}

TEST(GrobbClass, ScriptCommandsPlaceTheBossAndAnswerTheirQueries) {
    SampleWorld world;
    Pair p;
    Grobb& g = *p.a;
    // Unknown ids change nothing and answer true.
    for (int32_t command : {10, 52, 107, 999}) {
        g.x = 321.0f;
        EXPECT_TRUE(g.RunCharacterScriptCommand(command)) << command;
        EXPECT_EQ(g.x, 321.0f) << command;
        EXPECT_EQ(g.actionId, 0) << command;
    }
    // The queries: 7 waits for the stand, 102/106/111/121/401 for the pose.
    g.SetAction(kActionStoryCardPhase);
    EXPECT_TRUE(g.RunCharacterScriptCommand(7));
    for (int32_t command : {102, 106, 111, 121, 401})
        EXPECT_FALSE(g.RunCharacterScriptCommand(command)) << command;
    g.SetAction(0);
    EXPECT_FALSE(g.RunCharacterScriptCommand(7));
    EXPECT_TRUE(g.RunCharacterScriptCommand(401));
    // 105: 250 in front of the opponent, high above, facing it.
    p.b->x = 700.0f;
    p.b->facing = -1;
    EXPECT_FALSE(g.RunCharacterScriptCommand(105));
    EXPECT_EQ(g.x, 450.0f);
    EXPECT_EQ(g.y, 960.0f);
    EXPECT_EQ(g.facing, 1);
    EXPECT_EQ(g.actionId, 795);
    // 50 and 101 place first and then start the drop; 400 starts, then falls.
    EXPECT_FALSE(g.RunCharacterScriptCommand(101));
    EXPECT_EQ(g.actionId, 798);
    EXPECT_EQ(g.x, 800.0f);
    EXPECT_EQ(g.gravity, 0.1f);
    EXPECT_FALSE(g.RunCharacterScriptCommand(400));
    EXPECT_EQ(g.actionId, 780);
    EXPECT_EQ(g.speedY, -15.0f);
    g.shadowOffset = 3.0f;
    g.ResetForRound();
    EXPECT_EQ(g.shadowOffset, -6.0f);
}

// In a story battle the boss cannot guard, takes a quarter of the damage
// outside its phase cards and a phase card's share inside; the final
// phase's cards open it wider on heavy frames and set no break window.
TEST(GrobbPhase, PhaseCardsSetTheBossesDamageAndTheFinalPhaseNeverPauses) {
    SampleWorld world;
    Pair p;
    Grobb& g = *p.a;
    g.controlMode = kControlStoryCards;
    ASSERT_NE(g.attackFrame, nullptr);
    struct Case {
        int card;
        int16_t heavy;
        float defence, weight;
        int16_t display;
    };
    const Case cases[] = {{-1, 0, 0.25f, 2.0f, 0}, {300, 0, 0.25f, 2.0f, 0}, {0, 0, 0.1f, 5.0f, 1},
                          {5, 1, 0.1f, 10.0f, 3},  {9, 2, 0.1f, 10.0f, 3},   {13, 0, 0.1f, 2.5f, 1},
                          {17, 1, 0.2f, 2.5f, 3},  {19, 2, 0.3f, 2.5f, 3}};
    for (const Case& c : cases) {
        g.hand.clear();
        g.handCount = 0;
        if (c.card >= 0) Front(g, static_cast<uint16_t>(c.card));
        g.attackFrame->extraValues[2] = c.heavy;
        g.hitStop = 1;  // the preamble only
        g.Update();
        EXPECT_EQ(g.guardLock, 2) << c.card;
        EXPECT_EQ(g.defenceFactor, c.defence) << c.card;
        EXPECT_EQ(g.damageTallyFactor, c.weight) << c.card;
        EXPECT_EQ(g.emblemState, c.display) << c.card;
    }
    g.attackFrame->extraValues[2] = 0;
    for (uint16_t card : {uint16_t{3}, uint16_t{16}}) {
        Front(g, card);
        g.gaugeMode = 1;
        g.gaugeValue = 0;
        g.damageTally = g.maxHealth;
        g.hitStop = 1;
        g.Update();
        EXPECT_EQ(g.actionId, 149) << card;
        EXPECT_EQ(g.gaugeMode, 2) << card;
        EXPECT_EQ(g.gaugeValue, card < 16 ? 299 : 0) << card;
    }
}

// A knocked-back boss keeps drifting backward; a broken phase falls slowly
// and lands in a ring of fifteen debris pieces, bouncing.
TEST(GrobbReactions, KnockBacksDriftBackAndHeavyLandingsRingWithDebris) {
    SampleWorld world;
    Pair p;
    Grobb& g = *p.a;
    g.y = 100.0f;
    g.SetAction(55);
    for (int t = 0; t < 400 && g.actionId == 55; ++t) {
        const float before = g.x;
        Step(g);
        if (g.actionId != 55) break;
        EXPECT_LE(g.speedX, -1.0f);
        EXPECT_LT(g.x, before);
    }
    Pair q;
    Grobb& h = *q.a;
    h.y = 100.0f;
    h.SetAction(149);
    h.speedY = 2.0f;
    h.gravity = 0.4f;
    for (int t = 0; t < 400 && h.actionId == 149; ++t) Step(h);
    EXPECT_EQ(h.actionId, 96);
    EXPECT_EQ(h.y, 0.0f);
    EXPECT_EQ(Objects(h, 971).size(), 15u);
}

TEST(GrobbDecision, ButtonsNeedAnOrbExceptTheDashAttacksAndChainAfterContact) {
    SampleWorld world;
    Pair p;
    Grobb& g = *p.a;
    // The sample's attack frames take no new action; these frames do.
    auto open = [&] { g.attackFrame->frameFlags |= CharacterEx::kFrameAcceptsActions; };
    auto press = [&](int button, int16_t from, int16_t spirit, int stickX = 0) {
        g.SetAction(from);
        open();
        g.spirit = spirit;
        g.stickX = stickX;
        for (int32_t& b : g.buttons) b = 0;
        for (int32_t& b : g.releasedButtons) b = 0;
        g.buttons[button] = 2;
        g.DecideAction();
        g.buttons[button] = 0;
        return g.actionId;
    };
    EXPECT_EQ(press(1, 0, 100), 0) << "B without an orb";
    EXPECT_EQ(press(2, 0, 100), 0) << "C without an orb";
    EXPECT_EQ(press(1, 0, 400), 400);
    EXPECT_EQ(press(2, 0, 400), 410);
    EXPECT_EQ(press(1, 200, 0, 1), 408) << "the dash attacks need no orb";
    EXPECT_EQ(press(2, 200, 0, 1), 418);
    // A running attack that has not connected takes no A; after contact A
    // walks the chain.
    g.SetAction(300);
    g.contactState = 0;
    EXPECT_EQ(press(0, 300, 0), 300);
    g.SetAction(300);
    open();
    g.contactState = 1;
    g.buttons[0] = 2;
    g.DecideAction();
    EXPECT_EQ(g.actionId, 320);
    open();
    g.contactState = 1;
    g.DecideAction();
    EXPECT_EQ(g.actionId, 321);
}

TEST(GrobbDecision, CardsStartOnlyTheirOwnActions) {
    struct Case {
        uint16_t card;
        bool air;
        int stickX;
        int16_t action;
    };
    const Case cases[] = {{100, false, 0, 500}, {105, false, 0, 525}, {108, false, 0, 510},
                          {100, true, 0, 502},  {102, true, 0, 0},    {105, true, 0, 0},
                          {103, true, 0, 0},    {200, false, 0, 600}, {200, false, 1, 0},
                          {201, true, 0, 651},  {207, true, 0, 657},  {203, true, 0, 0}};
    for (const Case& c : cases) {
        SampleWorld w;
        Pair q;
        Grobb& f = *q.a;
        Front(f, c.card);
        f.handCapacity = 5;
        f.cardGauge = 10000;
        f.spirit = 1000;
        f.stickX = c.stickX;
        if (c.air) {
            f.y = 200.0f;
            f.SetAction(9);
        }
        f.buttons[5] = 1;
        f.DecideAction();
        const int16_t expected = c.action != 0 ? c.action : (c.air ? int16_t{9} : int16_t{0});
        EXPECT_EQ(f.actionId, expected) << c.card << (c.air ? " air" : "");
    }
}

TEST(GrobbDecision, TheWaveCommandNeedsItsFirstVersionAlone) {
    SampleWorld world;
    for (int third = 0; third < 2; ++third) {
        Pair p;
        Grobb& g = *p.a;
        g.spirit = 1000;
        g.bonusTable[9] = static_cast<int8_t>(third);
        g.specialCommandBits = 0x2;
        g.DecideAction();
        EXPECT_EQ(g.actionId, third ? 0 : 520) << third;
    }
}

TEST(GrobbControl, TheComputerOnlyRecoversAndTheCardsRunTheirPatterns) {
    SampleWorld world;
    Pair p;
    Grobb& g = *p.a;
    SeedRandom(7);
    int presses = 0;
    for (int i = 0; i < 2000; ++i) {
        g.SetAction(i % 2 ? 0 : 60);
        g.UpdateComputerControl();
        EXPECT_EQ(g.commandBits | g.specialCommandBits, 0u);
        if (g.actionId == 0) {
            EXPECT_EQ(g.buttons[0], 0);
        }
        presses += g.buttons[0];
    }
    EXPECT_NEAR(presses, 110, 40) << "about 11 presses in 100 hit reactions";

    g.controlMode = kControlStoryCards;
    g.hand.clear();
    g.handCount = 0;
    g.SetAction(kActionStoryCardPhase);
    g.UpdateCardDrivenControl();
    EXPECT_EQ(g.actionId, kActionStoryCardPhase) << "an empty hand starts nothing";
    Front(g, 100);
    g.UpdateCardDrivenControl();
    EXPECT_EQ(g.actionId, kActionStoryCardPhase) << "cards 20..247 start nothing";
    struct Case {
        uint16_t card;
        int16_t opening, attack;
    };
    for (const Case& c : {Case{0, 770, 710}, Case{4, 770, 720}, Case{16, 771, 750}}) {
        g.PlanStep() = 0;
        Front(g, c.card);
        g.SetAction(kActionStoryCardPhase);
        g.UpdateCardDrivenControl();
        EXPECT_EQ(g.actionId, c.opening) << c.card;
        g.SetAction(kActionStand);
        g.UpdateCardDrivenControl();
        EXPECT_EQ(g.actionId, c.attack) << c.card;
    }
    // Card 8: beyond 400 always the charge, at 400 a draw between the two.
    Front(g, 8);
    for (float gap : {401.0f, 400.0f}) {
        std::vector<int16_t> seen;
        for (uint32_t seed = 1; seed <= 30; ++seed) {
            SeedRandom(seed);
            g.PlanStep() = 1;
            g.x = 400.0f;
            p.b->x = 400.0f + gap;
            g.SetAction(kActionStand);
            g.UpdateCardDrivenControl();
            seen.push_back(g.actionId);
        }
        const bool both = std::count(seen.begin(), seen.end(), 731) > 0 &&
                          std::count(seen.begin(), seen.end(), 730) > 0;
        EXPECT_EQ(both, gap == 400.0f) << gap;
    }
    // Card 12's hop waits for a living opponent.
    Front(g, 12);
    g.PlanStep() = 2;
    p.b->health = 0;
    g.SetAction(kActionStand);
    g.UpdateCardDrivenControl();
    EXPECT_EQ(g.actionId, kActionStand);
    p.b->health = 100;
    g.UpdateCardDrivenControl();
    EXPECT_EQ(g.actionId, kActionJump);
    EXPECT_EQ(g.PlanStep(), 1);
}

TEST(GrobbNormals, VolleysAimWithinTwentyDegreesAndFireTheirCount) {
    SampleWorld world;
    for (int charged = 0; charged < 2; ++charged) {
        Pair p;
        Grobb& g = *p.a;
        g.spirit = 1000;
        p.b->y = 600.0f;  // straight above: the aim is clamped
        p.b->x = 420.0f;
        g.SetAction(400);
        if (charged) g.buttons[1] = 5;
        int bullets = 0, extra = 0;
        for (int t = 0; t < 300 && g.actionId == 400; ++t) {
            if (charged) ++g.buttons[1];
            const int16_t volleys = g.actionWork2;
            Step(g);
            if (g.actionWork2 == volleys) continue;
            // The volley just fired: five bullets and the extra one.
            for (CharacterObject* o : Objects(g, 800)) {
                if (o->actionTicks > 1) continue;
                const float kind = o->ParameterFloat(2);
                if (kind >= 16.0f)
                    ++extra;
                else if (kind < 4.0f)
                    ++bullets;
            }
        }
        EXPECT_EQ(bullets, charged ? 20 : 15) << charged;
        EXPECT_EQ(extra, charged ? 4 : 3) << charged;
        EXPECT_EQ(g.actionWork3, -20) << "the aim straight up is clamped";
    }
}

TEST(GrobbSpecials, FanBoltsBySkillLevelAndTheBeamsHold) {
    SampleWorld world;
    for (auto [level, bolts] : {std::pair{0, 4}, {2, 5}, {4, 6}}) {
        Pair p;
        Grobb& g = *p.a;
        g.skillLevels[0] = static_cast<int8_t>(level);
        g.spirit = 1000;
        // The splitting bolts fly until they leave the camera's view.
        g_battleCamera.visibleLeft = 0.0f;
        g_battleCamera.visibleRight = 1280.0f;
        g_battleCamera.visibleTop = 960.0f;
        g.SetAction(500);
        for (int t = 0; t < 40 && Objects(g, 810).empty(); ++t) Step(g);
        EXPECT_EQ(Objects(g, 810, 12).size(), static_cast<size_t>(bolts)) << level;
    }
    for (int held = 0; held < 2; ++held) {
        Pair p;
        Grobb& g = *p.a;
        g.spirit = 1000;
        g.SetAction(545);
        int ticks = -1;
        for (int t = 0; t < 400 && g.actionId == 545; ++t) {
            g.buttons[1] = held ? t + 1 : 0;
            const bool before = g.sequenceIndex == 1;
            Step(g);
            if (before && g.sequenceIndex != 1 && ticks < 0) ticks = t;
        }
        ASSERT_GE(ticks, 0);
        EXPECT_GT(ticks, held ? 50 : 20) << held;
    }
}

// The final phase: the declaration sets the 60-second timer and its
// countdown object; under 11 seconds the hop hands over to 756, which
// deals its finishing blow once the timer has run out.
TEST(GrobbFinal, TheTimerRunsOutIntoTheFinishingBlow) {
    SampleWorld world;
    Pair p;
    Grobb& g = *p.a;
    g.controlMode = kControlStoryCards;
    Front(g, 16);
    g.SetAction(771);
    for (int t = 0; t < 400 && g.actionId == 771; ++t) Step(g);
    EXPECT_EQ(g.displayCounter, 60);
    EXPECT_EQ(g.phaseTimerShown, 1);
    ASSERT_EQ(Objects(g, 949).size(), 1u);
    for (int t = 0; t < 60 * 50 + 1; ++t) g.objectManager->Update();
    EXPECT_EQ(g.displayCounter, 10);
    EXPECT_TRUE(Objects(g, kObjectCounter, 6).empty()) << "no digit at 10";
    g.objectManager->Update();
    g.phaseSecondTicks = 1;
    g.objectManager->Update();
    EXPECT_EQ(g.displayCounter, 9);

    DamageRecorder damage;
    g.SetAction(750);
    for (int t = 0; t < 3000 && g.actionId != 756; ++t) Step(g);
    ASSERT_EQ(g.actionId, 756);
    for (int t = 0; t < 60 * 12 && damage.calls() == 0; ++t) Step(g);
    EXPECT_EQ(damage.damage(), 40000);
    EXPECT_LT(g.displayCounter, 1);
    EXPECT_EQ(p.b->actionId, 77);
    EXPECT_EQ(g.phaseTimerShown, 0);
}

}  // namespace

namespace {

// A creation parameter naming a sequence the pattern lacks: the object only
// plays what it landed on, and makes no glow children (which would land on
// a shot again and make their own).
// The rock burst's sparks: every sequence it sheds them in plays.
TEST(GrobbObjects, TheRockBurstsSparksLive) {
    SampleWorld world;
    Pair p;
    Grobb& g = *p.a;
    for (float sequence : {1.0f, 2.0f, 3.0f, 4.0f}) {
        g.objectManager->Clear();
        CharacterObject* spark =
            g.SpawnObjectWith(826, 500.0f, 100.0f, 1, 1, {0.0f, 1.0f, sequence}, 3);
        ASSERT_NE(spark, nullptr) << sequence;
        EXPECT_EQ(spark->sequenceIndex, static_cast<int16_t>(sequence));
        EXPECT_EQ(g.objectManager->GetObjectList().size(), 1u) << sequence;
    }
    g.objectManager->Clear();
}

TEST(GrobbObjects, ASequenceThePatternLacksOnlyPlays) {
    SampleWorld world;
    Pair p;
    Grobb& g = *p.a;
    for (float sequence : {26.0f, 99.5f, -3.0f, std::nanf("")}) {
        g.objectManager->Clear();
        g.SpawnObjectWith(800, 500.0f, 100.0f, 1, 1, {0.0f, 1.0f, sequence}, 3);
        EXPECT_EQ(g.objectManager->GetObjectList().size(),
                  sequence < 0.0f || std::isnan(sequence) ? 2u : 1u)
            << sequence;
    }
    g.objectManager->Clear();
}

}  // namespace

namespace {

// The drain takes 6 health a frame but never the last one, and makes its
// satellites while it drains.
TEST(GrobbObjects, TheDrainNeverTakesTheLastHealth) {
    SampleWorld world;
    Pair p;
    Grobb& g = *p.a;
    p.b->health = 40;
    CharacterObject* drain = g.SpawnObjectWith(852, p.b->x, 100.0f, 1, 1, {0.0f, 0.0f, 4.0f}, 3);
    ASSERT_NE(drain, nullptr);
    ASSERT_EQ(drain->sequenceIndex, 4);
    for (int t = 0; t < 3; ++t) g.objectManager->Update();
    EXPECT_FALSE(Objects(g, 852, 3).empty());
    for (int t = 0; t < 60; ++t) g.objectManager->Update();
    EXPECT_EQ(p.b->health, 1);
}

}  // namespace

namespace {

// The cluster's splitter placed at the stage's side: its bombs leave the
// bounds there, stop and count themselves, so the splitter and all of them
// end; each of the cluster's objects and the steered core count one tick a
// frame.
TEST(GrobbObjects, TheClusterEndsAtTheStagesSideAndItsObjectsTickOnceAFrame) {
    SampleWorld world;
    Pair p;
    Grobb& g = *p.a;
    struct Place {
        float x, y;
        int8_t facing;
    };
    for (const Place& at :
         {Place{1286.0f, 365.0f, 1}, Place{-6.0f, 365.0f, -1}, Place{640.0f, 1000.0f, 1}}) {
        g.objectManager->Clear();
        g.SpawnObjectWith(811, at.x, at.y, at.facing, 1, {-60.0f, 0.0f, 14.0f}, 3);
        for (int t = 0; t < 5; ++t) g.objectManager->Update();
        for (CharacterObject* o : g.objectManager->GetObjectList()) {
            if (o->actionId == 811 && o->sequenceIndex != 13) {
                EXPECT_LE(o->actionTicks, 5) << at.x << " sequence " << o->sequenceIndex;
            }
        }
        int t = 0;
        for (; t < 1000 && !g.objectManager->GetObjectList().empty(); ++t)
            g.objectManager->Update();
        EXPECT_LT(t, 1000) << at.x << ", " << at.y;
    }
    g.objectManager->Clear();
    g.SetAction(545);
    ASSERT_NE(g.SpawnObjectWith(821, 640.0f, 200.0f, 1, 1, {0.0f, 0.0f, 0.0f}, 3), nullptr);
    for (int t = 0; t < 5; ++t) g.objectManager->Update();
    const auto cores = sampleworld::Objects(g, 821, 0);
    ASSERT_EQ(cores.size(), 1u);
    EXPECT_LE(cores.front()->actionTicks, 5);
    g.objectManager->Clear();
}

}  // namespace
