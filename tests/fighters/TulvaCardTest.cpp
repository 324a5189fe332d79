// Tulva's skill-card, spell-card, system-card, card-driven and story
// actions on the sample pattern: every built one comes to rest, and the
// rules that decide what a move does (levels, charges, the grab's ticks,
// the declaration, the phase openings, the story scenes).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "battle/ShellSeam.h"
#include "engine/CsvReader.h"
#include "tests/fighters/TulvaWorld.h"

namespace {

using sampleworld::Objects;
using tulvatest::Pair;
using tulvatest::RunWhile;
using tulvatest::SampleWorld;
using tulvatest::Step;

struct DamageRecord {
    std::vector<int32_t> damage;
    std::vector<float> rate;
};
DamageRecord g_damage;
void RecordDamage(Character*, Character*, int32_t damage, float rate, int32_t, int32_t) {
    g_damage.damage.push_back(damage);
    g_damage.rate.push_back(rate);
}

// A hand of five copies of one card.
void HoldCards(Tulva& a, int32_t card) {
    a.hand.clear();
    HandCard c;
    c.id = static_cast<uint16_t>(card);
    for (int i = 0; i < 5; ++i) a.hand.push_back(c);
    a.handCount = 5;
}

// Every built card action, started on the ground (the air ones at a
// height) from either facing, ends within a bound with finite values, and
// the two facings mirror each other; the objects it made leave the pool.
TEST(TulvaCardMoves, EveryBuiltMoveComesToRestAndMirrors) {
    for (int32_t id = 500; id < 800; ++id) {
        if (!Tulva::BuiltCardAction(id) || id == 780 || id == 781) continue;
        SCOPED_TRACE(std::to_string(id));
        const bool air = id == 527 || id == 528 || id == 547 || (id >= 562 && id <= 563) ||
                         (id >= 567 && id <= 568) || (id >= 572 && id <= 573) || id == 650 ||
                         id == 660 || id == 661 || id == 795 || id == 797 || id == 798;
        float endX[2] = {};
        for (int side = 0; side < 2; ++side) {
            SampleWorld world;
            Pair p;
            Tulva& a = *p.a;
            if (side == 1) {
                a.x = 880.0f;
                p.b->x = 480.0f;
                a.facing = -1;
                p.b->facing = 1;
            }
            a.spirit = 1000;
            HoldCards(a, 200);
            a.y = air ? 200.0f : 0.0f;
            a.SetAction(id);
            const int t = RunWhile(a, static_cast<int16_t>(id), 3000);
            EXPECT_LT(t, 3000);
            EXPECT_TRUE(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.speedX));
            for (CharacterObject* o : a.objectManager->GetObjectList())
                EXPECT_TRUE(std::isfinite(o->x) && std::isfinite(o->y)) << o->actionId;
            endX[side] = side == 0 ? a.x - 400.0f : 880.0f - a.x;
            // Its objects leave the pool; 599's markers 807 have no rules
            // and stay until the round clears the pool.
            for (int i = 0; i < 1500; ++i) Step(a);
            for (CharacterObject* o : a.objectManager->GetObjectList())
                EXPECT_EQ(o->actionId, 807)
                    << "object " << o->actionId << " seq " << o->sequenceIndex;
        }
        // The fly-ins land at fixed stage points.
        if (id != 797 && id != 798) {
            EXPECT_NEAR(endX[0], endX[1], 0.01f);
        }
    }
}

// 531, 605, 612, 613 and 615 have no update: nothing of Tulva's starts them.
TEST(TulvaCardMoves, MovesWithoutAnUpdateAreNotBuilt) {
    for (int32_t id : {531, 605, 612, 613, 615}) EXPECT_FALSE(Tulva::BuiltCardAction(id)) << id;
    for (int32_t id : {530, 600, 611, 695, 696, 710, 770, 797})
        EXPECT_TRUE(Tulva::BuiltCardAction(id)) << id;
}

// The card level picks 520's sequence, which its aura pieces carry; 500 at
// level 1 skips frame 7 and dashes as it enters it.
TEST(TulvaSkillMoves, LevelsPickTheForms) {
    for (const auto& [level, piece] : {std::pair{0, 1.0f}, {1, 2.0f}, {2, 2.0f}, {3, 3.0f}}) {
        SampleWorld world;
        Pair p;
        Tulva& a = *p.a;
        a.spirit = 1000;
        a.skillLevels[1] = static_cast<int8_t>(level);
        a.SettleStatus();
        a.SetAction(520);
        std::set<float> pieces;
        for (int i = 0; i < 200 && a.actionId == 520; ++i) {
            Step(a);
            for (CharacterObject* o : Objects(a, 811)) pieces.insert(o->ParameterFloat(2));
        }
        EXPECT_EQ(pieces, std::set<float>{piece}) << level;
    }
    for (int8_t level : {0, 1}) {
        SampleWorld world;
        Pair p;
        Tulva& a = *p.a;
        a.spirit = 1000;
        a.skillLevels[0] = level;
        a.SettleStatus();
        a.SetAction(500);
        while (a.frameIndex < 7) Step(a);
        EXPECT_FLOAT_EQ(a.speedX, level == 0 ? 0.0f : 10.0f) << static_cast<int>(level);
    }
}

// 510 turns into 511 on the motion with button 3 during its slide, only at
// level 2 or more of its slot and with 200 spirit.
TEST(TulvaSkillMoves, SlideRestartsOnTheMotion) {
    struct Case {
        int8_t level;
        int16_t spirit;
        int16_t after;
    };
    for (const Case& c : {Case{2, 1000, 511}, Case{1, 1000, 510}, Case{2, 199, 510}}) {
        SampleWorld world;
        Pair p;
        Tulva& a = *p.a;
        a.skillLevels[8] = c.level;
        a.SetAction(510);
        for (int i = 0; i < 100 && a.sequenceIndex != 2; ++i) Step(a);
        ASSERT_EQ(a.sequenceIndex, 2);
        a.spirit = c.spirit;
        a.specialCommandBits = 0x4;
        a.Update();
        EXPECT_EQ(a.actionId, c.after) << static_cast<int>(c.level) << " " << c.spirit;
    }
}

// The grab's hold ticks 11 times at sequenceTicks 30..80, hits 25 % harder
// in weather 4, ends after 100 updates with the throw, and gives the
// opponent its push back.
TEST(TulvaSkillMoves, GrabTicksThenThrows) {
    const auto saved = g_battleWorldSeam.applyDamage;
    const int32_t savedWeather = g_activeWeather;
    g_battleWorldSeam.applyDamage = RecordDamage;
    for (const auto& [weather, tick, blow] : {std::tuple{0, 100, 600}, {4, 125, 750}}) {
        SampleWorld world;
        Pair p;
        Tulva& a = *p.a;
        a.spirit = 1000;
        g_activeWeather = weather;
        g_damage = {};
        a.SetAction(530);
        a.contactState = 1;
        Step(a);
        EXPECT_EQ(p.b->groundAwareMovement, 0);
        int holdTicks = 0;
        for (int i = 0; i < 400 && a.actionId == 530 && a.sequenceIndex != 3; ++i) {
            Step(a);
            if (a.sequenceIndex == 2) ++holdTicks;
        }
        for (int i = 0; i < 100 && a.actionId == 530 && g_damage.damage.size() < 12; ++i) Step(a);
        ASSERT_EQ(g_damage.damage.size(), 12u) << weather;
        for (size_t k = 0; k < 11; ++k) EXPECT_EQ(g_damage.damage[k], tick);
        EXPECT_EQ(g_damage.damage[11], blow);
        EXPECT_FLOAT_EQ(g_damage.rate[11], 850.0f);
        EXPECT_EQ(holdTicks, 100);
        EXPECT_EQ(p.b->actionId, 73);
        EXPECT_EQ(p.b->groundAwareMovement, 1);
        EXPECT_EQ(Objects(a, 815, 2).size(), 12u);
    }
    g_battleWorldSeam.applyDamage = saved;
    g_activeWeather = savedWeather;
}

// 599 lays its pairs along the ground 20 apart, one pair an update, only
// until its animation reaches frame 7.
TEST(TulvaSkillMoves, GroundRowStopsAtFrameSeven) {
    SampleWorld world;
    Pair p;
    Tulva& a = *p.a;
    a.spirit = 1000;
    a.SetAction(599);
    int framesFiveSix = 0;
    while (a.actionId == 599) {
        const bool laying = a.frameIndex >= 5 && a.frameIndex < 7;
        Step(a);
        if (laying && a.actionId == 599) ++framesFiveSix;
    }
    const auto row = Objects(a, 807);
    EXPECT_EQ(row.size(), Objects(a, 801).size());
    EXPECT_GT(row.size(), 0u);
    EXPECT_LE(row.size(), static_cast<size_t>(framesFiveSix));
    for (size_t k = 0; k < row.size(); ++k) EXPECT_EQ(row[k]->y, a.y);
}

// A declaration stops the opponent 40 updates and spends the front card;
// 607's evade state comes only with the end of its animation.
TEST(TulvaSpellCards, DeclarationAndEvadeState) {
    SampleWorld world;
    Pair p;
    Tulva& a = *p.a;
    HoldCards(a, 207);
    a.SetAction(607);
    bool declared = false;
    while (a.actionId == 607) {
        a.UpdateStatus();
        a.Update();
        declared = declared || a.pendingTimeStop == 40;
        a.ApplyMovement();
        a.SettleStatus();
        a.CountDownTimers();
        a.objectManager->Update();
        if (a.actionId == 607) {
            EXPECT_EQ(a.evadeTimer, 0);
        }
    }
    EXPECT_TRUE(declared);
    EXPECT_EQ(a.hand.size(), 4u);
    EXPECT_GE(a.evadeTimer, 899);
    EXPECT_EQ(Objects(a, 857, 0).size(), 1u);
}

// 740 from x 1000 faces left and glides at 6 an update; the phase opens in
// the 60th update of its glide with 60 updates of immunity.
TEST(TulvaStoryActions, PhaseMoveGlidesToTheCentre) {
    SampleWorld world;
    Pair p;
    Tulva& a = *p.a;
    a.x = 1000.0f;
    HoldCards(a, 12);
    a.SetAction(740);
    while (a.sequenceIndex == 0) Step(a);
    EXPECT_EQ(a.facing, -1);
    EXPECT_FLOAT_EQ(a.speedX, 6.0f);
    int glide = 0;
    while (a.sequenceIndex >= 1 && a.sequenceIndex <= 3) {
        Step(a);
        ++glide;
    }
    EXPECT_EQ(glide, 60);
    EXPECT_EQ(a.phaseWon, 1);
    // Set to 60 and counted down once by the update's own timer pass.
    EXPECT_EQ(a.strikeInvulnerability, 59);
    EXPECT_EQ(a.projectileInvulnerability, 59);
}

// 781's sequence 1 lifts the stage from 200 to 375.5 in 26 updates and
// lets it down to 0 in the 66th, when Tulva waits in 700.
TEST(TulvaStoryActions, RisingStageOffset) {
    SampleWorld world;
    Pair p;
    Tulva& a = *p.a;
    a.SetAction(781);
    a.SelectSequence(1);
    float peak = 0.0f;
    int peakAt = 0, t = 0;
    while (a.actionId == 781 && t < 200) {
        Step(a);
        ++t;
        if (a.stageOffsetY > peak) {
            peak = a.stageOffsetY;
            peakAt = t;
        }
    }
    EXPECT_FLOAT_EQ(peak, 375.5f);
    EXPECT_EQ(peakAt, 26);
    EXPECT_EQ(t, 66);
    EXPECT_EQ(a.actionId, kActionStoryCardPhase);
    EXPECT_EQ(a.stageOffsetY, 0.0f);
    EXPECT_EQ(a.StorySceneFlag(), 1);
}

// 780 after command 131 brightens the sprite 32, 47, ... 242, then 255.
TEST(TulvaStoryActions, HoverCircleBrightens) {
    SampleWorld world;
    Pair p;
    Tulva& a = *p.a;
    a.x = 800.0f;
    a.y = 640.0f;
    a.color = (a.color & 0xFF000000u) | 0x202020u;
    a.flightAngle = 100.0f;
    a.actionWork1 = 0;
    a.SetAction(780);
    a.actionWork4 = 200;  // past the descent
    a.actionWork1 = 1;
    // An update that turns the circle ends before the colour step, so
    // the values come in order but some last two updates.
    std::set<uint32_t> reds;
    for (int i = 0; i < 40; ++i) {
        Step(a);
        reds.insert(a.color >> 16 & 0xFFu);
    }
    std::set<uint32_t> expected{255};
    for (uint32_t r = 47; r <= 242; r += 15) expected.insert(r);
    EXPECT_EQ(reds, expected);
    EXPECT_EQ(a.color & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(Objects(a, 898).size(), 3u);
}

// 730's burst makes two orbs at level 0 and 38 objects at level 3.
TEST(TulvaStoryActions, OrbChaseBurstByLevel) {
    const int32_t saved = g_cpuLevel;
    for (const auto& [level, count] : {std::pair{0, 2u}, {3, 38u}}) {
        g_cpuLevel = level;
        SampleWorld world;
        Pair p;
        Tulva& a = *p.a;
        a.SetAction(730);
        for (int i = 0; i < 400 && a.sequenceIndex != 5; ++i) Step(a);
        ASSERT_EQ(a.sequenceIndex, 5);
        size_t made = 0;
        for (CharacterObject* o : Objects(a, 920))
            if (o->sequenceIndex == 1 || o->sequenceIndex == 2 || o->sequenceIndex == 7) ++made;
        EXPECT_EQ(made, count) << level;
    }
    g_cpuLevel = saved;
}

// 797 started with its counter at 20 leaves its glide in the first update
// in which its speed is below 2.
TEST(TulvaStoryActions, FlyInCounter) {
    SampleWorld world;
    Pair p;
    Tulva& a = *p.a;
    a.y = 400.0f;
    a.SetAction(797);
    a.actionWork1 = 20;
    for (int i = 0; i < 400 && a.sequenceIndex < 2; ++i) Step(a);
    ASSERT_GE(a.sequenceIndex, 2);
    while (a.sequenceIndex <= 3 && a.speedX * 0.93f >= 2.0f) Step(a);
    Step(a);
    EXPECT_EQ(a.sequenceIndex, 4);
}

}  // namespace

namespace {

// The first cell of every row of one of Tulva's sample tables (or every
// cell of its first row).
std::vector<int> SampleTable(const std::string& name, bool firstRow) {
    for (const tools::ArchiveEntry& e : tools::SampleTulvaEntries()) {
        if (e.name != "data/csv/tulva/" + name) continue;
        CsvReader csv;
        csv.Parse(std::string(e.data.begin(), e.data.end()).c_str());
        std::vector<int> ids;
        for (const CsvReader::Row& row : csv.GetTable()) {
            if (row.empty()) continue;
            if (!firstRow) {
                ids.push_back(std::atoi(row[0].c_str()));
                continue;
            }
            for (const std::string& cell : row) ids.push_back(std::atoi(cell.c_str()));
            break;
        }
        return ids;
    }
    ADD_FAILURE() << name << " is missing";
    return {};
}

}  // namespace

// The sample deck is twenty of the table's cards, every spell card among
// them and each one starting a move Tulva has rules for; the story table
// holds the sixteen phase cards the card-driven control reads.
TEST(TulvaSampleData, TheDeckPlaysEverySpellCardAndTheStoryTableEveryPhase) {
    const std::vector<int> deck = SampleTable("deck.csv", true);
    const std::vector<int> table = SampleTable("spellcard.csv", false);
    ASSERT_EQ(deck.size(), 20u);
    const std::set<int> inDeck(deck.begin(), deck.end());
    for (int id : deck) {
        EXPECT_NE(std::find(table.begin(), table.end(), id), table.end()) << id;
        if (id >= 200) {
            EXPECT_TRUE(Tulva::BuiltCardAction(400 + id)) << id;
        }
    }
    for (int id : table)
        if (id >= 200) {
            EXPECT_TRUE(inDeck.count(id)) << "spell card " << id;
        }
    std::vector<int> story = SampleTable("storySpell.csv", false);
    std::sort(story.begin(), story.end());
    std::vector<int> phases(16);
    for (int i = 0; i < 16; ++i) phases[i] = i;
    EXPECT_EQ(story, phases);
}
