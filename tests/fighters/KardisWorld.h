// Kardis's test world: BexlaWorld's world (flat ground, recorders, seeds)
// with Kardis's sample pattern loaded, and a pair of Kardis fighters.
#pragma once

#include <memory>

#include "fighters/kardis/Kardis.h"
#include "tests/fighters/SampleWorld.h"
#include "tools/SampleKardis.h"

namespace kardistest {

struct SampleWorld : bexlatest::World {
    SampleWorld() : bexlatest::World(false) {
        sampleworld::LoadCommonPattern(tools::SampleKardisEntries, "kardis");
    }
};

inline std::unique_ptr<Kardis> MakeKardis(uint8_t side) {
    return sampleworld::Make<Kardis>(CreateKardis, side);
}

// Two of them facing each other at 400 and 800.
using Pair = sampleworld::Pair<Kardis, MakeKardis>;

// One battle update of one fighter in the character manager's pass order.
inline void Step(Kardis& f) {
    f.UpdateStatus();
    sampleworld::Step(f);
}

}  // namespace kardistest
