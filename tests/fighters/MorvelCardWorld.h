// Morvel's card-move test world: BexlaWorld's world (flat ground, recorders,
// seeds) with Morvel's sample pattern loaded, and a pair of Morvels.
#pragma once

#include <memory>

#include "fighters/morvel/Morvel.h"
#include "tests/fighters/SampleWorld.h"
#include "tools/SampleMorvel.h"

namespace morvelcards {

struct World : bexlatest::World {
    World() : bexlatest::World(false) {
        sampleworld::LoadCommonPattern(tools::SampleMorvelEntries, "morvel");
    }
};

inline std::unique_ptr<Morvel> MakeMorvel(uint8_t side) {
    return sampleworld::Make<Morvel>(CreateMorvel, side);
}

// Two Morvels facing each other at 400 and 800.
using Pair = sampleworld::Pair<Morvel, MakeMorvel>;

// One battle update of one fighter in the character manager's pass order.
inline void Step(Morvel& m) {
    m.UpdateStatus();
    sampleworld::Step(m);
}

}  // namespace morvelcards
