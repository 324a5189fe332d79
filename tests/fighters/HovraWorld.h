// Hovra's test world: BexlaWorld's world (flat ground, recorders, seeds)
// with Hovra's sample pattern loaded, and a pair of Hovras.
#pragma once

#include <memory>

#include "fighters/hovra/Hovra.h"
#include "tests/fighters/SampleWorld.h"
#include "tools/SampleHovra.h"

namespace hovratest {

struct SampleWorld : bexlatest::World {
    SampleWorld() : bexlatest::World(false) {
        sampleworld::LoadCommonPattern(tools::SampleHovraEntries, "hovra");
    }
};

inline std::unique_ptr<Hovra> MakeHovra(uint8_t side) {
    return sampleworld::Make<Hovra>(CreateHovra, side);
}

// Two Hovras facing each other at 400 and 800.
using Pair = sampleworld::Pair<Hovra, MakeHovra>;

// One battle update of one fighter in the character manager's pass order.
inline void Step(Hovra& f) {
    f.UpdateStatus();
    sampleworld::Step(f);
}

// Updates until the action leaves `id` or `limit` updates ran; the count.
inline int RunWhile(Hovra& f, int16_t id, int limit = 2000) {
    int t = 0;
    while (f.actionId == id && t < limit) {
        Step(f);
        ++t;
    }
    return t;
}

}  // namespace hovratest
