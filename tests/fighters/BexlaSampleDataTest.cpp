// Bexla's sample data fits her rules: loaded as her pattern, her movement
// and knock-downs run through the sequences they step through and come to
// rest, and her objects end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/CharacterObject.h"
#include "battle/Pattern.h"
#include "tests/fighters/BexlaWorld.h"
#include "tools/SampleBexla.h"

namespace {

using bexlatest::Pair;
using bexlatest::Step;
using bexlatest::World;

// Replaces the world's synthetic set with Bexla's sample pattern.
void LoadSamplePattern() {
    g_commonPatterns.map.clear();
    g_commonPatterns.queue.clear();
    g_commonPatterns.textures.clear();
    for (const tools::ArchiveEntry& e : tools::SampleBexlaEntries()) {
        if (e.name != "data/character/bexla/bexla.pat") continue;
        std::string error;
        ASSERT_TRUE(LoadCharacterPatternBytes(e.data.data(), e.data.size(), "bexla", nullptr,
                                              g_commonPatterns.map, g_commonPatterns.queue,
                                              g_commonPatterns.textures, &error))
            << error;
        return;
    }
    FAIL() << "no pattern file";
}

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
    };
    // clang-format on
    for (const Row& r : rows) {
        World world;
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

TEST(BexlaSampleData, ObjectsEndOnTheSamplePattern) {
    for (int16_t id : {800, 801, 807, 808, 810, 811, 812, 815, 816, 817, 821, 822, 825, 827, 848}) {
        World world;
        LoadSamplePattern();
        Pair p;
        const int32_t values[4] = {FloatParameter(20.0f), FloatParameter(6.0f), 0, 0};
        p.a->SpawnObject(id, 640.0f, 200.0f, 1, 1, values, 4);
        for (int i = 0; i < 3000 && !p.a->objectManager->GetObjectList().empty(); ++i)
            p.a->objectManager->Update();
        EXPECT_TRUE(p.a->objectManager->GetObjectList().empty()) << id;
    }
}

}  // namespace
