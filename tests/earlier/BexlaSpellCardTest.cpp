// The earlier game's Bexla: spell cards, system-card actions and the
// scripted actions of the story, on the synthetic pattern.
#include <gtest/gtest.h>

#include "earlier/battle/Seams.h"
#include "tests/earlier/BexlaWorld.h"

namespace dorna {

using dornatest::BexlaWorld;
using dornatest::Spawned;

namespace {

// Parameter i of each spawned object of one id.
std::vector<float> SpellParams(const std::vector<Spawned>& spawned, int16_t id, size_t i) {
    std::vector<float> out;
    for (const Spawned& s : spawned)
        if (s.id == id && i < s.params.size()) out.push_back(s.params[i]);
    return out;
}

// Runs fighter a in its action until it leaves it (or the bound runs out).
void RunAction(BexlaWorld& w, int bound = 2000) {
    const int16_t id = w.a->actionId;
    for (int i = 0; i < bound && w.a->actionId == id; ++i) BexlaWorld::Step(*w.a);
}

}  // namespace

TEST(EarlierBexlaSpellCard, StreamsFireTheirShotsAndDeclareOnce) {
    const struct {
        int16_t id;
        int16_t object;
        std::vector<float> angles;
    } rows[] = {
        {600, 850, {-90, -45, 0, 45, 90}},
        {601, 853, {0, -36, -72, -108, -144, -180, -216, -252, -288, -324}},
    };
    for (const auto& row : rows) {
        BexlaWorld w;
        w.a->hand.push_back({200, 1, {}});
        w.a->RefreshHandCount();
        w.a->SetAction(row.id);
        RunAction(w);
        EXPECT_EQ(SpellParams(w.objectsA->spawned, row.object, 0), row.angles);
        EXPECT_EQ(w.world.CountEffect(115), 1);
        EXPECT_TRUE(w.a->hand.empty());
        EXPECT_EQ(w.a->actionId, kActionStand);
    }
}

TEST(EarlierBexlaSpellCard, StreamOf602FiresOncePerEntryIntoItsSequence) {
    BexlaWorld w;
    w.a->SetAction(602);
    RunAction(w);
    EXPECT_EQ(w.objectsA->Count(854), 1);  // the synthetic sequence 1 is entered once
}

TEST(EarlierBexlaSpellCard, BackHopVolleysThreeSixApartAlsoAfterLanding) {
    BexlaWorld w;
    w.a->SetAction(608);
    std::vector<int> updates;
    for (int i = 0; i < 400 && w.a->actionId == 608; ++i) {
        const size_t before = w.objectsA->spawned.size();
        BexlaWorld::Step(*w.a);
        if (w.objectsA->spawned.size() > before) updates.push_back(i);
    }
    ASSERT_EQ(updates.size(), 3u);
    EXPECT_EQ(updates[1] - updates[0], 6);
    EXPECT_EQ(updates[2] - updates[1], 6);
    std::vector<float> first;
    for (const Spawned& s : w.objectsA->spawned)
        if (s.params[2] == 0.0f) first.push_back(s.params[0]);
    EXPECT_EQ(first, (std::vector<float>{-80, -70, -60}));
}

TEST(EarlierBexlaSpellCard, RisingCardRisesThreeTimes) {
    BexlaWorld w;
    w.a->SetAction(614);
    RunAction(w);
    EXPECT_EQ(SpellParams(w.objectsA->spawned, 825, 0), (std::vector<float>{0, 0, 0, 0, -75}));
    EXPECT_EQ(w.a->ActionCounter(), 2);
}

TEST(EarlierBexlaSpellCard, HitWindowCardArmsTheWindowWithSevenObjects) {
    BexlaWorld w;
    w.a->SetAction(619);
    for (int i = 0; i < 5; ++i) w.a->Update();
    EXPECT_EQ(w.objectsA->Count(869), 7);
    EXPECT_EQ(w.a->hitWindowTimer, 900);
    // Objects below the centre line draw in front, above it behind.
    EXPECT_EQ(w.objectsA->spawned[0].layer, 1);
    EXPECT_EQ(w.objectsA->spawned[1].layer, -1);
}

TEST(EarlierBexlaSpellCard, ScriptedBurstByDifficulty) {
    const struct {
        int16_t id;
        int32_t level;
        int count;
    } rows[] = {{710, 0, 3}, {710, 3, 8}, {711, 0, 3}, {711, 3, 6}};
    const int32_t saved = g_difficulty;
    for (const auto& row : rows) {
        BexlaWorld w;
        g_difficulty = row.level;
        w.a->scriptedJumpSpeedY = 12.0f;
        w.a->scriptedJumpGravity = 0.2f;
        w.a->SetAction(row.id);
        RunAction(w);
        EXPECT_EQ(w.objectsA->Count(900), row.count) << row.id << " " << row.level;
        EXPECT_EQ(w.a->actionId, kActionStoryStand);
    }
    g_difficulty = 99;  // out of range: the top row
    BexlaWorld w;
    w.a->scriptedJumpSpeedY = 12.0f;
    w.a->scriptedJumpGravity = 0.2f;
    w.a->SetAction(710);
    RunAction(w);
    EXPECT_EQ(w.objectsA->Count(900), 8);
    g_difficulty = saved;
}

TEST(EarlierBexlaSpellCard, CentreLeapInvulnerabilityPerHealthThreshold) {
    const struct {
        std::vector<int16_t> healthSteps;
        int windows;
    } rows[] = {{{2000}, 1}, {{7000, 4000, 2000}, 3}};
    for (const auto& row : rows) {
        BexlaWorld w;
        w.a->SetAction(760);
        for (int i = 0; i < 500 && w.a->sequenceIndex != 5; ++i) BexlaWorld::Step(*w.a);
        ASSERT_EQ(w.a->sequenceIndex, 5);
        int windows = 0;
        for (int16_t h : row.healthSteps) {
            w.a->health = h;
            BexlaWorld::Step(*w.a);
            windows += w.a->ActionCounter4() == 120;
            BexlaWorld::Step(*w.a);
            EXPECT_GT(w.a->meleeInvulnerable, 0);  // set to 3, then counted down
        }
        EXPECT_EQ(windows, row.windows);
        EXPECT_EQ(w.a->ActionCounter5(), 3);
    }
}

TEST(EarlierBexlaSpellCard, EntrancesFallAndLand) {
    const struct {
        int16_t id;
        float gravity;
        float vyAfterOne;
        float landedX;
    } rows[] = {{795, 2.0f, -0.3f, -1.0f}, {797, 0.5f, -0.5f, 480.0f}};
    for (const auto& row : rows) {
        BexlaWorld w;
        w.a->y = 100.0f;
        w.a->gravity = row.gravity;
        w.a->SetAction(row.id);
        BexlaWorld::Step(*w.a);
        EXPECT_FLOAT_EQ(w.a->speedY, row.vyAfterOne);
        for (int i = 0; i < 500 && w.a->sequenceIndex == 0; ++i) BexlaWorld::Step(*w.a);
        EXPECT_EQ(w.a->y, 0.0f);
        if (row.landedX > 0.0f) {
            EXPECT_EQ(w.a->x, row.landedX);
        }
    }
}

TEST(EarlierBexlaSpellCard, ScriptedDeclarationRestartsTheCardScript) {
    BexlaWorld w;
    w.a->health = 100;
    w.a->CardScriptStep() = 4;
    w.a->AiTimer() = 9;
    w.a->SetAction(770);
    for (int i = 0; i < 7; ++i) w.a->Update();
    EXPECT_EQ(w.a->CardScriptStep(), 1);
    EXPECT_EQ(w.a->AiTimer(), 0);
    EXPECT_EQ(w.a->health, w.a->maxHealth);
    EXPECT_EQ(w.a->phaseWon, 1);
}

}  // namespace dorna
