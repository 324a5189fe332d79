// Zimora's test fixture: her sample pattern loaded as the common patterns,
// a pair of Zimoras facing each other, one battle update of a fighter and
// her objects counted by id.
#pragma once

#include <memory>

#include "fighters/zimora/Zimora.h"
#include "tests/fighters/SampleWorld.h"
#include "tools/SampleZimora.h"

namespace zimoratest {

struct SampleWorld : bexlatest::World {
    SampleWorld() : bexlatest::World(false) {
        sampleworld::LoadCommonPattern(tools::SampleZimoraEntries, "zimora");
    }
};

inline std::unique_ptr<Zimora> MakeZimora(uint8_t side) {
    return sampleworld::Make<Zimora>(CreateZimora, side);
}

// Two Zimoras facing each other at 400 and 800.
using Pair = sampleworld::Pair<Zimora, MakeZimora>;

// One battle update of one fighter, the status pass first.
inline void Step(Zimora& f) {
    f.UpdateStatus();
    sampleworld::Step(f);
}

inline size_t Count(Zimora& f, int16_t id, int16_t sequence = -1) {
    return sampleworld::Objects(f, id, sequence).size();
}

}  // namespace zimoratest
