// Pirra's test fixture: her sample pattern loaded as the common patterns, a
// pair of Pirras facing each other, one battle update of a fighter and her
// objects counted by id.
#pragma once

#include <memory>

#include "fighters/pirra/Pirra.h"
#include "tests/fighters/SampleWorld.h"
#include "tools/SamplePirra.h"

namespace pirratest {

struct SampleWorld : bexlatest::World {
    SampleWorld() : bexlatest::World(false) {
        sampleworld::LoadCommonPattern(tools::SamplePirraEntries, "pirra");
    }
};

inline std::unique_ptr<Pirra> MakePirra(uint8_t side) {
    return sampleworld::Make<Pirra>(CreatePirra, side);
}

// Two Pirras facing each other at 400 and 800.
using Pair = sampleworld::Pair<Pirra, MakePirra>;

// One battle update of one fighter, the status pass first.
inline void Step(Pirra& f) {
    f.UpdateStatus();
    sampleworld::Step(f);
}

inline size_t Count(Pirra& f, int16_t id, int16_t sequence = -1) {
    return sampleworld::Objects(f, id, sequence).size();
}

}  // namespace pirratest
