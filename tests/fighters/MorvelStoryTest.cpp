// Morvel's story actions on the sample pattern: the drops land twice and end
// on their start places, the camera rise climbs in steps of 4 and holds, the
// waiting stance keeps what the previous action left; the slam's column wave,
// the column burst's rise of the stage, the fountain by level and the anchor
// stones' slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "battle/ShellSeam.h"
#include "battle/StageManager.h"
#include "common/battle/BattleCamera.h"
#include "common/battle/Environment.h"
#include "tests/fighters/MorvelWorld.h"

namespace {

TEST(MorvelStoryScenes, DropsLandTwiceAndEndOnTheirPlaces) {
    struct Case {
        int16_t action;
        float startX;
        float endX;
        int16_t endAction;
    };
    const Case cases[] = {
        {795, 300.0f, 300.0f, 700}, {797, 100.0f, 480.0f, 0}, {798, 900.0f, 800.0f, 700}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        morveltest::SampleWorld world;
        morveltest::Pair p;
        Morvel& m = *p.a;
        m.x = c.startX;
        m.y = 960.0f;
        m.speedY = 30.0f;  // replaced by the start
        m.SetAction(c.action);
        EXPECT_FLOAT_EQ(m.speedY, -15.0f);
        bool hopped = false;
        float xAtSecondLanding = -1.0f;
        for (int i = 0; i < 2000 && m.actionId == c.action; ++i) {
            const int16_t before = m.sequenceIndex;
            morveltest::Step(m);
            hopped = hopped || (m.sequenceIndex == 2 && m.speedY > 0.0f);
            if (before != 4 && m.sequenceIndex == 4) xAtSecondLanding = m.x;
        }
        EXPECT_TRUE(hopped);
        EXPECT_FLOAT_EQ(xAtSecondLanding, c.endX);
        EXPECT_FLOAT_EQ(m.y, 0.0f);
        EXPECT_EQ(m.actionId, c.endAction);
    }
}

TEST(MorvelStoryScenes, CameraRiseClimbsByFourAndHoldsAt480) {
    morveltest::SampleWorld world;
    morveltest::Pair p;
    Morvel& m = *p.a;
    m.SetAction(788);
    for (int i = 0; i < 200; ++i) {
        m.Update();
        EXPECT_EQ(g_battleCamera.heightPinned, 1);
        EXPECT_FLOAT_EQ(g_battleCamera.pinnedHeight, static_cast<float>(std::min(4 * i, 480))) << i;
    }
    EXPECT_EQ(m.actionId, 788) << "it never ends by itself";
}

TEST(MorvelStoryScenes, WaitingStanceKeepsTheSpeedsAndCounters) {
    morveltest::SampleWorld world;
    morveltest::Pair p;
    Morvel& m = *p.a;
    m.speedX = 3.0f;
    m.actionWork1 = 7;
    m.SetAction(700);
    EXPECT_FLOAT_EQ(m.speedX, 3.0f);
    EXPECT_EQ(m.actionWork1, 7);
}

}  // namespace

namespace {

// The columns beside a slam that lands in column 0 at level 0: column 0
// flattens on the landing update, column 1 ten updates later and column 2
// twenty; nothing beyond the last step, and the eight columns come once.
TEST(MorvelStoryPatterns, SlamColumnWaveSpreadsOutwardEveryTenUpdates) {
    morveltest::SampleWorld world;
    g_cpuLevel = 0;
    morveltest::Pair p;
    Morvel& m = *p.a;
    m.x = 80.0f;
    m.y = 30.0f;
    std::fill(std::begin(m.pillarHeights), std::end(m.pillarHeights), -1.0f);
    m.SetActionSequence(720, 3);
    int landedAt = -1;
    std::array<int, 8> changedAt;
    changedAt.fill(-1);
    // Until the slam's wave has had its steps (a repeat leaps elsewhere).
    for (int i = 0; i < 200 && m.actionId == 720 && (landedAt < 0 || i <= landedAt + 40); ++i) {
        morveltest::Step(m);
        if (landedAt < 0 && m.sequenceIndex == 4) landedAt = i;
        for (int c = 0; c < 8; ++c)
            if (changedAt[c] < 0 && m.pillarHeights[c] != -1.0f) changedAt[c] = i;
    }
    ASSERT_GE(landedAt, 0);
    EXPECT_EQ(changedAt[0], landedAt);
    EXPECT_FLOAT_EQ(m.pillarHeights[0], 0.0f);
    EXPECT_EQ(changedAt[1], landedAt + 10);
    EXPECT_EQ(changedAt[2], landedAt + 20);
    for (int c = 3; c < 8; ++c) EXPECT_EQ(changedAt[c], -1) << c;
    for (int c = 1; c < 3; ++c) {
        EXPECT_GE(m.pillarHeights[c], 0.0f);
        EXPECT_LT(m.pillarHeights[c], 150.0f);
    }
    EXPECT_EQ(m.pillarsRaised, 1);
    EXPECT_EQ(sampleworld::Objects(m, 961).size(), 8u);
}

// On stage 5 with two cards in hand each burst raises the stage by 120 up
// to 800; the level picks the follow-up.
TEST(MorvelStoryPatterns, ColumnBurstRaisesTheStageAndFollowsByLevel) {
    struct Case {
        int32_t level;
        uint8_t stage;
        int16_t next;
        float rise;
    };
    const Case cases[] = {{0, 5, 700, 120.0f}, {1, 5, 741, 120.0f}, {1, 3, 741, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        morveltest::SampleWorld world;
        g_cpuLevel = c.level;
        const uint8_t savedStage = g_currentStageId;
        g_currentStageId = c.stage;
        morveltest::Pair p;
        Morvel& m = *p.a;
        m.handCount = 2;
        m.SetAction(740);
        for (int i = 0; i < 200 && m.actionId == 740; ++i) morveltest::Step(m);
        EXPECT_EQ(m.actionId, c.next);
        EXPECT_FLOAT_EQ(m.stageRise, c.rise);
        for (float h : m.pillarHeights) EXPECT_GE(h, 0.0f);
        if (c.stage == 5) {
            m.stageRise = 750.0f;
            m.SetAction(740);
            for (int i = 0; i < 200 && m.actionId == 740; ++i) morveltest::Step(m);
            EXPECT_FLOAT_EQ(m.stageRise, 800.0f);
        }
        g_currentStageId = savedStage;
        g_cpuLevel = 0;
    }
}

TEST(MorvelStoryPatterns, FountainPairsByLevelAndTwelveAnchorSlots) {
    const size_t pairs[4] = {5, 9, 19, 31};
    for (int32_t level = 0; level < 4; ++level) {
        SCOPED_TRACE(level);
        morveltest::SampleWorld world;
        g_cpuLevel = level;
        morveltest::Pair p;
        Morvel& m = *p.a;
        m.SetAction(741);
        // The bullets count as they are made: they burst on the ground.
        size_t made = 0;
        for (int i = 0; i < 400 && m.actionId == 741; ++i) {
            morveltest::Step(m);
            for (CharacterObject* o : sampleworld::Objects(m, 930, 0))
                if (o->ParameterFloat(2) == 0.0f && o->actionTicks <= 1) ++made;
        }
        EXPECT_EQ(made, 2 * pairs[level]);
        g_cpuLevel = 0;
    }
    morveltest::SampleWorld world;
    morveltest::Pair p;
    Morvel& m = *p.a;
    m.SetAction(730);
    for (int i = 0; i < 400 && m.actionId == 730; ++i) morveltest::Step(m);
    EXPECT_EQ(m.actionId, 731);
    std::vector<float> slots;
    for (CharacterObject* o : sampleworld::Objects(m, 920)) slots.push_back(o->ParameterFloat(0));
    std::sort(slots.begin(), slots.end());
    ASSERT_EQ(slots.size(), 12u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(slots[static_cast<size_t>(i)], static_cast<float>(i));
}

}  // namespace

namespace {

// From action 99's finale: the columns and the stage sink from the 120th
// update (with the music and the fade) and reach 0 on the 319th, which
// moves on to the fight; its first update declares the final card.
TEST(MorvelStoryPatterns, FinalPatternSinksTheColumnsThenDeclares) {
    morveltest::SampleWorld world;
    morveltest::Pair p;
    Morvel& m = *p.a;
    m.health = 10;
    m.SetAction(750);
    EXPECT_EQ(sampleworld::Objects(m, 940).size(), 1u);
    int musicAt = -1, fightAt = -1;
    for (int i = 1; i <= 400 && fightAt < 0; ++i) {
        morveltest::Step(m);
        if (musicAt < 0 && !world.recorder.music.empty()) musicAt = i;
        if (m.sequenceIndex == 1) fightAt = i;
        if (i == 1) {
            EXPECT_FLOAT_EQ(m.stageRise, 200.0f);
            EXPECT_FLOAT_EQ(p.b->y, 200.0f);
        }
        EXPECT_FLOAT_EQ(m.x, 800.0f);
    }
    EXPECT_EQ(musicAt, 120);
    ASSERT_EQ(world.recorder.music.size(), 1u);
    EXPECT_EQ(world.recorder.music[0], "data/bgm/st06.ogg");
    EXPECT_EQ(fightAt, 319);
    for (float h : m.pillarHeights) EXPECT_FLOAT_EQ(h, 0.0f);
    EXPECT_FLOAT_EQ(m.stageRise, 0.0f);
    EXPECT_EQ(m.health, 10) << "not declared before the fight's first update";
    morveltest::Step(m);
    EXPECT_EQ(m.health, m.maxHealth);
    EXPECT_EQ(m.phaseWon, 1);
    EXPECT_EQ(m.ready, 1);
    EXPECT_EQ(m.fighterCounters[2], 120);
}

// 771 from full alpha fades out in 85 updates, then reappears in 750's
// sequence 2 over 85 more, hovering, and declares in sequence 1.
TEST(MorvelStoryPatterns, FinalDeclarationFadesOutAndBackIntoTheFight) {
    morveltest::SampleWorld world;
    morveltest::Pair p;
    Morvel& m = *p.a;
    m.SetActionSequence(771, 1);
    m.SetAlpha(255);
    int out = 0;
    while (m.actionId == 771 && out < 200) {
        morveltest::Step(m);
        ++out;
    }
    EXPECT_EQ(out, 86);  // 85 of fading, then the hand-over
    ASSERT_EQ(m.actionId, 750);
    EXPECT_EQ(m.sequenceIndex, 2);
    EXPECT_EQ(m.Alpha(), 0);
    int in = 0;
    while (m.sequenceIndex == 2 && in < 200) {
        morveltest::Step(m);
        ++in;
    }
    EXPECT_EQ(in, 86);
    EXPECT_EQ(m.Alpha(), 255);
    EXPECT_FLOAT_EQ(m.x, 800.0f);
    EXPECT_FLOAT_EQ(m.y, 200.0f);
}

}  // namespace

namespace {

// Driven by its hand (control mode 2), Morvel declares the front card and
// then runs that card's pattern: each group of four cards its own.
TEST(MorvelStoryPatterns, CardDrivenControlStartsThePatternOfTheFrontCard) {
    struct Case {
        uint16_t card;
        int16_t declaration, pattern;
    };
    const Case cases[] = {
        {0, 770, 710}, {5, 770, 720}, {9, 770, 731}, {14, 770, 740}, {17, 771, 750}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        morveltest::SampleWorld world;
        morveltest::Pair p;
        Morvel& m = *p.a;
        m.controlMode = 2;
        m.hand.assign(1, HandCard{c.card, 0, {}});
        m.handCount = 1;
        m.SetAction(700);
        bool declared = false, patterned = false;
        for (int i = 0; i < 1500 && !patterned; ++i) {
            m.UpdateCardDrivenControl();
            morveltest::Step(m);
            declared = declared || m.actionId == c.declaration;
            patterned = declared && m.actionId == c.pattern;
        }
        EXPECT_TRUE(declared);
        EXPECT_TRUE(patterned);
    }
}

// A guard or a hit resets the pattern; a guard ends standing (0), not in the
// story pose, and the card is declared again from there too (waiting for the
// pose, Morvel stood for good after the first hit it blocked).
TEST(MorvelStoryPatterns, AfterAGuardTheCardIsDeclaredAgain) {
    morveltest::SampleWorld world;
    morveltest::Pair p;
    Morvel& m = *p.a;
    m.controlMode = 2;
    m.hand.assign(1, HandCard{5, 0, {}});
    m.handCount = 1;
    m.SetAction(700);
    for (int i = 0; i < 200 && m.actionId != 720; ++i) {
        m.UpdateCardDrivenControl();
        morveltest::Step(m);
    }
    ASSERT_EQ(m.actionId, 720);
    m.SetAction(0);
    m.SetAction(150);
    int i = 0;
    for (; i < 400 && m.actionId == 150; ++i) {
        m.UpdateCardDrivenControl();
        morveltest::Step(m);
    }
    ASSERT_EQ(m.actionId, 0) << "the guard ends standing";
    bool declared = false;
    for (i = 0; i < 60 && !declared; ++i) {
        m.UpdateCardDrivenControl();
        declared = m.actionId == 770;
        morveltest::Step(m);
    }
    EXPECT_TRUE(declared);
}

}  // namespace

namespace {

// The keystone slides, bursts on the multiples of 60 its burst phase
// reaches (none at level 0, at most 2, 4, 5 above) and vanishes.
TEST(MorvelStoryObjects, KeystoneBurstsByLevelAndVanishes) {
    const int16_t most[4] = {0, 2, 4, 5};
    for (int32_t level = 0; level < 4; ++level) {
        SCOPED_TRACE(level);
        morveltest::SampleWorld world;
        sampleworld::LevelScope scope(level);
        morveltest::Pair p;
        Morvel& m = *p.a;
        MorvelObject* key = morveltest::Spawn(m, 900, 640.0f, 100.0f, {0.0f, 0.0f, 0.0f});
        int16_t bursts = 0;
        int t = 0;
        // An ended object is no longer a MorvelObject: its counters are read
        // only while it lives.
        for (; t < 1000 && key->alive && key->actionId == 900; ++t) {
            bursts = std::max(bursts, key->workCounters[2]);
            morveltest::StepObjects(m, 1);
        }
        EXPECT_LT(t, 1000) << "the keystone vanishes";
        EXPECT_LE(bursts, most[level]);
        if (level == 0) {
            EXPECT_EQ(bursts, 0);
        } else {
            EXPECT_GE(bursts, 1);
        }
        for (int k = 0; k < 1000 && !m.objectManager->GetObjectList().empty(); ++k)
            morveltest::StepObjects(m, 1);
        EXPECT_TRUE(m.objectManager->GetObjectList().empty()) << "its bullets and dust end";
    }
}

// Raised columns hold the ground at their heights; once lowered they sink,
// recording their heights on the way, and end at 0 (961 hides at 0).
TEST(MorvelStoryObjects, ColumnsHoldTheGroundAndEndWhenLowered) {
    for (int16_t id : {960, 961}) {
        SCOPED_TRACE(id);
        morveltest::SampleWorld world;
        morveltest::Pair p;
        Morvel& m = *p.a;
        m.pillarsRaised = 1;
        m.pillarHeights[2] = 200.0f;
        MorvelObject* column = morveltest::Spawn(m, id, 400.0f, 0.0f, {0.0f, 0.0f, 2.0f});
        for (int t = 0; t < 60; ++t) morveltest::StepObjects(m, 1);
        EXPECT_FLOAT_EQ(column->y, 200.0f);
        EXPECT_FLOAT_EQ(Environment::GetGroundHeightAt(400.0f), 200.0f);
        EXPECT_FLOAT_EQ(Environment::GetGroundHeightAt(600.0f), 0.0f) << "only its own span";
        m.pillarsRaised = 0;
        int t = 0;
        for (; t < 1000 && column->alive && column->actionId == id; ++t)
            morveltest::StepObjects(m, 1);
        EXPECT_LT(t, 1000);
        EXPECT_FLOAT_EQ(Environment::GetGroundHeightAt(400.0f), 0.0f);
        EXPECT_LT(m.pillarHeights[2], 200.0f) << "it recorded its height while sinking";
    }
}

// A fighter falling onto a raised column lands on it, in the battle's pass
// order: the fighters' status step clears the ground (no weather 18) before
// their updates, which come before the columns'.
TEST(MorvelStoryObjects, AFighterFallingOntoARaisedColumnLandsOnIt) {
    for (int16_t id : {960, 961}) {
        SCOPED_TRACE(id);
        morveltest::SampleWorld world;
        morveltest::Pair p;
        Morvel& m = *p.a;
        Morvel& b = *p.b;
        m.pillarsRaised = 1;
        m.pillarHeights[3] = 100.0f;
        morveltest::Spawn(m, id, 560.0f, 0.0f, {0.0f, 0.0f, 3.0f});
        morveltest::StepObjects(m, 60);
        auto frame = [&] {
            for (Morvel* f : {&m, &b}) f->UpdateStatus();
            for (Morvel* f : {&m, &b}) f->objectManager->UpdateStatus();
            for (Morvel* f : {&m, &b}) f->Update();
            for (Morvel* f : {&m, &b}) f->objectManager->Update();
            for (Morvel* f : {&m, &b}) f->ApplyMovement();
            for (Morvel* f : {&m, &b}) f->SettleStatus();
        };
        b.x = 560.0f;
        b.y = 300.0f;
        b.SetAction(9);
        b.gravity = 0.5f;
        int t = 0;
        for (; t < 300 && b.actionId == 9; ++t) frame();
        EXPECT_NE(b.actionId, 9) << "still falling on the column after " << t << " updates";
        EXPECT_FLOAT_EQ(b.y, 100.0f);
    }
}

}  // namespace

namespace {

// The stage loads and fades the finale asks for, recorded while one lives.
struct FinaleSeams {
    FinaleSeams() : stage(g_battleWorldSeam.setStage), fade(g_battleShellSeam.startScreenFadeOut) {
        stages().clear();
        fades().clear();
        g_battleWorldSeam.setStage = [](int32_t id, int32_t) { stages().push_back(id); };
        g_battleShellSeam.startScreenFadeOut = [](uint32_t argb, int32_t n) {
            fades().push_back({argb, n});
        };
    }
    ~FinaleSeams() {
        g_battleWorldSeam.setStage = stage;
        g_battleShellSeam.startScreenFadeOut = fade;
    }
    static std::vector<int32_t>& stages() {
        static std::vector<int32_t> v;
        return v;
    }
    static std::vector<std::pair<uint32_t, int32_t>>& fades() {
        static std::vector<std::pair<uint32_t, int32_t>> v;
        return v;
    }
    decltype(g_battleWorldSeam.setStage) stage;
    decltype(g_battleShellSeam.startScreenFadeOut) fade;
};

// One run of the finale from Morvel's fall with the finale card in front:
// a hash of both fighters, Morvel's objects and the ground for every update.
std::vector<uint64_t> RunFinale(uint32_t seed, int updates, int* columnsAt, int* finalAt) {
    morveltest::SampleWorld world;
    FinaleSeams seams;
    SeedRandom(seed);
    morveltest::Pair p;
    Morvel& m = *p.a;
    m.controlMode = 2;
    m.hand.clear();
    m.hand.push_back(HandCard{16, 0, {}});
    m.handCount = 1;
    m.SetAction(99);
    m.SelectSequence(4);
    m.finaleState = 2;
    std::vector<uint64_t> hashes;
    const auto mix = [](uint64_t h, float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return (h ^ bits) * 1099511628211ull;
    };
    for (int i = 1; i <= updates; ++i) {
        morveltest::Step(m);
        morveltest::Step(*p.b);
        if (*columnsAt < 0 && sampleworld::Objects(m, 962).size() == 8) *columnsAt = i;
        if (*finalAt < 0 && m.actionId == 750) *finalAt = i;
        uint64_t h = 1469598103934665603ull;
        for (const Character* c : {static_cast<Character*>(&m), static_cast<Character*>(p.b.get())})
            h = mix(mix(mix(h, c->x), c->y),
                    static_cast<float>(c->actionId * 64 + c->sequenceIndex));
        for (CharacterObject* o : m.objectManager->GetObjectList())
            h = mix(mix(mix(h, o->x), o->y), static_cast<float>(o->actionId));
        for (int x = 0; x < kGroundColumns; x += 80) h = mix(h, g_groundHeights[x]);
        hashes.push_back(h);
    }
    EXPECT_EQ(FinaleSeams::stages(), std::vector<int32_t>{6});
    EXPECT_EQ(FinaleSeams::fades().size(), 1u);
    if (!FinaleSeams::fades().empty()) {
        EXPECT_EQ(FinaleSeams::fades()[0], (std::pair<uint32_t, int32_t>{0xFFFFFFFFu, 20}));
    }
    if (*finalAt > 0) {
        EXPECT_FLOAT_EQ(p.b->x, 480.0f);
        EXPECT_EQ(p.b->facing, 1);
    }
    return hashes;
}

// The finale's scene: 300 updates of growing rumbles, then the white cover
// and the eight columns, which rise 40 an update until the first reaches
// 1000 and the final stage and pattern begin; played twice from the same
// seed it gives the same hash on every update.
TEST(MorvelStoryPatterns, FinaleRaisesTheColumnsIntoTheFinalStageAndReplays) {
    int columnsAt[2] = {-1, -1}, finalAt[2] = {-1, -1};
    const std::vector<uint64_t> first = RunFinale(11, 800, &columnsAt[0], &finalAt[0]);
    const std::vector<uint64_t> again = RunFinale(11, 800, &columnsAt[1], &finalAt[1]);
    EXPECT_EQ(columnsAt[0], 300);
    EXPECT_EQ(finalAt[0], 325) << "column 0 reaches 1000 on the 25th update of the rise";
    ASSERT_EQ(first.size(), again.size());
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], again[i]) << "update " << i + 1;
    EXPECT_EQ(columnsAt[1], columnsAt[0]);
    EXPECT_EQ(finalAt[1], finalAt[0]);
}

}  // namespace

namespace {

// A falling stone bursts near any anchor slot, the unfilled ones at (0, 0)
// and the freed ones at (-1, -1) included; away from them it falls to the
// ground and bursts there.
TEST(MorvelStoryObjects, FallingStonesBurstNearAnySlotOrOnTheGround) {
    struct Row {
        float x, y;
        bool burstsAtOnce;
    };
    for (const Row& r : {Row{50.0f, 50.0f, true}, Row{640.0f, 500.0f, false}}) {
        SCOPED_TRACE(r.x);
        morveltest::SampleWorld world;
        morveltest::Pair p;
        Morvel& m = *p.a;
        for (int k = 0; k < 12; ++k) m.anchorX[k] = m.anchorY[k] = k < 6 ? 0.0f : -1.0f;
        MorvelObject* stone = morveltest::Spawn(m, 920, r.x, r.y, {90.0f, 5.0f, 4.0f});
        morveltest::StepObjects(m, 1);
        EXPECT_EQ(stone->alive == 0 || stone->actionId != 920, r.burstsAtOnce);
        int t = 1;
        for (; t < 500 && stone->alive && stone->actionId == 920 && stone->sequenceIndex == 4; ++t)
            morveltest::StepObjects(m, 1);
        EXPECT_LT(t, 500);
        EXPECT_EQ(sampleworld::Objects(m, 920, 5).size(), 1u) << "its burst";
    }
}

// A rock lands and leaves an anchor stone in the slot the counter hands
// out; the stone rises, hovers in its slot and frees it after 150 updates.
TEST(MorvelStoryObjects, LandingRockLeavesAnAnchorStoneThatHoldsItsSlot) {
    morveltest::SampleWorld world;
    morveltest::Pair p;
    Morvel& m = *p.a;
    m.debrisCounter = 11.0f;
    morveltest::Spawn(m, 920, 640.0f, 300.0f, {90.0f, 10.0f, 9.0f});
    ASSERT_EQ(sampleworld::Objects(m, 920, 10).size(), 1u) << "the rock's shadow";
    int t = 0;
    for (; t < 200 && sampleworld::Objects(m, 920, 1).empty(); ++t) morveltest::StepObjects(m, 1);
    ASSERT_EQ(sampleworld::Objects(m, 920, 1).size(), 1u);
    MorvelObject* anchor = static_cast<MorvelObject*>(sampleworld::Objects(m, 920, 1)[0]);
    EXPECT_FLOAT_EQ(anchor->ParameterFloat(0), 11.0f);
    EXPECT_FLOAT_EQ(m.debrisCounter, 0.0f) << "the slots go round 0..11";
    for (t = 0; t < 300 && anchor->sequenceIndex != 2; ++t) morveltest::StepObjects(m, 1);
    ASSERT_EQ(anchor->sequenceIndex, 2);
    morveltest::StepObjects(m, 1);
    EXPECT_FLOAT_EQ(m.anchorX[11], anchor->x);
    EXPECT_GT(m.anchorY[11], 0.0f);
    for (t = 0; t < 300 && anchor->sequenceIndex == 2; ++t) morveltest::StepObjects(m, 1);
    EXPECT_FLOAT_EQ(m.anchorX[11], -1.0f);
    EXPECT_FLOAT_EQ(m.anchorY[11], -1.0f);
    for (t = 0; t < 1000 && !m.objectManager->GetObjectList().empty(); ++t)
        morveltest::StepObjects(m, 1);
    EXPECT_TRUE(m.objectManager->GetObjectList().empty());
}

}  // namespace

namespace {

// The final pattern's ring spreader sends a ring of 16 bullets every 10
// updates until its count is spent; its rotating cross sets four beams
// every 20, 10, 6 or 4 updates by level until its time is up.
TEST(MorvelStoryObjects, FinalPatternRingsAndCrossKeepTheirCountsAndEnd) {
    for (int32_t level : {0, 3}) {
        SCOPED_TRACE(level);
        morveltest::SampleWorld world;
        sampleworld::LevelScope scope(level);
        morveltest::Pair p;
        Morvel& m = *p.a;
        m.health = 1000;
        MorvelObject* parent = morveltest::Spawn(m, 920, 640.0f, 500.0f, {0.0f, 0.0f, 2.0f});
        auto* rings = static_cast<MorvelObject*>(
            parent->SpawnWith(940, 640.0f, 500.0f, 1, 1, {0.0f, 0.0f, 14.0f, 2.0f}, 4, true));
        auto* cross = static_cast<MorvelObject*>(parent->SpawnWith(
            940, 640.0f, 500.0f, 1, 1, {0.0f, 4.0f, 15.0f, 100.0f, 60.0f}, 5, true));
        ASSERT_TRUE(rings && cross);
        size_t bullets = 0, beams = 0;
        int ringsEnd = -1, crossEnd = -1;
        for (int t = 1; t <= 70; ++t) {
            morveltest::StepObjects(m, 1);
            for (CharacterObject* o : sampleworld::Objects(m, 940)) {
                if (o->actionTicks > 1) continue;
                if (o->sequenceIndex == 2) ++bullets;
                if (o->sequenceIndex == 7) ++beams;
            }
            if (ringsEnd < 0 && !rings->alive) ringsEnd = t;
            if (crossEnd < 0 && !cross->alive) crossEnd = t;
        }
        EXPECT_EQ(bullets, 48u) << "three rings of 16 (counts 0, 1 and 2)";
        EXPECT_EQ(ringsEnd, 31);
        EXPECT_EQ(beams, 4u * (level == 0 ? 3u : 15u));
        EXPECT_EQ(crossEnd, 61);
    }
}

}  // namespace
