// Ambrel's test world: BexlaWorld's world (flat ground, recorders, seeds)
// with Ambrel's sample pattern loaded, and a pair of Ambrels.
#pragma once

#include <memory>

#include "fighters/ambrel/Ambrel.h"
#include "tests/fighters/SampleWorld.h"
#include "tools/SampleAmbrel.h"

namespace ambreltest {

struct SampleWorld : bexlatest::World {
    SampleWorld() : bexlatest::World(false) {
        sampleworld::LoadCommonPattern(tools::SampleAmbrelEntries, "ambrel");
    }
};

inline std::unique_ptr<Ambrel> MakeAmbrel(uint8_t side) {
    return sampleworld::Make<Ambrel>(CreateAmbrel, side);
}

// Two Ambrels facing each other at 400 and 800.
using Pair = sampleworld::Pair<Ambrel, MakeAmbrel>;

// One battle update of one fighter in the character manager's pass order.
inline void Step(Ambrel& f) {
    f.UpdateStatus();
    sampleworld::Step(f);
}

// Updates until the action leaves `id` or `limit` updates ran; the count.
inline int RunWhile(Ambrel& f, int16_t id, int limit = 2000) {
    int t = 0;
    while (f.actionId == id && t < limit) {
        Step(f);
        ++t;
    }
    return t;
}

// One of Ambrel's objects at (x, y) with her facing, layer 1.
inline AmbrelObject* Spawn(Ambrel& a, int16_t id, float x, float y,
                           std::initializer_list<float> p) {
    return static_cast<AmbrelObject*>(a.SpawnObjectWith(id, x, y, a.facing, 1, p, 3));
}

// n updates of her objects alone.
inline void StepObjects(Ambrel& a, int n) {
    for (int i = 0; i < n; ++i) a.objectManager->Update();
}

}  // namespace ambreltest
