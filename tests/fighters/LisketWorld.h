// Lisket's test world: BexlaWorld's world (flat ground, recorders, seeds)
// with Lisket's sample pattern loaded, and a pair of Lisket fighters.
#pragma once

#include <memory>

#include "fighters/lisket/Lisket.h"
#include "tests/fighters/SampleWorld.h"
#include "tools/SampleLisket.h"

namespace lisketest {

struct SampleWorld : bexlatest::World {
    SampleWorld() : bexlatest::World(false) {
        sampleworld::LoadCommonPattern(tools::SampleLisketEntries, "lisket");
    }
};

inline std::unique_ptr<Lisket> MakeLisket(uint8_t side) {
    return sampleworld::Make<Lisket>(CreateLisket, side);
}

// Two fighters facing each other at 400 and 800.
using Pair = sampleworld::Pair<Lisket, MakeLisket>;

// One battle update of one fighter in the character manager's pass order.
inline void Step(Lisket& f) {
    f.UpdateStatus();
    sampleworld::Step(f);
}

}  // namespace lisketest
