// Feldra's rules on her sample pattern: the round reset and separate pools,
// the B volleys with and without the held follow-up, the clamped aim, the
// spirit rule of B and C, script commands, and the invariants of every own
// action.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/CharacterObject.h"
#include "common/battle/BattleCamera.h"
#include "engine/MathUtil.h"
#include "fighters/feldra/Feldra.h"
#include "tests/fighters/FeldraWorld.h"

namespace {

using namespace feldratest;

TEST(FeldraClass, RoundResetClearsHerFieldsAndMirrorPoolsStayApart) {
    SampleWorld world;
    Pair p;
    p.a->volleyTimer = -40;
    p.a->volleyCount = 3;
    p.a->spellStackLevel = 4;
    p.a->shadowOffset = 0.0f;
    p.a->ResetForRound();
    EXPECT_EQ(p.a->volleyTimer, 0);
    EXPECT_EQ(p.a->volleyCount, 0);
    EXPECT_EQ(p.a->spellStackLevel, 0);
    EXPECT_FLOAT_EQ(p.a->shadowOffset, -6.0f);
    p.a->spirit = 1000;
    p.a->SetAction(400);
    for (int i = 0; i < 40; ++i) Step(*p.a);
    EXPECT_GT(Count(*p.a, 800), 0u);
    EXPECT_EQ(Count(*p.b, 800), 0u) << "the mirror fighter's pool holds none of hers";
}

// Holding B through frame 5 takes the follow-up and a fourth volley; a
// released B fires three. Each volley is a fan of five plus, but for 401, a
// sixth wide shot of its own look (sequences 16..19). One orb is paid at the
// firing frame, before the first volley leaves.
TEST(FeldraNormals, BVolleysByHoldAndAction) {
    SampleWorld world;
    struct Case {
        int16_t action;
        bool held;
        int16_t volleys;
        size_t wideShots;
    };
    const Case cases[] = {{400, false, 3, 1}, {400, true, 4, 1}, {401, true, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.action) + (c.held ? " held" : " tapped"));
        Pair p;
        Feldra& f = *p.a;
        f.spirit = 1000;
        f.SetAction(c.action);
        f.buttons[1] = c.held ? 1 : 0;
        int16_t fired = 0;
        int paid = 0;
        for (int i = 0; i < 200 && f.actionId == c.action; ++i) {
            const size_t fans = Count(f, 800, 3);
            const size_t wide = Count(f, 800, 19) - Count(f, 800, 15);
            const int16_t spiritBefore = f.spirit;
            const bool firing = f.ActionFlag() != 0;
            Step(f);
            if (!firing && f.ActionFlag() != 0) {
                paid = spiritBefore - f.spirit;
                EXPECT_EQ(f.ActionCounter(), 0) << "no volley on the paying frame";
            }
            if (f.ActionCounter() == fired) continue;
            fired = f.ActionCounter();
            EXPECT_EQ(Count(f, 800, 3) - fans, 5u);
            EXPECT_EQ(Count(f, 800, 19) - Count(f, 800, 15) - wide, c.wideShots);
        }
        EXPECT_EQ(fired, c.volleys);
        EXPECT_EQ(paid, 200);
    }
}

TEST(FeldraNormals, BAimIsClampedToTwentyDegrees) {
    SampleWorld world;
    struct Case {
        float opponentY, opponentX;
        int16_t aim;
    };
    const Case cases[] = {{900.0f, 500.0f, -20}, {0.0f, 800.0f, 0}, {30.0f, 800.0f, -4}};
    for (const Case& c : cases) {
        Pair p;
        Feldra& f = *p.a;
        f.y = 0.0f;
        p.b->y = c.opponentY;
        p.b->x = c.opponentX;
        f.spirit = 1000;
        f.SetAction(400);
        for (int i = 0; i < 40 && f.ActionFlag() == 0; ++i) Step(f);
        EXPECT_EQ(f.ActionCounter2(), c.aim) << c.opponentY;
    }
    // Below the opponent's feet: the aim points down, clamped at +20.
    Pair p;
    p.a->y = 600.0f;
    p.a->SetAction(404);
    p.a->spirit = 1000;
    for (int i = 0; i < 40 && p.a->ActionFlag() == 0; ++i) Step(*p.a);
    EXPECT_EQ(p.a->ActionCounter2(), 20);
}

// B and C need one orb; forward C is the heavy shot, B has one form for
// neutral, forward and back.
TEST(FeldraDecision, BAndCNeedAnOrb) {
    SampleWorld world;
    struct Case {
        int16_t before;
        int button;
        int16_t spirit;
        int32_t stickX;
        int16_t expected;
    };
    const Case cases[] = {
        {0, 1, 199, 0, 0},   {0, 1, 200, 0, 400}, {0, 2, 199, 1, 0},
        {0, 2, 200, 1, 411}, {0, 2, 200, 0, 410}, {0, 1, 200, -1, 400},
    };
    for (const Case& c : cases) {
        Pair p;
        Feldra& f = *p.a;
        f.SetAction(c.before);
        f.spirit = c.spirit;
        f.stickX = c.stickX;
        f.releasedButtons[c.button] = 1;
        f.DecideAction();
        EXPECT_EQ(f.actionId, c.expected) << "button " << c.button << " spirit " << c.spirit;
    }
}

// The seeker fan of skill 0 grows with the card's level: four seekers
// unlearned, five at levels 1 to 3, six from 4; each costs one orb and the
// seekers come back from the screen's edge as three aimed shots.
TEST(FeldraSpecials, SeekerFanByLevelAndItsReturn) {
    SampleWorld world;
    struct Case {
        int8_t level;
        size_t seekers;
    };
    g_battleCamera.visibleLeft = 0.0f;
    g_battleCamera.visibleRight = 1280.0f;
    g_battleCamera.visibleTop = 600.0f;
    for (const Case c : {Case{0, 4}, Case{1, 5}, Case{3, 5}, Case{4, 6}}) {
        Pair p;
        Feldra& f = *p.a;
        f.skillLevels[0] = c.level;
        f.spirit = 1000;
        f.SetAction(500);
        for (int i = 0; i < 30 && Count(f, 810, 12) - Count(f, 810, 11) == 0; ++i) Step(f);
        EXPECT_EQ(Count(f, 810, 12) - Count(f, 810, 11), c.seekers) << int(c.level);
        EXPECT_EQ(f.spirit, 800);
    }
    Pair p;
    p.a->spirit = 1000;
    p.a->SetAction(500);
    size_t shots = 0;
    for (int i = 0; i < 300 && shots == 0; ++i) {
        Step(*p.a);
        shots = Count(*p.a, 810, 3);
    }
    EXPECT_EQ(shots % 3, 0u) << "each seeker comes back as three shots";
    EXPECT_GT(shots, 0u);
}

// Skill 0's third version streams its bombs along an arc, 16 for B and 30
// for C, paying one orb; each bomb bursts after 90 frames into a blast whose
// size follows card 108's level.
TEST(FeldraSpecials, BombStreamCountsAndBlastByLevel) {
    SampleWorld world;
    struct Case {
        int16_t action;
        int8_t level;
        size_t bombs;
        int16_t blast;
    };
    const Case cases[] = {{510, 1, 16, 1}, {511, 2, 30, 4}, {510, 3, 16, 5}, {510, 4, 16, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.action) + " level " + std::to_string(c.level));
        SeedRandom(5);
        Pair p;
        Feldra& f = *p.a;
        f.skillLevels[8] = c.level;
        f.spirit = 1000;
        f.SetAction(c.action);
        size_t most = 0;
        for (int i = 0; i < 60; ++i) {
            Step(f);
            most = std::max(most, CountSequence(f, 812, 0));
        }
        EXPECT_EQ(most, c.bombs);
        EXPECT_EQ(f.spirit, 800);
        size_t blasts = 0;
        for (int i = 0; i < 100 && blasts == 0; ++i) {
            Step(f);
            blasts = CountSequence(f, 812, c.blast);
        }
        EXPECT_GT(blasts, 0u);
        for (int16_t other : {1, 4, 5})
            if (other != c.blast) {
                EXPECT_EQ(CountSequence(f, 812, other), 0u) << other;
            }
    }
}

// The air stream hangs without gravity; landing mid-stream goes to the
// landing sequence and stops it, the bombs already out stay.
TEST(FeldraSpecials, AirBombStreamStopsOnLanding) {
    SampleWorld world;
    Pair p;
    Feldra& f = *p.a;
    f.spirit = 1000;
    f.y = 200.0f;
    f.SetAction(512);
    for (int i = 0; i < 15; ++i) Step(f);
    EXPECT_FLOAT_EQ(f.y, 200.0f) << "no gravity step of its own";
    const size_t before = CountSequence(f, 812, 0);
    EXPECT_GT(before, 0u);
    f.speedY = -100.0f;
    for (int i = 0; i < 4 && f.sequenceIndex == 0; ++i) Step(f);
    EXPECT_EQ(f.sequenceIndex, 1);
    EXPECT_EQ(f.ActionFlag(), 0);
    const size_t landed = CountSequence(f, 812, 0);
    EXPECT_GE(landed, before);
    EXPECT_LT(landed, 16u);
    for (int i = 0; i < 10; ++i) Step(f);
    EXPECT_EQ(CountSequence(f, 812, 0), landed) << "no bomb after the landing";
}

// Each command takes the highest learned version of its skill, on the ground
// and in the air; unlearned it stays the first version.
TEST(FeldraDecision, CommandsByLearnedVersion) {
    SampleWorld world;
    struct Case {
        std::vector<int> cards;
        bool air;
        uint32_t bits;
        int16_t expected;
    };
    const Case cases[] = {
        {{}, false, 0x20, 500},
        {{108}, false, 0x20, 510},
        {{108}, false, 0x40, 511},
        {{}, true, 0x40, 503},
        {{108}, true, 0x20, 512},
        {{108}, true, 0x40, 513},
        {{108}, false, 0x400, 561},
        // The other versions, highest learned first; both buttons of "236X"
        // give 525 with card 105, and its first version gives way.
        {{104}, false, 0x20, 505},
        {{104}, true, 0x40, 508},
        {{104, 108}, true, 0x20, 512},
        {{105}, false, 0x4, 525},
        {{105}, false, 0x2, 525},
        {{105, 109}, false, 0x4, 531},
        {{109}, false, 0x2, 530},
        {{106}, false, 0x4000, 546},
        {{110}, false, 0x2000, 550},
        {{107}, false, 0x200, 565},
        {{111}, false, 0x400, 571},
        {{107, 111}, false, 0x200, 570},
        // In the air "421X" needs card 102 and "236X" gives way to nothing.
        {{106}, true, 0x2000, 9},
        {{105}, true, 0x2, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.expected));
        Pair p;
        Feldra& f = *p.a;
        for (int card : c.cards) f.skillLevels[card - 100] = 1;
        f.spirit = 1000;
        Step(f);
        if (c.air) {
            f.y = 200.0f;
            f.SetAction(9);
        } else {
            f.SetAction(0);
        }
        f.specialCommandBits = c.bits;
        f.DecideAction();
        EXPECT_EQ(f.actionId, c.expected);
    }
}

// The built spell cards: 600 lays one ring of four (48 curling shots), 603
// two rings 30 frames apart (speeds 4/7, then 9/12), 606 twelve seekers,
// 601 and 651 one hand orb, 608 nine objects around the opponent, 602 one
// soul shot; each declares once, stopping the opponent for 40 updates.
TEST(FeldraSpellCards, BarragesAndOneDeclaration) {
    SampleWorld world;
    struct Case {
        int16_t action, object, firstSequence, lastSequence;
        size_t count;
    };
    const Case cases[] = {{600, 850, 0, 3, 48}, {603, 853, 0, 3, 96}, {606, 856, 12, 12, 12},
                          {601, 851, 4, 4, 1},  {651, 851, 4, 4, 1},  {608, 858, 1, 1, 9},
                          {602, 852, 0, 0, 1}};
    for (const Case& c : cases) {
        Pair p;
        Feldra& f = *p.a;
        f.SetAction(c.action);
        // The most alive at once: every shot of these barrages outlives the
        // next ring.
        size_t most = 0;
        int declarations = 0;
        for (int i = 0; i < 400 && f.actionId == c.action; ++i) {
            Step(f);
            if (f.timeStop == 40) ++declarations;
            most =
                std::max(most, Count(f, c.object, c.lastSequence) -
                                   Count(f, c.object, static_cast<int16_t>(c.firstSequence - 1)));
        }
        EXPECT_EQ(most, c.count) << c.action;
        EXPECT_EQ(declarations, 1) << c.action;
    }
}

// The drain of card 202 takes 6 health an update and never the last point;
// it stops once the opponent is below 2.
TEST(FeldraSpellCards, SoulDrainNeverTakesTheLastPoint) {
    SampleWorld world;
    Pair p;
    p.b->health = 20;
    const int32_t params[3] = {FloatParameter(0.0f), FloatParameter(0.0f), FloatParameter(4.0f)};
    p.a->SpawnObject(852, p.b->x, 100.0f, 1, 1, params, 3);
    std::vector<int16_t> seen;
    for (int i = 0; i < 6; ++i) {
        p.a->objectManager->Update();
        seen.push_back(p.b->health);
    }
    EXPECT_EQ(seen, (std::vector<int16_t>{14, 8, 2, 1, 1, 1}));
}

void HoldCard(Feldra& f, int32_t card) {
    f.hand.clear();
    HandCard c;
    c.id = static_cast<uint16_t>(card);
    f.hand.push_back(c);
    f.handCount = 1;
}

// From her idle phase 0 the front card picks the opening: the declaration
// 770 for the barrage and spiral groups, the leap 730 for the final stand;
// other ids leave her standing.
TEST(FeldraControl, FrontCardPicksTheOpening) {
    SampleWorld world;
    struct Case {
        int32_t card;
        int16_t action, phase;
    };
    const Case cases[] = {{0, 770, 1},  {3, 770, 1},  {4, 770, 1},  {8, 730, 1},
                          {11, 730, 1}, {12, 700, 0}, {247, 700, 0}};
    for (const Case& c : cases) {
        Pair p;
        Feldra& f = *p.a;
        f.controlMode = 2;
        f.SetAction(700);
        HoldCard(f, c.card);
        f.UpdateCardDrivenControl();
        EXPECT_EQ(f.actionId, c.action) << c.card;
        EXPECT_EQ(f.fighterCounters[3], c.phase) << c.card;
    }
}

// The final stand's volleys: with the timer at 0 the first comes 30 calls
// later; a burst has as many rings of twelve as the match level gives, 30
// calls apart, and the pause after it is 180 calls.
TEST(FeldraControl, FinalStandVolleysByMatchLevel) {
    SampleWorld world;
    const int32_t saved = g_cpuLevel;
    for (const auto& [level, burst] : {std::pair{0, 1}, std::pair{3, 6}}) {
        g_cpuLevel = level;
        Pair p;
        Feldra& f = *p.a;
        f.controlMode = 2;
        HoldCard(f, 8);
        f.SetActionSequence(731, 2);
        std::vector<int> volleyCalls;
        for (int call = 1; call <= 400; ++call) {
            const int32_t before = f.volleyCount;
            f.UpdateCardDrivenControl();
            if (f.volleyCount > before) volleyCalls.push_back(call);
        }
        ASSERT_GE(volleyCalls.size(), static_cast<size_t>(burst)) << level;
        EXPECT_EQ(volleyCalls[0], 30) << level;
        for (int i = 1; i < burst; ++i) EXPECT_EQ(volleyCalls[i] - volleyCalls[i - 1], 30);
        EXPECT_EQ(Count(f, 920), static_cast<size_t>(12 * volleyCalls.size()));
        if (static_cast<int>(volleyCalls.size()) > burst) {
            EXPECT_EQ(volleyCalls[burst] - volleyCalls[burst - 1], 30 + 180) << level;
        }
    }
    g_cpuLevel = saved;
}

TEST(FeldraScript, WaitsEntrancesAndUnknownCommands) {
    SampleWorld world;
    Pair p;
    Feldra& f = *p.a;
    f.SetAction(9);
    EXPECT_TRUE(f.RunCharacterScriptCommand(7)) << "waits for the stand";
    f.SetAction(0);
    EXPECT_FALSE(f.RunCharacterScriptCommand(51));
    EXPECT_FALSE(f.RunCharacterScriptCommand(999)) << "an unknown command never hangs the script";
    // 101 drops her in from high on the right; she never stops left of 800.
    f.x = 100.0f;
    EXPECT_FALSE(f.RunCharacterScriptCommand(101));
    EXPECT_EQ(f.actionId, 798);
    EXPECT_FLOAT_EQ(f.y, 960.0f);
    int steps = 0;
    for (; steps < 2000 && f.actionId == 798; ++steps) {
        Step(f);
        ASSERT_GE(f.x, 800.0f);
    }
    EXPECT_EQ(f.actionId, 700);
    EXPECT_FLOAT_EQ(f.y, 0.0f);
    EXPECT_TRUE(f.RunCharacterScriptCommand(102) == false);
}

TEST(FeldraActions, EveryOwnActionComesToRestWithoutNaNOrLeftObjects) {
    SampleWorld world;
    // Walks (4, 5) last as long as the stick is held and are left out.
    const std::vector<int16_t> ids = {
        0,   1,   2,   3,   6,   7,   8,   9,   10,  197, 198, 199, 200, 201, 202, 203, 204,
        208, 209, 210, 211, 212, 214, 215, 217, 220, 221, 222, 223, 224, 225, 226, 300, 301,
        302, 303, 304, 305, 306, 307, 308, 309, 310, 320, 321, 322, 330, 400, 401, 402, 404,
        406, 408, 409, 410, 411, 412, 414, 415, 416, 418, 500, 501, 502, 503, 510, 511, 512,
        513, 520, 521, 522, 523, 540, 541, 542, 543, 560, 561, 600, 601, 602, 603, 606, 608,
        651, 695, 696, 707, 708, 710, 720, 725, 726, 770, 795, 505, 506, 507, 508, 525, 526,
        530, 531, 545, 546, 550, 551, 562, 565, 566, 567, 570, 571, 599};
    const std::vector<int16_t> air = {6,   7,   8,   9,   202, 203, 214, 217, 225, 226, 306, 307,
                                      308, 309, 404, 406, 409, 414, 415, 416, 502, 503, 512, 513,
                                      522, 523, 542, 543, 651, 795, 507, 508, 562, 567};
    for (int16_t id : ids) {
        for (int8_t facing : {1, -1}) {
            SeedRandom(3);
            Pair p;
            Feldra& f = *p.a;
            f.facing = facing;
            p.b->x = 520.0f;
            f.spirit = 1000;
            for (int16_t a : air)
                if (a == id) f.y = 200.0f;
            f.flightAngle = 45.0f;
            f.SetAction(id);
            int steps = 0;
            auto resting = [&] {
                return (f.actionId == 0 || f.actionId == 2 || f.actionId == 700) &&
                       f.IsStandingOnGround();
            };
            for (; steps < 3000 && !(steps > 0 && resting()); ++steps) {
                Step(f);
                ASSERT_FALSE(std::isnan(f.x) || std::isnan(f.y) || std::isnan(f.speedX) ||
                             std::isnan(f.speedY))
                    << id;
            }
            EXPECT_LT(steps, 3000) << id << " never rests (at " << f.actionId << ")";
            for (int k = 0; k < 400 && !f.objectManager->GetObjectList().empty(); ++k) Step(f);
            EXPECT_TRUE(f.objectManager->GetObjectList().empty()) << id << " leaves objects";
        }
    }
}

}  // namespace
