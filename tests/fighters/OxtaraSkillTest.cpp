// Oxtara's B and C normals, special moves and their objects on her sample
// pattern: what the decision starts, how many objects each move throws and
// where, and the rules of the bolts and the bite.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/fighters/OxtaraWorld.h"

namespace {

using namespace oxtaratest;

std::vector<CharacterObject*> Objects(Oxtara& o, int16_t id, int16_t sequence) {
    std::vector<CharacterObject*> out;
    for (CharacterObject* c : o.objectManager->GetObjectList())
        if (c->actionId == id && c->sequenceIndex == sequence) out.push_back(c);
    return out;
}

// Runs the fighter until `done` or the update limit; the objects do not move.
template <class Done>
void RunUntil(Oxtara& o, Done done, int limit = 400) {
    for (int i = 0; i < limit && !done(); ++i) {
        o.UpdateStatus();
        o.Update();
        o.ApplyMovement();
    }
}

TEST(OxtaraDecision, BAndCNeedAnOrbAndCommandSpecialsFollowTheLearnedVersions) {
    SampleWorld world;
    // (air, stick x, stick y, button, spirit, command bits, learned entry,
    // action before, contact) -> action; -1 learned: none.
    const struct {
        bool air;
        int32_t stickX, stickY, button;
        int16_t spirit;
        uint32_t bits;
        int32_t learned;
        int16_t before;
        uint8_t contact;
        int16_t expected;
    } kRows[] = {
        {false, 0, 0, 1, 1000, 0, -1, 0, 0, 400},
        {false, 1, 0, 1, 1000, 0, -1, 0, 0, 401},
        {false, 0, 1, 1, 1000, 0, -1, 0, 0, 402},
        {false, 0, 0, 1, 199, 0, -1, 0, 0, 0},
        {true, 0, 0, 1, 1000, 0, -1, 9, 0, 404},
        {true, 0, 1, 1, 1000, 0, -1, 9, 0, 406},
        {false, 0, 0, 2, 1000, 0, -1, 0, 0, 410},
        {false, 0, 1, 2, 1000, 0, -1, 0, 0, 412},
        {false, 0, 0, 2, 199, 0, -1, 0, 0, 0},
        {true, 0, 0, 2, 1000, 0, -1, 9, 0, 414},
        {true, 0, 1, 2, 1000, 0, -1, 9, 0, 416},
        // Command specials: version 0 by default, the highest learned one
        // first; C forms of 214 go by the B forms' levels.
        {false, 0, 0, -1, 1000, 0x2, -1, 0, 0, 500},
        {false, 0, 0, -1, 1000, 0x4, 4, 0, 0, 506},
        {false, 0, 0, -1, 1000, 0x2, 8, 0, 0, 510},
        {false, 0, 0, -1, 1000, 0x40, 5, 0, 0, 526},
        {false, 0, 0, -1, 1000, 0x400, -1, 0, 0, 541},
        {false, 0, 0, -1, 1000, 0x200, 10, 0, 0, 550},
        {false, 0, 0, -1, 1000, 0x20000000, 11, 0, 0, 570},
        {false, 0, 0, -1, 199, 0x2, -1, 0, 0, 0},
        // In the air: 214 only once version 1 is learned; 2N2's version 0
        // only while no later version has a level.
        {true, 0, 0, -1, 1000, 0x20, -1, 9, 0, 9},
        {true, 0, 0, -1, 1000, 0x20, 5, 9, 0, 527},
        {true, 0, 0, -1, 1000, 0x20000000, -1, 9, 0, 560},
        {true, 0, 0, -1, 1000, 0x20000000, 11, 9, 0, 9},
        {true, 0, 0, -1, 1000, 0x40000000, 7, 9, 0, 566},
    };
    for (const auto& r : kRows) {
        Pair p;
        Oxtara& o = *p.a;
        p.b->x = 500.0f;
        if (r.air) o.y = 200.0f;
        o.SetAction(r.before);
        o.contactState = r.contact;
        o.stickX = r.stickX;
        o.stickY = r.stickY;
        o.spirit = r.spirit;
        o.specialCommandBits = r.bits;
        if (r.learned >= 0) o.bonusTable[r.learned] = 1;
        if (r.button >= 0) o.buttons[r.button] = 2;
        o.DecideAction();
        EXPECT_EQ(o.actionId, r.expected)
            << "air " << r.air << " stick " << r.stickX << "," << r.stickY << " button " << r.button
            << " bits " << r.bits << " learned " << r.learned;
    }
    // The chain rule counts each skill once.
    Pair p;
    Oxtara& o = *p.a;
    o.spirit = 1000;
    o.specialCommandBits = 0x2;
    o.DecideAction();
    ASSERT_EQ(o.actionId, 500);
    EXPECT_EQ(o.levelCounter, 1);
    EXPECT_EQ(o.specialPermissions[0], 1);
}

TEST(OxtaraShots, VolleysFireByHoldWithinTheirAimRange) {
    SampleWorld world;
    // (action, button held, opponent height) -> shots, first speed, aim range
    const struct {
        int16_t action;
        bool held;
        float opponentY;
        size_t shots;
        float speed0, low, high;
    } kRows[] = {
        {400, false, 0.0f, 6, 15.0f, -5.0f, 5.0f},    {400, true, 0.0f, 6, 25.0f, -5.0f, 5.0f},
        {400, false, 900.0f, 6, 15.0f, -5.0f, 5.0f},  // straight above: still level
        {401, true, 0.0f, 10, 25.0f, -65.0f, -25.0f}, {402, false, 0.0f, 8, 10.0f, -55.0f, -45.0f},
    };
    for (const auto& r : kRows) {
        SeedRandom(5);
        Pair p;
        Oxtara& o = *p.a;
        o.spirit = 1000;
        p.b->x = r.opponentY > 0.0f ? o.x : 700.0f;
        p.b->y = r.opponentY;
        o.SetAction(r.action);
        o.buttons[1] = r.held ? 5 : 0;
        RunUntil(o, [&] { return !Objects(o, 800, 0).empty() || o.actionId != r.action; });
        const std::vector<CharacterObject*> shots = Objects(o, 800, 0);
        ASSERT_EQ(shots.size(), r.shots) << r.action << " held " << r.held;
        EXPECT_EQ(Objects(o, 800, 1).size(), r.shots) << "each shot carries its glow";
        EXPECT_EQ(o.contactState, 1) << "her own boxes deal no hit";
        EXPECT_LT(o.spirit, 1000);
        const float spread = r.action == 402 ? 30.0f : 20.0f;
        for (size_t i = 0; i < shots.size(); ++i) {
            EXPECT_FLOAT_EQ(shots[i]->ParameterFloat(1), r.speed0 + static_cast<float>(i));
            EXPECT_GE(shots[i]->ParameterFloat(0), r.low - spread / 2.0f);
            EXPECT_LE(shots[i]->ParameterFloat(0), r.high + spread / 2.0f);
        }
    }
}

TEST(OxtaraObjects, CBoltSpeedsUpHomesFromSixAndDissolvesOnItsFourthHit) {
    SampleWorld world;
    Pair p;
    Oxtara& o = *p.a;
    const int32_t values[3] = {FloatParameter(0.0f), FloatParameter(2.0f), FloatParameter(0.0f)};
    CharacterObject* bolt = o.SpawnObject(801, o.x, 300.0f, 1, 1, values, 3);
    ASSERT_NE(bolt, nullptr);
    EXPECT_EQ(bolt->remainingHits, 10);
    p.b->y = 0.0f;
    p.b->x = o.x + 600.0f;
    for (int i = 0; i < 7; ++i) o.objectManager->Update();
    EXPECT_FLOAT_EQ(bolt->ParameterFloat(1), 5.5f);
    EXPECT_FLOAT_EQ(bolt->ParameterFloat(0), 0.0f) << "no homing below speed 6";
    o.objectManager->Update();
    EXPECT_GT(bolt->ParameterFloat(0), 0.0f) << "from 6 it turns down toward the opponent";
    // The hit check gives each of the first three hits back at once (the
    // contact is cleared before the re-arm rule sees it, so the speed runs
    // on); the fourth leaves the dissolving shell.
    for (int hit = 1; hit <= 3; ++hit) {
        const float before = bolt->ParameterFloat(1);
        bolt->contactState = 6;
        --bolt->remainingHits;
        o.objectManager->Update();
        ASSERT_TRUE(bolt->alive) << hit;
        EXPECT_EQ(bolt->contactState, 0);
        EXPECT_EQ(bolt->remainingHits, 10);
        EXPECT_FLOAT_EQ(bolt->ParameterFloat(1), std::min(before + 0.5f, 12.0f));
    }
    bolt->contactState = 6;
    --bolt->remainingHits;
    o.objectManager->Update();
    EXPECT_EQ(Objects(o, 801, 1).size(), 1u) << "the shell";
    EXPECT_EQ(Objects(o, 801, 0).size(), 0u);
}

TEST(OxtaraSpecials, ObjectCountsGrowWithTheSkillLevel) {
    SampleWorld world;
    // (action, level entry, level, button held, object) -> count
    const struct {
        int16_t action;
        int32_t entry, level;
        int32_t holdButton;
        int16_t object;
        int16_t sequence;
        size_t count;
    } kRows[] = {
        {520, 1, 0, -1, 815, 0, 3}, {520, 1, 4, -1, 815, 0, 5}, {520, 1, 4, 1, 815, 0, 7},
        {520, 1, 0, -1, 815, 2, 1}, {530, 9, 0, -1, 817, 0, 1}, {530, 9, 3, -1, 817, 0, 4},
        {530, 9, 0, 1, 817, 0, 6},  {565, 7, 0, -1, 826, 1, 6},
    };
    for (const auto& r : kRows) {
        SeedRandom(9);
        Pair p;
        Oxtara& o = *p.a;
        o.spirit = 1000;
        o.bonusTable[r.entry] = static_cast<int8_t>(r.level);
        o.SetAction(r.action);
        bool seen = false;
        for (int i = 0; i < 400 && !seen && o.actionId == r.action; ++i) {
            if (r.holdButton >= 0) o.buttons[r.holdButton] = 5;
            o.UpdateStatus();
            o.Update();
            o.ApplyMovement();
            seen = !Objects(o, r.object, r.sequence).empty();
        }
        EXPECT_EQ(Objects(o, r.object, r.sequence).size(), r.count)
            << r.action << " level " << r.level << " held " << r.holdButton;
    }
}

TEST(OxtaraSpecials, StompLeapsFromWhereverItStartsAndLandsItsWaves) {
    SampleWorld world;
    // (action, start height) -> the leap's rise at the start of sequence 1
    // is (700 - y) x 0.05; only the landing sequence keeps to the floor, so
    // a use in the air leaps from there instead of falling.
    const struct {
        int16_t action;
        float y;
        float speedX;
    } kRows[] = {{565, 0.0f, 20.0f}, {565, 200.0f, 20.0f}, {566, 300.0f, 40.0f}};
    for (const auto& r : kRows) {
        SeedRandom(4);
        Pair p;
        Oxtara& o = *p.a;
        o.spirit = 1000;
        o.y = r.y;
        o.SetAction(r.action);
        // Stops right after the script, before the speeds move her.
        auto scriptUntil = [&](auto done) {
            for (int i = 0; i < 400 && !done(); ++i) {
                o.ApplyMovement();
                o.UpdateStatus();
                o.Update();
            }
        };
        scriptUntil([&] { return o.actionId != r.action || o.sequenceIndex != 0; });
        ASSERT_EQ(o.actionId, r.action) << "from height " << r.y;
        EXPECT_EQ(o.sequenceIndex, 1);
        EXPECT_FLOAT_EQ(o.y, r.y) << "no fall and no gravity before the leap";
        EXPECT_FLOAT_EQ(o.speedX, r.speedX);
        EXPECT_FLOAT_EQ(o.speedY, (700.0f - r.y) * 0.05f);
        scriptUntil([&] { return o.actionId != r.action || !Objects(o, 826, 1).empty(); });
        EXPECT_EQ(Objects(o, 826, 1).size(), 6u) << "the stomp's six shards, from " << r.y;
        EXPECT_FLOAT_EQ(o.y, 0.0f);
        RunUntil(o, [&] { return o.actionId != r.action; });
        EXPECT_EQ(o.actionId, 0);
        EXPECT_TRUE(o.IsStandingOnGround());
    }
}

TEST(OxtaraSpecials, BiteCatchesOnlyAGroundedOpponentDrainsNinetyTicksThenLaunches) {
    SampleWorld world;
    Pair p;
    Oxtara& o = *p.a;
    o.spirit = 1000;
    p.b->y = 150.0f;
    o.SetAction(550);
    RunUntil(o, [&] { return o.frameIndex >= 6; });
    EXPECT_EQ(o.remainingHits, 0) << "an airborne opponent is never caught";
    p.b->y = 0.0f;
    o.Update();
    EXPECT_EQ(o.remainingHits, 1);
    o.contactState = 1;
    o.Update();
    ASSERT_EQ(o.sequenceIndex, 1);
    EXPECT_EQ(p.b->actionId, 100);
    EXPECT_EQ(p.b->hitStop, 600);
    EXPECT_FLOAT_EQ(o.x, p.b->x - 50.0f);
    RunUntil(o, [&] { return o.sequenceIndex == 2; });
    int drained = 0;
    while (o.sequenceIndex == 2 && drained < 200) {
        o.UpdateStatus();
        o.Update();
        EXPECT_FLOAT_EQ(o.drainFactor, 0.5f) << "update " << drained;
        ++drained;
    }
    EXPECT_EQ(drained, 90);
    RunUntil(o, [&] { return p.b->actionId == 74 || o.actionId != 550; });
    EXPECT_EQ(p.b->actionId, 74);
    EXPECT_EQ(p.b->limit, 100);
    EXPECT_FLOAT_EQ(p.b->knockBackX, 24.5f);
}

}  // namespace
