// Lisket's test world: BexlaWorld's world (flat ground, recorders, seeds)
// with Lisket's sample pattern loaded, and a pair of Liskets.
#pragma once

#include <memory>

#include "fighters/lisket/Lisket.h"
#include "tests/fighters/SampleWorld.h"
#include "tools/SampleLisket.h"

namespace liskettest {

struct SampleWorld : bexlatest::World {
    SampleWorld() : bexlatest::World(false) {
        sampleworld::LoadCommonPattern(tools::SampleLisketEntries, "lisket");
    }
};

inline std::unique_ptr<Lisket> MakeLisket(uint8_t side) {
    return sampleworld::Make<Lisket>(CreateLisket, side);
}

// Two Liskets facing each other at 400 and 800.
using Pair = sampleworld::Pair<Lisket, MakeLisket>;

// One battle update of one fighter in the character manager's pass order.
inline void Step(Lisket& f) {
    f.UpdateStatus();
    sampleworld::Step(f);
}

// Updates until the action leaves `id` or `limit` updates ran; the count.
inline int RunWhile(Lisket& f, int16_t id, int limit = 2000) {
    int t = 0;
    while (f.actionId == id && t < limit) {
        Step(f);
        ++t;
    }
    return t;
}

}  // namespace liskettest
