// Tulva's test world for her card moves and objects: BexlaWorld's world
// (flat ground, recorders, seeds) with Tulva's sample pattern loaded, and a
// pair of Tulvas.
#pragma once

#include <memory>

#include "fighters/tulva/Tulva.h"
#include "tests/fighters/SampleWorld.h"
#include "tools/SampleTulva.h"

namespace tulvacardtest {

struct SampleWorld : bexlatest::World {
    SampleWorld() : bexlatest::World(false) {
        sampleworld::LoadCommonPattern(tools::SampleTulvaEntries, "tulva");
    }
};

inline std::unique_ptr<Tulva> MakeTulva(uint8_t side) {
    return sampleworld::Make<Tulva>(CreateTulva, side);
}

// Two Tulvas facing each other at 400 and 800.
using Pair = sampleworld::Pair<Tulva, MakeTulva>;

// One battle update of one fighter in the character manager's pass order.
inline void Step(Tulva& f) {
    f.UpdateStatus();
    sampleworld::Step(f);
}

// Updates until the action leaves `id` or `limit` updates ran; the count.
inline int RunWhile(Tulva& f, int16_t id, int limit = 2000) {
    int t = 0;
    while (f.actionId == id && t < limit) {
        Step(f);
        ++t;
    }
    return t;
}

// One of Tulva's objects at (x, y) with her facing, layer 1.
inline CharacterObject* Spawn(Tulva& a, int16_t id, float x, float y,
                              std::initializer_list<float> p) {
    return a.SpawnObjectWith(id, x, y, a.facing, 1, p, 4);
}

// n updates of her objects alone.
inline void StepObjects(Tulva& a, int n) {
    for (int i = 0; i < n; ++i) a.objectManager->Update();
}

}  // namespace tulvacardtest
