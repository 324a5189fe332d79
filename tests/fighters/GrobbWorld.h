// Grobb's test world: BexlaWorld's world (flat ground, recorders, seeds)
// with Grobb's sample pattern loaded, and a pair of Grobbs.
#pragma once

#include <memory>

#include "fighters/grobb/Grobb.h"
#include "tests/fighters/SampleWorld.h"
#include "tools/SampleGrobb.h"

namespace grobbtest {

struct SampleWorld : bexlatest::World {
    SampleWorld() : bexlatest::World(false) {
        sampleworld::LoadCommonPattern(tools::SampleGrobbEntries, "grobb");
    }
};

inline std::unique_ptr<Grobb> MakeGrobb(uint8_t side) {
    return sampleworld::Make<Grobb>(CreateGrobb, side);
}

// Two Grobbs facing each other at 400 and 800.
using Pair = sampleworld::Pair<Grobb, MakeGrobb>;

// One battle update of one fighter in the character manager's pass order.
inline void Step(Grobb& f) {
    f.UpdateStatus();
    sampleworld::Step(f);
}

}  // namespace grobbtest
