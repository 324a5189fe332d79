// Feldra's skill-card versions and later spell cards on her sample pattern:
// the hand cards that start them, the bouncing orbs and beam heads by level,
// the held charge, the grab's throw and its release when she is hit, the
// stacking ring by use, the curse's explosion and one declaration per spell.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/CharacterObject.h"
#include "battle/ShellSeam.h"
#include "common/battle/Environment.h"
#include "tests/fighters/FeldraWorld.h"

namespace {

using namespace feldratest;

// The damage step of the battle flow, recorded: (damage, rate, hits).
struct DamageRecord {
    int32_t damage = 0;
    float rate = 0.0f;
    int32_t hits = 0;
};
DamageRecord g_lastDamage;
void RecordDamage(Character*, Character*, int32_t damage, float rate, int32_t hits, int32_t) {
    g_lastDamage = {damage, rate, hits};
}

// A hand of five copies of one card, enough for any card's cost.
void HoldCards(Feldra& f, int32_t card) {
    f.hand.clear();
    HandCard c;
    c.id = static_cast<uint16_t>(card);
    for (int i = 0; i < 5; ++i) f.hand.push_back(c);
    f.handCount = 5;
}

// Skill cards start their own version (air forms only where the skill has
// one); spell cards their action on the ground and only 201 and 207 in the
// air; 112 starts nothing.
TEST(FeldraCards, FrontCardStartsItsAction) {
    SampleWorld world;
    struct Case {
        int32_t card;
        bool air;
        int16_t expected;
    };
    const Case cases[] = {{104, false, 505}, {104, true, 507},  {105, false, 525},
                          {105, true, 9},    {106, false, 545}, {109, false, 530},
                          {110, false, 550}, {111, false, 570}, {112, false, 0},
                          {112, true, 9},    {219, false, 619}, {219, true, 9},
                          {207, true, 657},  {204, false, 604}, {209, false, 609}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.card) + (c.air ? " air" : " ground"));
        Pair p;
        Feldra& f = *p.a;
        Step(f);
        if (c.air) {
            f.y = 200.0f;
            f.SetAction(9);
        } else {
            f.SetAction(0);
        }
        HoldCards(f, c.card);
        f.buttons[5] = 1;
        f.DecideAction();
        EXPECT_EQ(f.actionId, c.expected);
    }
}

// 530 fires three orbs and 531 four, one more from level 3 of card 109,
// six frames apart; the move pays one orb.
TEST(FeldraSpecials, BouncingOrbsByLevel) {
    SampleWorld world;
    struct Case {
        int16_t action, level;
        size_t orbs;
    };
    for (const Case& c : {Case{530, 0, 3}, Case{530, 3, 4}, Case{531, 3, 5}}) {
        SCOPED_TRACE(std::to_string(c.action) + " level " + std::to_string(c.level));
        Pair p;
        Feldra& f = *p.a;
        f.spirit = 1000;
        f.skillLevels[9] = static_cast<int8_t>(c.level);
        Step(f);
        f.SetAction(c.action);
        std::vector<int> at;
        for (int i = 0; i < 200 && f.actionId == c.action; ++i) {
            const size_t before = CountSequence(f, 817, 1);
            Step(f);
            if (CountSequence(f, 817, 1) > before) at.push_back(i);
        }
        ASSERT_EQ(at.size(), c.orbs);
        for (size_t k = 1; k < at.size(); ++k) EXPECT_EQ(at[k] - at[k - 1], 6);
        EXPECT_EQ(f.spirit, 800);
    }
}

// The fan of the beam seeker opens into 3, 4 or 5 heads by card 104's level
// (the fifth with the first head's look); each head draws a beam back to
// its root.
TEST(FeldraObjects, BeamFanHeadsByLevel) {
    SampleWorld world;
    for (const auto& [level, heads] : {std::pair{1, 3}, std::pair{2, 4}, std::pair{4, 5}}) {
        Pair p;
        Feldra& f = *p.a;
        f.skillLevels[4] = static_cast<int8_t>(level);
        Step(f);
        const int32_t params[3] = {FloatParameter(-60.0f), FloatParameter(0.0f),
                                   FloatParameter(14.0f)};
        f.SpawnObject(811, 600.0f, 300.0f, 1, 1, params, 3);
        EXPECT_EQ(Count(f, 811, 3), static_cast<size_t>(heads)) << level;
        EXPECT_EQ(Count(f, 811, 11) - Count(f, 811, 7), static_cast<size_t>(heads)) << level;
        if (heads == 5) {
            EXPECT_EQ(CountSequence(f, 811, 0), 2u);
        }
    }
}

// The charge of 545 lasts 60 frames of its sequence 1 at level 0 while B is
// held, 24 when B is let go at once.
TEST(FeldraSpecials, HeldChargeLength) {
    SampleWorld world;
    for (const auto& [held, frames] : {std::pair{true, 60}, std::pair{false, 24}}) {
        Pair p;
        Feldra& f = *p.a;
        f.spirit = 1000;
        f.SetAction(545);
        f.buttons[1] = held ? 1 : 0;
        int passed = -1;
        for (int i = 0; i < 300 && f.actionId == 545; ++i) {
            Step(f);
            if (f.actionId == 545 && f.sequenceIndex == 1) passed = f.actionTicks;
        }
        EXPECT_EQ(passed, frames) << held;
        EXPECT_EQ(CountSequence(f, 821, 0), 1u) << "one steered wisp";
    }
}

// A caught opponent is carried up, then thrown into reaction 71 with its
// walls back and the damage by card 110's level and the weather; a hit on
// Feldra while she holds it gives the walls back at once.
TEST(FeldraSpecials, GrabThrowAndRelease) {
    SampleWorld world;
    struct Case {
        int8_t level;
        int32_t weather;
        int32_t damage;
    };
    const auto saved = g_battleWorldSeam.applyDamage;
    g_battleWorldSeam.applyDamage = RecordDamage;
    for (const Case& c : {Case{0, 0, 1000}, Case{4, 0, 1400}, Case{0, 4, 1250}}) {
        g_lastDamage = {};
        Pair p;
        Feldra& f = *p.a;
        Character& o = *p.b;
        f.spirit = 1000;
        f.skillLevels[10] = c.level;
        Step(f);
        const int32_t savedWeather = g_activeWeather;
        g_activeWeather = c.weather;
        o.y = 150.0f;
        f.SetAction(550);
        for (int i = 0; i < 40 && f.sequenceIndex != 1; ++i) Step(f);
        ASSERT_EQ(f.sequenceIndex, 1);
        EXPECT_EQ(f.remainingHits, 1) << "an airborne opponent can be caught";
        f.contactState = 7;
        Step(f);
        ASSERT_EQ(f.sequenceIndex, 3);
        EXPECT_EQ(o.actionId, 101);
        for (int i = 0; i < 300 && f.actionId == 550 && o.actionId != 71; ++i) {
            Step(f);
            if (o.actionId == 101) {
                EXPECT_EQ(o.groundAwareMovement, 0);
            }
        }
        EXPECT_EQ(o.actionId, 71);
        EXPECT_EQ(o.groundAwareMovement, 1);
        EXPECT_EQ(o.recoveryDelay, 6000);
        EXPECT_EQ(g_lastDamage.damage, c.damage) << static_cast<int>(c.level) << " " << c.weather;
        EXPECT_FLOAT_EQ(g_lastDamage.rate, 850.0f);
        EXPECT_EQ(g_lastDamage.hits, 1);
        g_activeWeather = savedWeather;
    }
    g_battleWorldSeam.applyDamage = saved;
    Pair p;
    Feldra& f = *p.a;
    p.b->y = 150.0f;
    f.spirit = 1000;
    f.SetAction(550);
    for (int i = 0; i < 40 && f.sequenceIndex != 1; ++i) Step(f);
    f.contactState = 7;
    Step(f);
    Step(f);
    ASSERT_EQ(p.b->groundAwareMovement, 0);
    f.SetAction(50);
    EXPECT_EQ(p.b->groundAwareMovement, 1) << "the opponent gets its walls back";
}

// Each use of 619 raises the stacking level before the rings are laid: 6,
// 8, 10 and 12 elements per ring, then 12 again; the level never passes 4
// and her greyscale ends with the ring or when the spell is cut short.
TEST(FeldraSpellCards, StackingRingGrowsWithEachUse) {
    SampleWorld world;
    Pair p;
    Feldra& f = *p.a;
    for (int use = 1; use <= 5; ++use) {
        f.SetAction(619);
        size_t ring = 0;
        for (int i = 0; i < 600 && f.actionId == 619; ++i) {
            Step(f);
            if (f.sequenceIndex == 1) {
                EXPECT_EQ(f.colorMode, 1u);
            }
            ring = std::max(ring, CountSequence(f, 869, 2));
        }
        const int level = std::min(use, 4);
        EXPECT_EQ(f.spellStackLevel, level);
        EXPECT_EQ(ring, static_cast<size_t>(4 + 2 * level)) << use;
        EXPECT_EQ(f.colorMode, 0u);
        for (int k = 0; k < 400 && !f.objectManager->GetObjectList().empty(); ++k) Step(f);
    }
    f.SetAction(619);
    for (int i = 0; i < 200 && f.colorMode == 0; ++i) Step(f);
    ASSERT_EQ(f.colorMode, 1u);
    f.SetAction(50);
    EXPECT_EQ(f.colorMode, 0u) << "a cut-short ring gives her colour back";
}

// A curse that is not broken explodes at its t = 360 (t is 0 on the update
// after it attached), with
// sound 54, one blast, one flash and sixteen pieces; its eight wisps burst
// one after another, 40 updates apart.
TEST(FeldraObjects, CurseExplodesOnTime) {
    SampleWorld world;
    Pair p;
    Feldra& f = *p.a;
    const int32_t params[3] = {FloatParameter(0.0f), FloatParameter(25.0f), FloatParameter(0.0f)};
    f.SpawnObject(855, 500.0f, 140.0f, 1, 1, params, 3);
    CharacterObject* shot = sampleworld::Objects(f, 855, 0).at(0);
    shot->contactState = 7;
    f.objectManager->Update();
    ASSERT_EQ(CountSequence(f, 855, 4), 1u);
    ASSERT_EQ(CountSequence(f, 855, 3), 8u);
    std::vector<int> wispBursts;
    int blastAt = -1;
    for (int t = 1; t <= 400 && blastAt < 0; ++t) {
        const size_t wisps = CountSequence(f, 855, 3);
        f.objectManager->Update();
        if (CountSequence(f, 855, 3) < wisps) wispBursts.push_back(t);
        if (CountSequence(f, 855, 7) == 1) blastAt = t;
    }
    EXPECT_EQ(blastAt, 361);
    EXPECT_EQ(CountSequence(f, 855, 8), 1u);
    EXPECT_EQ(CountSequence(f, 855, 9), 16u);
    EXPECT_EQ(wispBursts, (std::vector<int>{40, 80, 120, 160, 200, 240, 280, 320}));
}

// Every later spell declares once (the opponent stops for 40 updates) and
// lays its barrage: 604 its body at the opponent's x on the zero height,
// 605 one curse shot, 607 and 657 the column at Feldra, 609 one great fan,
// 619 the inner ring of six.
TEST(FeldraSpellCards, LaterSpellsDeclareOnceAndLayTheirBarrage) {
    SampleWorld world;
    struct Case {
        int16_t action, object, sequence;
        size_t count;
    };
    const Case cases[] = {{604, 854, 4, 1},  {605, 855, 0, 1}, {607, 857, 14, 1},
                          {657, 857, 14, 1}, {609, 859, 2, 1}, {619, 869, 2, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        Pair p;
        Feldra& f = *p.a;
        p.b->y = 80.0f;
        if (c.action == 657) f.y = 200.0f;
        f.SetAction(c.action);
        size_t most = 0;
        int declarations = 0;
        for (int i = 0; i < 600 && f.actionId == c.action; ++i) {
            Step(f);
            if (f.timeStop == 40) ++declarations;
            const std::vector<CharacterObject*> seen =
                sampleworld::Objects(f, c.object, c.sequence);
            if (c.action == 604 && most == 0 && !seen.empty()) {
                EXPECT_FLOAT_EQ(seen[0]->x, p.b->x);
                EXPECT_FLOAT_EQ(seen[0]->y, 0.0f);
            }
            most = std::max(most, seen.size());
        }
        EXPECT_EQ(most, c.count);
        EXPECT_EQ(declarations, 1);
    }
}

}  // namespace
