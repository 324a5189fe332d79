// The test world of Ulmeth: BexlaWorld's world (flat ground, recorders, seeds)
// with the sample pattern of Ulmeth loaded, and a pair of Ulmeths.
#pragma once

#include <memory>

#include "fighters/ulmeth/Ulmeth.h"
#include "tests/fighters/SampleWorld.h"
#include "tools/SampleUlmeth.h"

namespace ulmethtest {

struct SampleWorld : bexlatest::World {
    SampleWorld() : bexlatest::World(false) {
        sampleworld::LoadCommonPattern(tools::SampleUlmethEntries, "ulmeth");
    }
};

inline std::unique_ptr<Ulmeth> MakeUlmeth(uint8_t side) {
    return sampleworld::Make<Ulmeth>(CreateUlmeth, side);
}

// Two Ulmeths facing each other at 400 and 800.
using Pair = sampleworld::Pair<Ulmeth, MakeUlmeth>;

// One battle update of one fighter in the character manager's pass order.
inline void Step(Ulmeth& f) {
    f.UpdateStatus();
    sampleworld::Step(f);
}

// One of Ulmeth's objects at (x, y) with its facing, layer 1.
inline UlmethObject* Spawn(Ulmeth& a, int16_t id, float x, float y,
                           std::initializer_list<float> p) {
    return static_cast<UlmethObject*>(a.SpawnObjectWith(id, x, y, a.facing, 1, p, 4));
}

// n updates of its objects alone.
inline void StepObjects(Ulmeth& a, int n) {
    for (int i = 0; i < n; ++i) a.objectManager->Update();
}

}  // namespace ulmethtest
