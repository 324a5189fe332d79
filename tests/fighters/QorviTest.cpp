// Qorvi's rules. The decision, the counter-hit state, the story control and
// the script commands run on the synthetic test pattern (BexlaWorld.h: every
// id 10 sequences of 10 one-tick frames); the invariants over every action
// and object id run on Qorvi's own sample pattern, whose sequences and holds
// are the ones the rules step through.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/CharacterObject.h"
#include "fighters/qorvi/Qorvi.h"
#include "tests/fighters/BexlaWorld.h"
#include "tests/fighters/SampleWorld.h"
#include "tools/SampleQorvi.h"

namespace {

std::unique_ptr<Qorvi> MakeQorvi(uint8_t side, uint8_t controlMode = 1) {
    return sampleworld::Make<Qorvi>(CreateQorvi, side, controlMode);
}

struct QorviPair {
    std::unique_ptr<Qorvi> a;
    std::unique_ptr<Qorvi> b;
    explicit QorviPair(uint8_t controlMode = 1) : a(MakeQorvi(0, controlMode)), b(MakeQorvi(1)) {
        a->SetOpponent(b.get());
        b->SetOpponent(a.get());
        a->x = 400.0f;
        b->x = 800.0f;
        a->facing = 1;
        b->facing = -1;
    }
};

void Step(Qorvi& f) {
    f.Update();
    f.ApplyMovement();
    f.SettleStatus();
    f.CountDownTimers();
    f.objectManager->Update();
}

std::vector<CharacterObject*> Objects(Qorvi& f, int16_t id, int16_t sequence = -1) {
    std::vector<CharacterObject*> out;
    for (CharacterObject* o : f.objectManager->GetObjectList())
        if (o->actionId == id && (sequence < 0 || o->sequenceIndex == sequence)) out.push_back(o);
    return out;
}

void GiveCard(Qorvi& q, uint16_t id) {
    q.hand.clear();
    q.hand.push_back(HandCard{id, 1, {}});
    q.handCount = 1;
    q.handCapacity = 5;
}

// ---- Class -----------------------------------------------------------------------

TEST(QorviClass, RoundResetClearsTheCounterStateAndMirrorMatchesKeepTwoPools) {
    bexlatest::World world;
    QorviPair p;
    p.a->counterHitTimer = 300;
    p.a->shadowOffset = 0.0f;
    p.a->ResetForRound();
    EXPECT_EQ(p.a->counterHitTimer, 0);
    EXPECT_FLOAT_EQ(p.a->shadowOffset, -6.0f);
    EXPECT_NE(p.a->objectManager, p.b->objectManager);
    p.a->SpawnObject(998, 0.0f, 0.0f, 1, 1, nullptr, 0);
    EXPECT_EQ(p.a->objectManager->GetObjectList().size(), 1u);
    EXPECT_TRUE(p.b->objectManager->GetObjectList().empty());
}

// ---- Input decision ------------------------------------------------------------------

struct DecisionCase {
    const char* name;
    void (*setup)(Qorvi& q);
    int16_t expected;
};

TEST(QorviDecision, StartsTheRowTheInputsSelect) {
    // Every case starts standing (action 0) with full spirit, the opponent
    // 400 away, no buttons held.
    const DecisionCase kCases[] = {
        {"button 1 on its first frame starts nothing", [](Qorvi& q) { q.buttons[0] = 1; }, 0},
        {"button 1 held two frames, opponent 400 away: far", [](Qorvi& q) { q.buttons[0] = 2; },
         301},
        {"opponent exactly 110 away: near",
         [](Qorvi& q) {
             q.buttons[0] = 2;
             q.target->x = q.x + 110.0f;
         },
         300},
        {"button 1 released within two frames counts", [](Qorvi& q) { q.releasedButtons[0] = 2; },
         301},
        {"down and forward",
         [](Qorvi& q) {
             q.buttons[0] = 2;
             q.stickY = 1;
             q.stickX = 1;
         },
         304},
        {"back, not up",
         [](Qorvi& q) {
             q.buttons[0] = 2;
             q.stickX = -1;
         },
         330},
        {"chain from 300 after contact",
         [](Qorvi& q) {
             q.SetAction(300);
             q.contactState = 6;
             q.buttons[0] = 2;
         },
         320},
        // The chain rows follow the rows of 303, 302 and 330: a neutral stick
        // reaches them.
        {"chain from 321, neutral",
         [](Qorvi& q) {
             q.SetAction(321);
             q.contactState = 6;
             q.buttons[0] = 2;
         },
         322},
        {"button 2 without an orb starts nothing",
         [](Qorvi& q) {
             q.spirit = 199;
             q.buttons[1] = 2;
         },
         0},
        {"button 2 out of a forward dash needs no orb",
         [](Qorvi& q) {
             q.SetAction(200);
             q.spirit = 0;
             q.stickX = 1;
             q.buttons[1] = 2;
         },
         408},
        {"button 3 forward: the homing orb",
         [](Qorvi& q) {
             q.stickX = 1;
             q.buttons[2] = 2;
         },
         411},
        {"623 with button 2: first version", [](Qorvi& q) { q.specialCommandBits = 0x200; }, 520},
        {"623 with button 2 and card 105 learned",
         [](Qorvi& q) {
             q.specialCommandBits = 0x200;
             q.bonusTable[5] = 1;
         },
         525},
        {"2N2 with button 3 and card 110 learned",
         [](Qorvi& q) {
             q.specialCommandBits = 0x40000000;
             q.bonusTable[10] = 2;
         },
         551},
        {"card lock: no special, the normal starts",
         [](Qorvi& q) {
             q.cardSealTimer = 5;
             q.specialCommandBits = 0x200;
             q.buttons[0] = 2;
         },
         301},
        {"spell card 210 starts nothing; the normal follows",
         [](Qorvi& q) {
             GiveCard(q, 210);
             q.buttons[5] = 1;
             q.buttons[0] = 2;
         },
         301},
        {"spell card 211 starts 611",
         [](Qorvi& q) {
             GiveCard(q, 211);
             q.buttons[5] = 1;
         },
         611},
        {"skill card 109 on the ground",
         [](Qorvi& q) {
             GiveCard(q, 109);
             q.buttons[5] = 2;
         },
         530},
    };
    const bexlatest::SharedPatterns shared;
    for (const DecisionCase& c : kCases) {
        bexlatest::World world;
        QorviPair p;
        Qorvi& q = *p.a;
        q.spirit = 1000;
        c.setup(q);
        q.DecideAction();
        EXPECT_EQ(q.actionId, c.expected) << c.name;
    }
}

TEST(QorviDecision, AirCardsNeedTheirLevelAndASkillChainWaivesTheLevelOnce) {
    bexlatest::World world;
    {
        QorviPair p;
        Qorvi& q = *p.a;
        q.y = 200.0f;
        q.SetAction(9);
        GiveCard(q, 108);
        q.buttons[5] = 1;
        q.DecideAction();
        EXPECT_EQ(q.actionId, 9) << "card 108 in the air before it was ever used";
        q.bonusTable[8] = 1;
        q.DecideAction();
        EXPECT_EQ(q.actionId, 512);
    }
    {
        QorviPair p;
        Qorvi& q = *p.a;
        q.y = 200.0f;
        q.SetAction(9);
        GiveCard(q, 111);
        q.buttons[5] = 1;
        q.DecideAction();
        EXPECT_EQ(q.actionId, 572) << "card 111 is usable in the air at once";
    }
    // A skill-0 special running, skill 1 unused: 623 starts even though the
    // pattern's level forbids it; once skill 1 was used, the level rules.
    QorviPair p;
    Qorvi& q = *p.a;
    q.spirit = 1000;
    q.SetAction(500);
    q.contactState = 6;
    q.specialPermissions[0] = 1;
    q.currentSequence->cancelLevel = 100;
    q.specialCommandBits = 0x200;
    q.DecideAction();
    EXPECT_EQ(q.actionId, 520);
    EXPECT_EQ(q.specialPermissions[1], 1);
    q.SetAction(500);
    q.contactState = 6;
    q.currentSequence->cancelLevel = 100;
    q.DecideAction();
    EXPECT_EQ(q.actionId, 500);
    q.currentSequence->cancelLevel = 0;
}

// ---- Held attacks and spell openings ------------------------------------------------

TEST(QorviHeld, AHeldButtonTakesTheFollowUpAReleasedOneReturnsToStand) {
    bexlatest::World world;
    // One-tick frames: frame 5 of sequence 0 is the sixth update.
    for (const bool held : {true, false}) {
        QorviPair p;
        Qorvi& q = *p.a;
        q.SetAction(302);
        for (int i = 0; i < 8; ++i) {
            q.buttons[0] = held ? 10 + i : 0;
            Step(q);
        }
        if (held) {
            EXPECT_EQ(q.actionId, 302);
            EXPECT_EQ(q.sequenceIndex, 1) << "the hold frame moved on to the follow-up";
        } else {
            for (int i = 0; i < 4; ++i) Step(q);
            EXPECT_EQ(q.actionId, 0) << "sequence 1 reached by the animation ends it";
        }
    }
    // 418 from a standstill keeps no speed; out of a dash it slides at 15.
    for (const bool dash : {false, true}) {
        QorviPair p;
        Qorvi& q = *p.a;
        q.keepMomentum = dash ? 1 : 0;
        q.SetAction(418);
        EXPECT_FLOAT_EQ(q.speedX, dash ? 15.0f : 0.0f);
    }
}

TEST(QorviSpell, TheOpeningPaysTheCardAndStopsTheOpponentOnce) {
    bexlatest::World world;
    QorviPair p;
    Qorvi& q = *p.a;
    GiveCard(q, 204);
    q.SetAction(604);
    int openings = 0;
    for (int i = 0; i < 30; ++i) {
        q.pendingTimeStop = 0;
        q.Update();
        if (q.pendingTimeStop == 40) ++openings;
        q.ApplyMovement();
        q.objectManager->Update();
    }
    EXPECT_EQ(openings, 1);
    EXPECT_TRUE(q.hand.empty()) << "the front card was used";
    EXPECT_EQ(world.recorder.systemSounds.front(), 23u);
    EXPECT_EQ(Objects(q, 854).size(), 2u);
}

// ---- Counter-hit state -------------------------------------------------------------

TEST(QorviCounterHit, StanceGrantsOneChargeLostOnContactAndSpellChargesLastUntilHit) {
    bexlatest::World world;
    QorviPair p;
    Qorvi& q = *p.a;
    q.bonusTable[9] = q.skillLevels[9] = 2;
    q.SetAction(530);
    for (int i = 0; i < 10 && q.counterHitCharges == 0; ++i) Step(q);
    ASSERT_EQ(q.counterHitCharges, 1);
    EXPECT_EQ(q.counterHitTimer, (2 + 4) * 60);
    EXPECT_EQ(Objects(q, 817).size(), 3u) << "aura behind, in front and the first ring";
    EXPECT_EQ(q.colorMode, kColorModePlain) << "the flash starts with the next update";
    q.SetAction(0);
    q.contactState = 6;
    Step(q);
    EXPECT_EQ(q.counterHitCharges, 0) << "an attack that made contact spends the single charge";
    EXPECT_EQ(q.counterHitTimer, 0);

    q.SetAction(611);
    for (int i = 0; i < 40 && q.counterHitCharges == 0; ++i) Step(q);
    ASSERT_EQ(q.counterHitCharges, 256);
    EXPECT_EQ(q.counterHitTimer, 480);
    q.contactState = 6;
    Step(q);
    EXPECT_EQ(q.counterHitCharges, 256) << "many charges survive a contact";
    EXPECT_EQ(q.colorMode, kColorModeSolid);
    q.SetAction(60);
    Step(q);
    EXPECT_EQ(q.counterHitCharges, 0) << "a hit ends the state";
    EXPECT_EQ(q.counterHitTimer, 0);
    EXPECT_EQ(q.colorMode, kColorModePlain);
}

// ---- Objects with their own rules ----------------------------------------------------

TEST(QorviObjects, OrbitingPelletsHitOnlyAtTheEndsAndSwitchLayers) {
    bexlatest::World world;
    QorviPair p;
    Qorvi& q = *p.a;
    q.SetAction(608);
    auto spawn = [&](float angle) {
        const int32_t v[3] = {FloatParameter(angle), FloatParameter(100.0f), FloatParameter(0.0f)};
        return q.SpawnObject(858, 400.0f, 100.0f, 1, 1, v, 3);
    };
    CharacterObject* end = spawn(-1.0f);    // reaches 0 degrees: the right end
    CharacterObject* side = spawn(44.0f);   // 45 degrees: in the middle
    CharacterObject* back = spawn(179.0f);  // 180: the left end
    q.objectManager->Update();
    EXPECT_EQ(end->remainingHits, 1);
    EXPECT_EQ(side->remainingHits, 0);
    EXPECT_EQ(back->remainingHits, 1);
    EXPECT_EQ(side->layer, 1) << "sin(-45) < 0: in front";
    CharacterObject* behind = spawn(-91.0f);
    q.objectManager->Update();
    EXPECT_EQ(behind->layer, -1);
}

TEST(QorviObjects, SmokePuffMovesTwicePerFrame) {
    bexlatest::World world;
    QorviPair p;
    Qorvi& q = *p.a;
    const int32_t v[3] = {FloatParameter(0.0f), FloatParameter(4.0f), FloatParameter(2.0f)};
    CharacterObject* puff = q.SpawnObject(848, 100.0f, 50.0f, 1, 1, v, 3);
    q.objectManager->Update();
    // Speed 4 at angle 0: two steps of 4 across; p1 then drops to 3.5.
    EXPECT_FLOAT_EQ(puff->x, 108.0f);
    EXPECT_FLOAT_EQ(puff->y, 50.0f);
    EXPECT_FLOAT_EQ(puff->ParameterFloat(1), 3.5f);
}

// ---- Story control and script commands -------------------------------------------

TEST(QorviStory, TheCardDrivenControlOpensThePhaseThenPicksAttacks) {
    bexlatest::World world;
    {
        QorviPair p(2);
        Qorvi& q = *p.a;
        const int16_t before = q.actionId;
        q.UpdateCardDrivenControl();
        EXPECT_EQ(q.actionId, before) << "without a hand the control only clears the input";
        GiveCard(q, 0);
        q.UpdateCardDrivenControl();
        EXPECT_EQ(q.actionId, 770);
        EXPECT_EQ(q.fighterCounters[0], 1);
        for (int i = 0; i < 200 && q.actionId == 770; ++i) Step(q);
        EXPECT_EQ(q.actionId, kActionStoryCardPhase);
        EXPECT_EQ(q.IntroFlag(), 1);
        EXPECT_EQ(q.gaugeMode, 1) << "the phase runs";
        std::set<int16_t> started;
        for (int i = 0; i < 400; ++i) {
            q.UpdateCardDrivenControl();
            started.insert(q.actionId);
            q.SetAction(kActionStoryCardPhase);
        }
        for (int16_t a : started)
            EXPECT_TRUE(a == 707 || a == 708 || a == 710 || a == 711 || a == 712 || a == 700)
                << "action " << a;
        EXPECT_TRUE(started.count(710) && started.count(711) && started.count(712));
    }
    {
        QorviPair p(2);
        Qorvi& q = *p.a;
        GiveCard(q, 5);
        q.IntroFlag() = 1;
        q.fighterCounters[0] = 1;
        q.SetAction(kActionStoryCardPhase);
        q.UpdateCardDrivenControl();
        EXPECT_EQ(q.actionId, 720);
        q.SetAction(kActionStoryCardPhase);
        q.UpdateCardDrivenControl();
        EXPECT_EQ(q.actionId, 721) << "the second phase alternates the barrages";
    }
}

// The opening declares the phase on the framework's flag, so a phase the
// player wins counts as a capture in the score data.
std::vector<int32_t>* g_captures = nullptr;

TEST(QorviStory, AnOpenedPhaseCountsItsCaptureWhenItEnds) {
    bexlatest::World world;
    std::vector<int32_t> captures;
    g_captures = &captures;
    g_battleShellSeam.countCardSuccess = [](int32_t, int32_t, int32_t card, int32_t) {
        g_captures->push_back(card);
    };
    QorviPair p(2);
    Qorvi& q = *p.a;
    GiveCard(q, 4);
    q.hand.push_back(HandCard{5, 1, {}});
    q.handCount = 2;
    q.UpdateCardDrivenControl();
    ASSERT_EQ(q.actionId, 770);
    for (int i = 0; i < 200 && q.actionId == 770; ++i) Step(q);
    EXPECT_EQ(q.phaseWon, 1);
    EXPECT_TRUE(q.AdvanceStoryCardPhase());
    EXPECT_EQ(captures, std::vector<int32_t>{4});
    EXPECT_EQ(q.phaseWon, 0) << "the next phase is not declared yet";
    g_captures = nullptr;
}

TEST(QorviStory, APhaseBreaksAtTheMaximumHealthAndRecoversAfterThreeHundredUpdates) {
    bexlatest::World world;
    QorviPair p(2);
    Qorvi& q = *p.a;
    GiveCard(q, 1);
    const int32_t zeros[3] = {};
    q.SpawnObject(1201, 180.0f, 130.0f, 1, 2, zeros, 3);
    const std::vector<CharacterObject*> shown = Objects(q, 1201, 0);
    ASSERT_EQ(shown.size(), 1u);
    const size_t gauges = Objects(q, 1201).size();
    q.gaugeMode = 1;
    q.damageTally = q.maxHealth;
    Step(q);
    EXPECT_EQ(shown.front()->workCounters[0], 1) << "the gauge shows the break's countdown";
    EXPECT_EQ(q.gaugeMode, 2);
    EXPECT_EQ(q.emblemState, 2);
    EXPECT_EQ(q.gaugeMaximum, 300);
    int updates = 1;
    while (q.gaugeValue != 0 && updates < 400) {
        Step(q);
        ++updates;
    }
    EXPECT_EQ(updates, 300);
    EXPECT_EQ(q.gaugeMode, 1);
    EXPECT_EQ(q.damageTally, 0);
    EXPECT_GT(Objects(q, 1201).size(), gauges) << "the phase gauge shows again";
}

TEST(QorviStory, ScriptCommandsWaitAndMove) {
    bexlatest::World world;
    QorviPair p;
    Qorvi& q = *p.a;
    q.SetAction(5);
    EXPECT_TRUE(q.RunCharacterScriptCommand(7)) << "busy while not standing";
    q.SetAction(0);
    EXPECT_FALSE(q.RunCharacterScriptCommand(7));
    EXPECT_TRUE(q.RunCharacterScriptCommand(404));
    q.SetAction(kActionStoryCardPhase);
    q.facing = 1;
    EXPECT_FALSE(q.RunCharacterScriptCommand(404));
    EXPECT_EQ(q.facing, -1);
    EXPECT_FALSE(q.RunCharacterScriptCommand(101));
    EXPECT_EQ(q.actionId, 798);
    EXPECT_FLOAT_EQ(q.x, 1218.0f);
    EXPECT_TRUE(q.RunCharacterScriptCommand(9999)) << "an unknown command stays busy";
}

// ---- Invariants on the sample pattern -------------------------------------------------

class QorviSample : public ::testing::Test {
protected:
    void SetUp() override {
        for (const tools::ArchiveEntry& e : tools::SampleQorviEntries()) {
            if (e.name != "data/character/qorvi/qorvi.pat") continue;
            std::string error;
            ASSERT_TRUE(LoadCharacterPatternBytes(e.data.data(), e.data.size(), "qorvi", nullptr,
                                                  g_commonPatterns.map, g_commonPatterns.queue,
                                                  g_commonPatterns.textures, &error))
                << error;
        }
        ClearGroundHeights();
        SeedRandom(11);
    }
    void TearDown() override {
        g_commonPatterns.map.clear();
        g_commonPatterns.queue.clear();
        g_commonPatterns.textures.clear();
    }
};

TEST_F(QorviSample, StoryShotsLiveByTheMatchLevel) {
    const int32_t saved = g_cpuLevel;
    for (int32_t level : {0, 3}) {
        g_cpuLevel = level;
        QorviPair p;
        Qorvi& q = *p.a;
        q.SetAction(710);
        const int32_t v[3] = {FloatParameter(90.0f), FloatParameter(0.0f), FloatParameter(5.0f)};
        q.SpawnObject(900, 600.0f, 300.0f, 1, 1, v, 3);
        int lived = 0;
        while (!Objects(q, 900).empty() && lived < 1000) {
            q.objectManager->Update();
            ++lived;
        }
        // It ends in the update whose elapsed count reaches the lifetime.
        EXPECT_EQ(lived, (level == 0 ? 60 : 240) + 1) << "level " << level;
    }
    g_cpuLevel = saved;
}

bool Finite(const AttackObject& o) {
    return std::isfinite(o.x) && std::isfinite(o.y) && std::isfinite(o.speedX) &&
           std::isfinite(o.speedY) && std::isfinite(o.scaleX) && std::isfinite(o.scaleY);
}

TEST_F(QorviSample, EveryActionComesToRestWithoutNaN) {
    static constexpr int16_t kActions[] = {
        0,   1,   2,   3,   6,   7,   8,   9,   10,  197, 198, 199, 200, 201, 202, 203, 204,
        208, 209, 210, 211, 212, 214, 215, 217, 220, 221, 222, 223, 224, 225, 226, 300, 301,
        302, 303, 304, 305, 306, 307, 308, 309, 310, 320, 321, 322, 323, 324, 330, 400, 401,
        402, 404, 405, 406, 408, 409, 410, 411, 412, 414, 415, 416, 418, 500, 501, 505, 506,
        510, 511, 512, 513, 520, 521, 525, 526, 530, 531, 540, 541, 545, 546, 550, 551, 560,
        561, 565, 566, 570, 571, 572, 573, 599, 600, 601, 602, 603, 604, 605, 606, 607, 608,
        609, 611, 695, 696, 707, 708, 710, 711, 712, 720, 721, 770, 795, 797, 798};
    const std::set<int16_t> rest = {0, 1, 2, 3, 9, 10, kActionStoryCardPhase};
    for (int16_t id : kActions) {
        for (int8_t facing : {1, -1}) {
            QorviPair p;
            Qorvi& q = *p.a;
            q.facing = facing;
            q.spirit = 1000;
            const bool air = (id >= 306 && id <= 310) || id == 404 || id == 405 || id == 406 ||
                             id == 409 || (id >= 414 && id <= 416) || id == 512 || id == 513 ||
                             id == 572 || id == 573 || (id >= 202 && id <= 203) || id == 214 ||
                             id == 217 || id == 225 || id == 226 || id == 9;
            if (air) q.y = 200.0f;
            q.SetAction(id);
            if (id == 708 || id == 797) {
                // The control and the script give these their speeds.
                q.scriptJumpSpeedY = 5.0f;
                q.scriptJumpGravity = q.gravity = 0.5f;
                if (id == 797) q.y = 240.0f;
            }
            int updates = 0;
            bool left = false;
            while (updates < 3000) {
                Step(q);
                Step(*p.b);
                ++updates;
                ASSERT_TRUE(Finite(q)) << "action " << id;
                if (q.actionId != id) left = true;
                if (left && rest.count(q.actionId)) break;
            }
            EXPECT_TRUE(rest.count(q.actionId)) << "action " << id << " ends in " << q.actionId;
        }
    }
}

TEST_F(QorviSample, EveryObjectEndsWithoutNaNMirrorsItsFacingAndThePoolRefills) {
    struct ObjectCase {
        int16_t id;
        std::vector<int16_t> sequences;
    };
    const ObjectCase kObjects[] = {
        {800, {0, 1, 2}},
        {801, {0, 3, 6, 7, 13}},
        {802, {0, 3, 4}},
        {805, {0, 3, 6, 9, 12}},
        {806, {0, 3}},
        {807, {0}},
        {810, {0, 1, 7, 8, 9}},
        {811, {0, 6, 7, 14}},
        {812, {0, 1, 2}},
        {815, {0, 1, 2, 3}},
        {816, {0, 1, 2, 3}},
        {817, {0, 1, 2}},
        {820, {0, 1, 2, 4, 5, 6}},
        {821, {0, 1, 2, 3}},
        {822, {0, 1}},
        {825, {0, 1}},
        {826, {0, 1, 2, 3, 5, 6, 7}},
        {827, {0, 6, 7, 14}},
        {848, {0, 1, 2}},
        {850, {0, 1}},
        {851, {0, 1, 2, 8}},
        {852, {0, 4}},
        {853, {0, 4, 5}},
        {854, {0, 1, 4}},
        {855, {0, 1, 2, 4}},
        {856, {0, 7, 14}},
        {857, {0, 1, 2, 4, 5}},
        {858, {0, 2, 3, 9}},
        {859, {0, 3, 4, 5, 6, 7}},
        {861, {0, 1, 2}},
        {900, {0, 1, 2, 3, 4, 5, 11}},
        {901, {0, 1, 8, 9, 10}},
        {902, {0, 1, 2}},
        {910, {0, 6, 7}},
        {970, {0, 1}},
        {998, {0}},
        {999, {0}},
    };
    for (const ObjectCase& c : kObjects) {
        for (int16_t s : c.sequences) {
            float endX[2] = {};
            for (int side = 0; side < 2; ++side) {
                SeedRandom(11);
                QorviPair p;
                Qorvi& q = *p.a;
                // Owner and target on the spawn's vertical: both facings see
                // the same world.
                q.x = p.b->x = 640.0f;
                p.b->y = 500.0f;
                q.facing = side == 0 ? 1 : -1;
                const int32_t v[4] = {FloatParameter(30.0f), FloatParameter(10.0f),
                                      FloatParameter(static_cast<float>(s)), FloatParameter(2.0f)};
                CharacterObject* o = q.SpawnObject(c.id, 640.0f, 100.0f, q.facing, 1, v, 4);
                ASSERT_NE(o, nullptr);
                int updates = 0;
                while (!q.objectManager->GetObjectList().empty() && updates < 2000) {
                    q.objectManager->Update();
                    if (updates == 3 && !q.objectManager->GetObjectList().empty())
                        endX[side] = q.objectManager->GetObjectList().front()->x - 640.0f;
                    for (CharacterObject* live : q.objectManager->GetObjectList())
                        ASSERT_TRUE(Finite(*live)) << "object " << c.id << " sequence " << s;
                    ++updates;
                }
                EXPECT_TRUE(q.objectManager->GetObjectList().empty())
                    << "object " << c.id << " sequence " << s << " still has "
                    << q.objectManager->GetObjectList().size() << " objects";
                // Every object went back to the pool: 256 can be taken again.
                for (int i = 0; i < 256; ++i)
                    ASSERT_NE(q.SpawnObject(998, 0.0f, 0.0f, 1, 1, nullptr, 0), nullptr);
            }
            EXPECT_NEAR(endX[0], -endX[1], 0.01f) << "object " << c.id << " sequence " << s;
        }
    }
}

}  // namespace
