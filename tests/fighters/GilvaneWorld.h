// Gilvane's test world: BexlaWorld's world (flat ground, recorders, seeds)
// with Gilvane's sample pattern in place of the synthetic one, two Gilvanes
// facing each other and the per-frame step of one fighter with its objects.
#pragma once

#include <memory>

#include "fighters/gilvane/Gilvane.h"
#include "tests/fighters/SampleWorld.h"
#include "tools/SampleGilvane.h"

namespace gilvanetest {

struct SampleWorld : bexlatest::World {
    SampleWorld() : bexlatest::World(false) {
        sampleworld::LoadCommonPattern(tools::SampleGilvaneEntries, "gilvane");
    }
};

inline std::unique_ptr<Gilvane> MakeGilvane(uint8_t side) {
    return sampleworld::Make<Gilvane>(CreateGilvane, side);
}

// Two Gilvanes facing each other at 400 and 800.
// Full health and spirit, so a test's attacks are never cut short.
struct Pair : sampleworld::Pair<Gilvane, MakeGilvane> {
    Pair() {
        for (Gilvane* g : {a.get(), b.get()}) {
            g->maxHealth = g->health = 10000;
            g->spirit = g->spiritLimit = 1000;
        }
    }
};

using sampleworld::Objects;
using sampleworld::Step;

}  // namespace gilvanetest
