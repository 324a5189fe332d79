// Oxtara's test fixture: her sample pattern loaded as the common patterns,
// a pair of Oxtaras facing each other, and one battle update of a fighter.
#pragma once

#include <memory>

#include "fighters/oxtara/Oxtara.h"
#include "tests/fighters/SampleWorld.h"
#include "tools/SampleOxtara.h"

namespace oxtaratest {

struct SampleWorld : bexlatest::World {
    SampleWorld() : bexlatest::World(false) {
        sampleworld::LoadCommonPattern(tools::SampleOxtaraEntries, "oxtara");
    }
};

inline std::unique_ptr<Oxtara> MakeOxtara(uint8_t side) {
    return sampleworld::Make<Oxtara>(CreateOxtara, side);
}

// Two Oxtaras facing each other at 400 and 800.
using Pair = sampleworld::Pair<Oxtara, MakeOxtara>;

// One battle update of one fighter, in the character manager's pass order
// (Oxtara has a status pass of its own).
inline void Step(Oxtara& f) {
    f.UpdateStatus();
    sampleworld::Step(f);
}

inline size_t Count(Oxtara& f, int16_t id) { return sampleworld::Objects(f, id).size(); }

}  // namespace oxtaratest
