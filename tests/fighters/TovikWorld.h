// Tovik's test world: BexlaWorld's world (flat ground, recorders, seeds) with
// Tovik's sample pattern in place of the synthetic one, for the rules and
// invariants that hold on the data the game ships; and a pair of Toviks.
#pragma once

#include <memory>

#include "fighters/tovik/Tovik.h"
#include "tests/fighters/SampleWorld.h"
#include "tools/SampleTovik.h"

namespace toviktest {

struct SampleWorld : bexlatest::World {
    SampleWorld() : bexlatest::World(false) {
        sampleworld::LoadCommonPattern(tools::SampleTovikEntries, "tovik");
    }
};

inline std::unique_ptr<Tovik> MakeTovik(uint8_t side) {
    return sampleworld::Make<Tovik>(CreateTovik, side);
}

// Two Toviks facing each other at 400 and 800.
using Pair = sampleworld::Pair<Tovik, MakeTovik>;

using sampleworld::Objects;
using sampleworld::Step;

}  // namespace toviktest
