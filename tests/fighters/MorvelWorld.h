// The test world of Morvel: BexlaWorld's world (flat ground, recorders, seeds)
// with the sample pattern of Morvel loaded, and a pair of Morvels.
#pragma once

#include <memory>

#include "fighters/morvel/Morvel.h"
#include "tests/fighters/SampleWorld.h"
#include "tools/SampleMorvel.h"

namespace morveltest {

struct SampleWorld : bexlatest::World {
    SampleWorld() : bexlatest::World(false) {
        sampleworld::LoadCommonPattern(tools::SampleMorvelEntries, "morvel");
    }
};

inline std::unique_ptr<Morvel> MakeMorvel(uint8_t side) {
    return sampleworld::Make<Morvel>(CreateMorvel, side);
}

// Two Morvels facing each other at 400 and 800.
using Pair = sampleworld::Pair<Morvel, MakeMorvel>;

// One battle update of one fighter in the character manager's pass order.
inline void Step(Morvel& f) {
    f.UpdateStatus();
    sampleworld::Step(f);
}

// Updates until the action leaves `id` or `limit` updates ran; the count.
inline int RunWhile(Morvel& f, int16_t id, int limit = 2000) {
    int t = 0;
    while (f.actionId == id && t < limit) {
        Step(f);
        ++t;
    }
    return t;
}

// One of Morvel's objects at (x, y) with its facing, layer 1.
inline MorvelObject* Spawn(Morvel& a, int16_t id, float x, float y,
                           std::initializer_list<float> p) {
    return static_cast<MorvelObject*>(a.SpawnObjectWith(id, x, y, a.facing, 1, p, 3));
}

// n updates of its objects alone.
inline void StepObjects(Morvel& a, int n) {
    for (int i = 0; i < n; ++i) a.objectManager->Update();
}

}  // namespace morveltest
