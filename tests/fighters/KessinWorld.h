// Kessin's test world: BexlaWorld's world (flat ground, recorders, seeds)
// with Kessin's sample pattern loaded, and a pair of Kessins.
#pragma once

#include <memory>

#include "fighters/kessin/Kessin.h"
#include "tests/fighters/SampleWorld.h"
#include "tools/SampleKessin.h"

namespace kessintest {

struct SampleWorld : bexlatest::World {
    SampleWorld() : bexlatest::World(false) {
        sampleworld::LoadCommonPattern(tools::SampleKessinEntries, "kessin");
    }
};

inline std::unique_ptr<Kessin> MakeKessin(uint8_t side) {
    return sampleworld::Make<Kessin>(CreateKessin, side);
}

// Two Kessins facing each other at 400 and 800.
using Pair = sampleworld::Pair<Kessin, MakeKessin>;

// One battle update of one fighter, in the character manager's pass order
// (Kessin has a status pass of its own).
inline void Step(Kessin& f) {
    f.UpdateStatus();
    sampleworld::Step(f);
}

}  // namespace kessintest
