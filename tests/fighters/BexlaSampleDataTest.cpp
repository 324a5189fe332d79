// Bexla's sample data fits her rules: loaded as her pattern, her movement
// and knock-downs run through the sequences they step through and come to
// rest, and her objects end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/CharacterObject.h"
#include "common/battle/Pattern.h"
#include "tests/fighters/BexlaWorld.h"
#include "tests/fighters/SampleWorld.h"
#include "tools/SampleBexla.h"

namespace {

using bexlatest::Pair;
using bexlatest::Step;
using bexlatest::World;

using bexlatest::LoadSamplePattern;

TEST(BexlaSampleData, HoldsTheSoundsHerCodePlays) {
    std::vector<std::string> names;
    for (const tools::ArchiveEntry& e : tools::SampleBexlaEntries()) names.push_back(e.name);
    for (const char* n :
         {"data/se/bexla/005.wav", "data/se/bexla/026.wav", "data/character/bexla/palette001.bmp",
          "data/character/bexla/face/face000.bmp"})
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
}

TEST(BexlaSampleData, MovementAndKnockDownsComeToRestOnTheSamplePattern) {
    struct Row {
        int16_t action;
        float height, knockX, knockY;
        bool dashHeld;
    };
    // clang-format off
    const Row rows[] = {
        {6, 0, 0, 0, false}, {7, 0, 0, 0, false}, {197, 0, 0, 0, false}, {199, 0, 0, 0, false},
        {200, 0, 0, 0, false}, {201, 0, 0, 0, false}, {202, 150, 0, 0, false},
        {203, 150, 0, 0, false}, {225, 150, 0, 0, false}, {226, 150, 0, 0, false},
        {208, 0, 0, 0, false}, {211, 0, 0, 0, false}, {214, 0, 0, 0, true},
        {217, 0, 0, 0, false}, {71, 150, 8, 6, false}, {73, 150, 8, -6, false},
        {74, 150, 8, 6, false}, {77, 150, 8, 6, false}, {145, 0, 0, 0, false},
        {149, 0, 0, 0, false},
        // Sequence 1 of the air normals and sequence 3 of the volley go on
        // into a last sequence.
        {306, 0, 0, 0, false}, {308, 0, 0, 0, false}, {710, 0, 0, 0, false},
    };
    // clang-format on
    for (const Row& r : rows) {
        World world(false);
        LoadSamplePattern();
        Pair p;
        Bexla& f = *p.a;
        f.spirit = 1000;
        f.y = r.height;
        f.knockBackX = r.knockX;
        f.knockBackY = r.knockY;
        f.flightAngle = 45.0f;
        f.SetAction(r.action);
        int i = 0;
        for (; i < 2000; ++i) {
            f.buttons[3] = r.dashHeld && i < 30 ? i + 1 : 0;
            Step(f);
            if ((f.actionId == kActionStand || f.actionId == kActionCrouch) && f.y == 0.0f) break;
        }
        EXPECT_LT(i, 2000) << r.action << " never rests, stuck in " << f.actionId;
    }
}

// The flags a computer's guard and Bexla's action decision read: a swing
// cannot guard (a computer defender guards in every frame that lets it, so
// otherwise no hit of hers would land), reshaped movement keeps taking new
// actions, and reactions and ground dashes stay unguarded.
TEST(BexlaSampleData, FrameFlagsLetHitsLandAndTheDecisionRun) {
    struct Row {
        int16_t action;
        uint32_t set, clear;
    };
    // clang-format off
    const Row rows[] = {
        {0, 0x31, 0}, {6, 0x34, 0}, {7, 0x34, 0}, {8, 0x34, 0}, {150, 0x11, 0},
        {300, 0x1, 0x10}, {301, 0x1, 0x10}, {303, 0x1, 0x10}, {400, 0x1, 0x10},
        {540, 0x1, 0x10}, {306, 0x4, 0x10}, {404, 0x4, 0x10}, {600, 0x1, 0x10},
        {200, 0x1, 0x10}, {197, 0x1, 0x10}, {71, 0x4, 0x10}, {145, 0, 0x10},
    };
    // clang-format on
    World world(false);
    LoadSamplePattern();
    for (const Row& r : rows) {
        const CharacterPatternData* s = FindSequence(g_commonPatterns.map, r.action);
        ASSERT_NE(s, BlankCharacterSequence()) << r.action;
        // Over every frame of every sequence of the action.
        uint32_t all = ~0u, any = 0;
        for (; s; s = s->next && s->next->previous ? s->next : nullptr)
            for (const CharacterFrameData& f : s->frames) {
                all &= f.frameFlags;
                any |= f.frameFlags;
            }
        EXPECT_EQ(all & r.set, r.set) << r.action;
        EXPECT_EQ(any & r.clear, 0u) << r.action;
    }
    // The strikes reach past the opponent's body from where the computer
    // presses them (its nearest band ends at 90).
    bool reaches = false;
    for (const CharacterFrameData& f : FindSequence(g_commonPatterns.map, 300)->frames)
        for (const auto& box : f.attackBoxes) reaches = reaches || box.right >= 90;
    EXPECT_TRUE(reaches);
}

TEST(BexlaSampleData, ObjectsEndOnTheSamplePattern) {
    for (int16_t id : {800, 801, 807, 808, 810, 811, 812, 815, 816, 817, 821, 822, 825, 827, 848}) {
        World world(false);
        LoadSamplePattern();
        Pair p;
        const int32_t values[4] = {FloatParameter(20.0f), FloatParameter(6.0f), 0, 0};
        p.a->SpawnObject(id, 640.0f, 200.0f, 1, 1, values, 4);
        for (int i = 0; i < 3000 && !p.a->objectManager->GetObjectList().empty(); ++i)
            p.a->objectManager->Update();
        EXPECT_TRUE(p.a->objectManager->GetObjectList().empty()) << id;
    }
}

// A piece of the mine or the volley that its rules fade or count out ends
// in the sequence it started in: it never runs on into one that only a
// spawn makes (the mine's blast 4, the thrown mine 9, which springs again;
// the volley's ring 3). The shot's flash over her (821, 4) has no end of
// its own and plays through.
TEST(BexlaSampleData, PiecesEndInTheirOwnSequence) {
    const struct {
        int16_t id, sequence, never;
    } kRows[] = {{817, 3, 4}, {817, 6, 9}, {817, 8, 9}, {900, 2, 3}, {821, 4, 0}};
    for (const auto& r : kRows) {
        World world(false);
        LoadSamplePattern();
        Pair p;
        p.a->x = 200.0f;
        p.b->x = 1000.0f;
        const int32_t values[4] = {FloatParameter(30.0f), FloatParameter(4.0f),
                                   FloatParameter(static_cast<float>(r.sequence)), 0};
        p.a->SpawnObject(r.id, 640.0f, 0.0f, 1, 1, values, 4);
        bool ranOn = false;
        int i = 0;
        for (; i < 3000 && !p.a->objectManager->GetObjectList().empty(); ++i) {
            p.a->objectManager->Update();
            for (CharacterObject* o : p.a->objectManager->GetObjectList())
                ranOn = ranOn || (o->actionId == r.id && o->sequenceIndex == r.never);
        }
        EXPECT_FALSE(ranOn) << r.id << " from sequence " << r.sequence << " reached " << r.never;
        EXPECT_LT(i, 3000) << r.id << " from sequence " << r.sequence;
    }
}

}  // namespace
