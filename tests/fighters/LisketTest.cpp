// Lisket: the prologue's stealth, clone and power-up states, movement and
// normal attacks on the sample pattern, the decision, the objects of the
// normal attacks and the first skill, and the story side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/fighters/LisketWorld.h"

namespace {

using liskettest::Pair;
using liskettest::RunWhile;
using liskettest::SampleWorld;
using liskettest::Step;
using sampleworld::Objects;

LisketObject* Spawn(Lisket& l, int16_t id, float x, float y, std::initializer_list<float> p) {
    return static_cast<LisketObject*>(l.SpawnObjectWith(id, x, y, l.facing, 1, p, 4));
}

void StepObjects(Lisket& l, int n) {
    for (int i = 0; i < n; ++i) l.objectManager->Update();
}

// Stealth: standing she fades to nothing, attacking she hovers at half,
// a hit makes her opaque at once and fading on; shots pass her only while a
// timer runs.
TEST(LisketPrologue, StealthFadesByWhatSheDoesAndAHitShowsHerAtOnce) {
    SampleWorld world;
    Pair p;
    Lisket& l = *p.a;
    l.stealthSpellTimer = 600;
    for (int i = 0; i < 25; ++i) Step(l);
    EXPECT_EQ(l.visibility, 0.0f);
    EXPECT_EQ(l.Alpha(), 0);
    // The hits are tested between her update and the timers' count-down.
    l.Update();
    EXPECT_GT(l.projectileInvulnerability, 0);

    l.SetAction(300);
    for (int i = 0; i < 12 && l.actionId == 300; ++i) Step(l);
    ASSERT_EQ(l.actionId, 300);
    EXPECT_EQ(l.visibility, 0.5f);
    EXPECT_EQ(l.Alpha(), 127) << "255 x 0.5, truncated";

    l.SetAction(0);
    l.visibility = 0.2f;
    l.SetAction(50);
    EXPECT_EQ(l.Alpha(), 255);
    EXPECT_EQ(l.visibility, 1.0f);
    Step(l);
    EXPECT_FLOAT_EQ(l.visibility, 0.95f) << "the hit reaction sinks toward half";

    l.SetAction(99);
    l.visibility = 0.3f;
    l.SetAlpha(40);
    l.SetAction(99);
    EXPECT_EQ(l.Alpha(), 40) << "99 keeps the fade";

    // Once the timer is out she climbs back to exactly 1 and shots hit again.
    l.SetAction(0);
    l.stealthSpellTimer = 0;
    for (int i = 0; i < 30; ++i) Step(l);
    EXPECT_EQ(l.visibility, 1.0f);
    l.Update();
    EXPECT_EQ(l.projectileInvulnerability, 0);

    // The forward dash's middle thins her out by 0.15 an update.
    l.SetAction(200);
    l.SelectSequence(2);
    l.Update();
    EXPECT_FLOAT_EQ(l.visibility, 0.85f);
}

// A spell action other than the state's own card ends the two spell states
// at once; its own card only on its first tick.
TEST(LisketPrologue, SpellActionsEndTheSpellStates) {
    struct Case {
        int16_t action, frame;
        bool clonesEnd, stealthEnds;
    };
    const Case kCases[] = {
        {605, 3, true, true},  {610, 0, true, true},   {610, 1, false, true},  {611, 0, true, true},
        {611, 2, true, false}, {690, 0, false, false}, {599, 0, false, false},
    };
    for (const Case& c : kCases) {
        SampleWorld world;
        Pair p;
        Lisket& l = *p.a;
        l.cloneSpellTimer = l.stealthSpellTimer = 100;
        l.actionId = c.action;
        l.sequenceIndex = 0;
        l.frameIndex = c.frame;
        l.hitStop = 1;  // the prologue alone
        l.Update();
        EXPECT_EQ(l.cloneSpellTimer == 0, c.clonesEnd) << c.action << ":" << c.frame;
        EXPECT_EQ(l.stealthSpellTimer == 0, c.stealthEnds) << c.action << ":" << c.frame;
    }
}

TEST(LisketPrologue, ClonesFollowTheirTimersAndTheSkillLevel) {
    SampleWorld world;
    Pair p;
    Lisket& l = *p.a;
    l.hitStop = 1;
    l.cloneTimer = 10;
    l.bonusTable[6] = 2;
    l.Update();
    std::vector<CharacterObject*> clones = Objects(l, 847);
    ASSERT_EQ(clones.size(), 1u);
    EXPECT_EQ(clones[0]->ParameterFloat(1), 200.0f);
    EXPECT_EQ(l.cloneCount, 1);
    l.Update();
    EXPECT_EQ(Objects(l, 847).size(), 1u) << "the second needs card 106 at level 3";
    l.bonusTable[6] = 3;
    l.Update();
    clones = Objects(l, 847);
    ASSERT_EQ(clones.size(), 2u);
    EXPECT_EQ(clones[1]->ParameterFloat(1), -200.0f);
    EXPECT_EQ(l.cloneTimer, 7);

    l.timeStop = 5;
    l.Update();
    EXPECT_EQ(l.cloneTimer, 7) << "her own time stop holds the timer";
    l.timeStop = 0;
    l.cloneTimer = 0;
    l.Update();
    EXPECT_EQ(l.cloneCount, 0) << "the clones end";

    // The spell's state makes both on one update, whatever the level.
    l.bonusTable[6] = 0;
    l.cloneSpellTimer = 360;
    l.Update();
    EXPECT_EQ(l.cloneCount, 2);
    EXPECT_EQ(Objects(l, 847).size(), 4u);
    // A knock-out ends the spell's state at once.
    l.health = 0;
    l.Update();
    l.Update();
    EXPECT_EQ(l.cloneSpellTimer, 0);
    EXPECT_EQ(l.cloneCount, 0);
}

TEST(LisketPrologue, PowerUpScalesDamageAndItsAuraDrawsInOrder) {
    SampleWorld world;
    Pair p;
    Lisket& l = *p.a;
    l.hitStop = 1;
    l.powerLevel = 3.0f;
    l.powerTicks = 360;  // divisible by 30, 45 and 40
    l.attackFactor = l.defenceFactor = 1.0f;
    l.Update();
    EXPECT_FLOAT_EQ(l.attackFactor, 1.25f);
    EXPECT_FLOAT_EQ(l.defenceFactor, 0.8f);
    const std::vector<CharacterObject*> auras = Objects(l, 859);
    ASSERT_EQ(auras.size(), 3u);
    EXPECT_EQ(auras[0]->x, l.x);
    EXPECT_EQ(auras[0]->y, l.y + 100.0f);
    EXPECT_EQ(auras[1]->ParameterFloat(2), 5.0f);
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_GE(auras[i]->x, l.x - 100.0f);
        EXPECT_LT(auras[i]->x, l.x + 100.0f);
        EXPECT_GE(auras[i]->y, l.y - 50.0f);
        EXPECT_LT(auras[i]->y, l.y + 50.0f);
    }
    EXPECT_EQ(l.powerTicks, 361);

    l.powerLevel = 6.0f;
    l.attackFactor = l.defenceFactor = 1.0f;
    l.Update();
    EXPECT_EQ(l.powerLevel, 4.0f);
    EXPECT_FLOAT_EQ(l.attackFactor, 1.3f);
    EXPECT_FLOAT_EQ(l.defenceFactor, 0.75f);
    l.powerLevel = 0.0f;
    l.Update();
    EXPECT_EQ(l.powerTicks, 0);
}

bool InAir(int16_t id) {
    return (id >= 6 && id <= 9) || id == 11 || id == 202 || id == 203 || id == 214 || id == 225 ||
           id == 226 || (id >= 306 && id <= 309) || id == 404 || id == 406 || id == 409 ||
           (id >= 414 && id <= 416);
}

// Every built action reaches a resting action with finite numbers, the
// objects of the normal attacks end, and facing -1 mirrors +1.
TEST(LisketActions, EveryBuiltActionComesToRestAndItsShotsEnd) {
    // The walks run while the stick is held, so they are left out.
    const int16_t kActions[] = {0,   1,   2,   3,   6,   7,   8,   9,   10,  11,  197, 198, 199,
                                200, 201, 202, 203, 204, 208, 209, 210, 211, 212, 214, 215, 220,
                                221, 222, 223, 224, 225, 226, 300, 301, 302, 303, 304, 305, 306,
                                307, 308, 309, 310, 320, 321, 322, 330, 400, 401, 402, 404, 406,
                                408, 409, 410, 411, 412, 414, 415, 416, 418, 770, 795};
    for (int16_t id : kActions) {
        float endX[2] = {};
        for (int side = 0; side < 2; ++side) {
            SampleWorld world;
            Pair p;
            Lisket& l = *p.a;
            l.facing = side == 0 ? 1 : -1;
            l.x = 640.0f;
            l.spirit = 1000;
            p.b->x = l.x + 300.0f * l.facing;
            if (InAir(id)) l.y = 200.0f;
            if (id == 795) l.y = 600.0f;
            l.SetAction(id);
            int t = 0;
            for (; t < 2000; ++t) {
                Step(l);
                ASSERT_TRUE(std::isfinite(l.x) && std::isfinite(l.y) && std::isfinite(l.speedX))
                    << id;
                const bool rest = l.actionId == 0 || l.actionId == 2 || l.actionId == 700;
                if (rest && l.y <= 0.0f) break;
            }
            EXPECT_LT(t, 2000) << "action " << id << " rests in " << l.actionId;
            endX[side] = l.x - 640.0f;
            const auto shots = [&l] {
                size_t n = 0;
                for (CharacterObject* o : l.objectManager->GetObjectList())
                    n += o->actionId >= 800 && o->actionId <= 812;
                return n;
            };
            for (t = 0; t < 1000 && shots() != 0; ++t) l.objectManager->Update();
            EXPECT_EQ(shots(), 0u) << "shots of " << id;
        }
        // Rounding upward does not mirror exactly.
        EXPECT_NEAR(endX[0], -endX[1], 0.01f) << "action " << id;
    }
}

TEST(LisketActions, DashLandingRollAndFlightRules) {
    SampleWorld world;
    Pair p;
    Lisket& l = *p.a;
    // Held forward the dash stops once its count passes 60; let go after 5.
    for (int32_t stick : {1, 0}) {
        l.SetAction(200);
        l.stickX = stick;
        int t = 0;
        while (l.sequenceIndex == 0 && t++ < 100) Step(l);
        int dashing = 0;
        while (l.actionId == 200 && dashing < 200) {
            Step(l);
            ++dashing;
        }
        EXPECT_EQ(l.actionId, 204);
        // Counted from the update that began sequence 1.
        EXPECT_EQ(dashing + 1, stick ? 61 : 6) << stick;
        RunWhile(l, 204);
    }
    // The stick up turns the dash into a dash jump.
    l.SetAction(200);
    l.stickX = 1;
    while (l.sequenceIndex == 0) Step(l);
    l.stickY = -1;
    Step(l);
    EXPECT_EQ(l.actionId, 212);
    l.stickX = l.stickY = 0;
    RunWhile(l, 212);
    EXPECT_EQ(l.actionId, 10) << "a jump lands through 10";
    EXPECT_EQ(l.y, 0.0f);
    EXPECT_EQ(l.speedX, 0.0f);

    // A roll in a card-driven fight ends in the story pose, immune for 3.
    l.controlMode = 2;
    l.SetAction(199);
    for (int t = 0; l.actionId == 199 && t < 200; ++t) l.Update();
    EXPECT_EQ(l.actionId, kActionStoryCardPhase);
    EXPECT_EQ(l.strikeInvulnerability, 3);
    EXPECT_EQ(l.projectileInvulnerability, 3);
    l.controlMode = 1;

    // Flight: an empty gauge ends it even with the dash button held, and
    // the end faces the opponent.
    l.y = 300.0f;
    l.SetAction(214);
    l.buttons[3] = 50;
    l.spirit = 1000;
    while (l.sequenceIndex == 0) Step(l);
    Step(l);
    l.spirit = 0;
    Step(l);
    EXPECT_GE(l.sequenceIndex, 5);
}

// The B volleys fire from the clone points as well; the charged heavy shot
// is a fan of six from each point.
TEST(LisketNormals, VolleysAndHeavyShotsRepeatFromTheClonePoints) {
    struct Case {
        int16_t action;
        int16_t cloneCount;
        bool held;
        int16_t object;
        size_t expected;  // objects of the first firing
    };
    const Case kCases[] = {
        {400, 0, false, 800, 2}, {400, 2, false, 800, 6}, {401, 1, false, 800, 4},
        {410, 0, false, 801, 2}, {410, 2, false, 801, 6}, {410, 0, true, 801, 6},
        {410, 2, true, 801, 18}, {412, 2, false, 802, 3},
    };
    for (const Case& c : kCases) {
        SampleWorld world;
        Pair p;
        Lisket& l = *p.a;
        l.spirit = 1000;
        l.cloneCount = c.cloneCount;
        l.cloneTimer = c.cloneCount ? 1000 : 0;  // keeps the clone state going
        l.SetAction(c.action);
        const int button = c.action < 410 ? 1 : 2;
        size_t fired = 0;
        for (int t = 0; t < 200 && fired == 0 && l.actionId == c.action; ++t) {
            l.buttons[button] = c.held ? t + 1 : 0;
            l.cloneCount = c.cloneCount;
            l.Update();
            // The shots themselves, not the sparks and glows their starts make.
            size_t shots = 0;
            for (CharacterObject* o : l.objectManager->GetObjectList())
                shots += o->actionId == c.object &&
                         (c.object != 800 || o->sequenceIndex <= 1 || o->sequenceIndex == 4);
            fired = shots;
        }
        EXPECT_EQ(fired, c.expected)
            << c.action << " clones " << c.cloneCount << " held " << c.held;
        EXPECT_EQ(l.spirit, 800) << c.action;
    }
}

TEST(LisketNormals, ReleasedForwardAVanishesAndDashesBack) {
    SampleWorld world;
    Pair p;
    Lisket& l = *p.a;
    l.SetAction(302);
    l.buttons[0] = 0;
    int t = 0;
    while (l.sequenceIndex == 0 && t++ < 100) l.Update();
    ASSERT_EQ(l.sequenceIndex, 1);
    EXPECT_EQ(l.speedX, -250.05f);
    EXPECT_EQ(l.baseAlpha, 5) << "vanished, then 5 more this update";
    EXPECT_EQ(Objects(l, 848).size(), 1u);
    l.Update();
    EXPECT_FLOAT_EQ(l.speedX, 17.45f);

    // Held through sequence 0 it plays the charged sequences 3, 4 and 5.
    l.SetAction(302);
    for (t = 0; l.sequenceIndex == 0 && t < 100; ++t) {
        l.buttons[0] = t + 1;
        l.Update();
    }
    EXPECT_EQ(l.sequenceIndex, 3);
}

TEST(LisketDecision, NormalsByDistanceStickSpiritAndContact) {
    struct Case {
        float distance;
        int32_t stickX, stickY;
        int16_t from;
        int32_t contact;
        int button;
        int16_t spirit;
        int16_t expected;
    };
    const Case kCases[] = {
        {90.0f, 0, 0, 0, 0, 0, 0, 300},    {91.0f, 0, 0, 0, 0, 0, 0, 301},
        {100.0f, 1, 0, 0, 0, 0, 0, 302},   {100.0f, 0, 1, 0, 0, 0, 0, 303},
        {100.0f, 1, 1, 0, 0, 0, 0, 304},   {100.0f, -1, 0, 0, 0, 0, 0, 330},
        {100.0f, 1, 0, 200, 0, 0, 0, 305}, {100.0f, 0, 0, 300, 1, 0, 0, 320},
        {100.0f, 0, 0, 320, 7, 0, 0, 321}, {100.0f, 0, 0, 321, 2, 0, 0, 322},
        {100.0f, 1, 0, 200, 0, 1, 0, 408}, {100.0f, 1, 0, 200, 0, 2, 0, 418},
        {100.0f, 0, 0, 0, 0, 1, 199, 0},   {100.0f, 0, 0, 0, 0, 1, 200, 400},
        {100.0f, 1, 0, 0, 0, 1, 200, 401}, {100.0f, 0, 1, 0, 0, 1, 200, 402},
        {100.0f, 0, 1, 0, 0, 2, 200, 412}, {100.0f, 1, 0, 0, 0, 2, 200, 411},
        {100.0f, 0, 0, 0, 0, 2, 200, 410}, {100.0f, 0, 0, 300, 0, 0, 0, 300},
    };
    for (const Case& c : kCases) {
        SampleWorld world;
        Pair p;
        Lisket& l = *p.a;
        p.b->x = l.x + c.distance;
        l.SetAction(c.from);
        l.contactState = c.contact;
        l.stickX = c.stickX;
        l.stickY = c.stickY;
        l.spirit = c.spirit;
        l.buttons[c.button] = 2;
        // Open every frame to actions for the decision's own rules.
        l.attackFrame->frameFlags |= CharacterEx::kFrameAcceptsActions;
        l.currentSequence->cancelLevel = 0;
        const int16_t frame = l.frameIndex;
        l.DecideAction();
        EXPECT_EQ(l.actionId, c.expected)
            << c.distance << " from " << c.from << " button " << c.button;
        // The chain's third and fourth hits leave an afterimage of the pose
        // they cut and fade in from nothing.
        if (c.expected == 321 || c.expected == 322) {
            const std::vector<CharacterObject*> ghosts = Objects(l, 848);
            ASSERT_EQ(ghosts.size(), 1u);
            EXPECT_EQ(ghosts[0]->ParameterFloat(1), static_cast<float>(frame));
            EXPECT_EQ(ghosts[0]->ParameterFloat(2), c.expected == 321 ? 1.0f : 2.0f);
            EXPECT_EQ(l.baseAlpha, 0);
        }
    }
}

TEST(LisketObjects, BulletsShotsAndOrbsBurstAsTheyShould) {
    SampleWorld world;
    Pair p;
    Lisket& l = *p.a;

    // A bullet re-arms after its first won clash and bursts at the second.
    LisketObject* bullet = Spawn(l, 800, 400.0f, 200.0f, {0.0f, 25.0f, 0.0f});
    EXPECT_EQ(Objects(l, 800, 3).size(), 1u) << "its glow";
    bullet->contactState = 8;
    StepObjects(l, 1);
    EXPECT_EQ(bullet->contactState, 0);
    bullet->contactState = 8;
    StepObjects(l, 1);
    EXPECT_TRUE(Objects(l, 800, 0).empty());
    EXPECT_EQ(Objects(l, 800, 2).size(), 5u);

    // An erased object ends whatever it is.
    LisketObject* shot = Spawn(l, 801, 400.0f, 200.0f, {0.0f, 5.0f, 0.0f});
    shot->contactState = 5;
    StepObjects(l, 1);
    EXPECT_TRUE(Objects(l, 801, 0).empty());

    // The homing shot bursts into its level's blast, sparks and debris.
    for (int8_t level : {2, 3}) {
        l.bonusTable[0] = level;
        LisketObject* homing = Spawn(l, 810, 400.0f, 200.0f, {0.0f, 5.0f, 0.0f});
        homing->contactState = 1;
        StepObjects(l, 1);
        EXPECT_EQ(Objects(l, 810, level >= 3 ? 8 : 1).size(), 1u) << int(level);
        EXPECT_EQ(Objects(l, 810, 2).size(), 8u);
        l.objectManager->GetObjectList();
        for (CharacterObject* o : l.objectManager->GetObjectList()) o->alive = 0;
        StepObjects(l, 1);
    }

    // Let go, the steered orb bursts at 45 into 8 + level falling orbs.
    l.bonusTable[8] = 2;
    Spawn(l, 812, 400.0f, 300.0f, {0.0f, 10.0f, 0.0f, 1.0f});
    int t = 0;
    while (!Objects(l, 812, 0).empty() && t++ < 200) StepObjects(l, 1);
    EXPECT_EQ(t, 46);
    EXPECT_EQ(Objects(l, 812, 1).size(), 10u);

    // A shard's blast (811) grows to full and stays armed; a hit spends its
    // one contact and it closes and shrinks away at once, without re-arming.
    for (const bool hit : {false, true}) {
        LisketObject* blast = Spawn(l, 811, 400.0f, 200.0f, {0.0f, 0.0f, 8.0f});
        StepObjects(l, 5);
        ASSERT_EQ(blast->scaleX, 1.0f);
        EXPECT_EQ(blast->remainingHits, 1);
        if (hit) {
            blast->remainingHits = 0;
            blast->contactState = 1;
        }
        StepObjects(l, 1);
        EXPECT_EQ(blast->frameIndex, hit ? 1 : 0) << hit;
        t = 0;
        while (!Objects(l, 811, 8).empty() && t++ < 100) StepObjects(l, 1);
        EXPECT_LE(t, hit ? 10 : 24) << hit;
    }

    // 412's strike ends with fifteen effects when Lisket is hit.
    l.SetAction(412);
    Spawn(l, 802, l.x, l.y, {0.0f, 0.0f, 0.0f});
    StepObjects(l, 1);
    EXPECT_EQ(Objects(l, 802).size(), 1u);
    l.SetAction(50);
    StepObjects(l, 1);
    EXPECT_TRUE(Objects(l, 802).empty());
}

TEST(LisketStory, EntrancesCardControlAndScriptCommands) {
    SampleWorld world;
    Pair p;
    Lisket& l = *p.b;  // facing left
    EXPECT_FALSE(l.RunCharacterScriptCommand(101));
    EXPECT_EQ(l.actionId, 798);
    EXPECT_EQ(l.baseAlpha, 0);
    RunWhile(l, 798);
    EXPECT_EQ(l.x, 800.0f);
    EXPECT_EQ(l.actionId, kActionStoryCardPhase);
    EXPECT_EQ(l.baseAlpha, 255);

    EXPECT_FALSE(l.RunCharacterScriptCommand(9));
    EXPECT_EQ(l.facing, 1);
    EXPECT_TRUE(l.RunCharacterScriptCommand(7)) << "waits for the stand";
    RunWhile(l, 797);
    EXPECT_EQ(l.x, 480.0f);
    EXPECT_FALSE(l.RunCharacterScriptCommand(7));
    EXPECT_FALSE(l.RunCharacterScriptCommand(9999)) << "an unknown command never blocks";

    // Card 0: the declaration, then 710 while the opponent stands.
    l.controlMode = 2;
    l.handCount = 1;
    l.hand.push_back(HandCard{0, 0, {}});
    l.SetAction(kActionStoryCardPhase);
    l.UpdateCardDrivenControl();
    EXPECT_EQ(l.actionId, 770);
    int t = 0;
    while (l.actionId == 770 && t++ < 200) Step(l);
    EXPECT_EQ(l.phaseWon, 1);
    l.UpdateCardDrivenControl();
    EXPECT_EQ(l.actionId, 710);
    EXPECT_EQ(l.fighterCounters[3], 2);

    // Card 4: a shot 910 round the opponent on every third call.
    l.hand.front().id = 4;
    l.fighterCounters[3] = 1;
    l.fighterCounters[4] = 0;
    l.SetAction(300);  // busy: no walk, the shower goes on
    for (int i = 0; i < 6; ++i) l.UpdateCardDrivenControl();
    EXPECT_EQ(Objects(l, 910, 4).size(), 2u) << "two shots (each with its rider and flash)";
}

}  // namespace
