// Jandra's test world: BexlaWorld's world (flat ground, recorders, seeds)
// with Jandra's sample pattern in place of the synthetic one, for the rules
// and invariants that hold on the data the game ships.
#pragma once

#include <memory>
#include <vector>

#include "fighters/jandra/Jandra.h"
#include "tests/fighters/SampleWorld.h"
#include "tools/SampleJandra.h"

namespace jandratest {

struct SampleWorld : bexlatest::World {
    SampleWorld() : bexlatest::World(false) {
        sampleworld::LoadCommonPattern(tools::SampleJandraEntries, "jandra");
    }
};

// The sample pattern with some of its shapes changed (a rule's frames or
// chains the data might lack).
struct ReshapedWorld : bexlatest::World {
    explicit ReshapedWorld(const std::vector<tools::FighterShape>& changes)
        : bexlatest::World(false) {
        std::vector<tools::FighterShape> shapes = tools::SampleJandraShapes();
        for (const tools::FighterShape& c : changes)
            for (tools::FighterShape& s : shapes)
                if (s.id == c.id) s = c;
        sampleworld::LoadCommonPatternBytes(tools::PlaceholderFighterPatternFile("jandra", shapes),
                                            "jandra");
    }
};

inline std::unique_ptr<Jandra> MakeJandra(uint8_t side) {
    return sampleworld::Make<Jandra>(CreateJandra, side);
}

// Two Jandras facing each other at 400 and 800.
struct Pair : sampleworld::Pair<Jandra, MakeJandra> {
    // The first fighter's hand holds only `card`.
    void Front(uint16_t card) {
        a->hand.clear();
        a->hand.push_back(HandCard{card, 0, {}});
        a->handCount = 1;
    }
};

using sampleworld::Step;

// The fighter's objects of `id` in `sequence`.
inline size_t Count(Jandra& f, int16_t id, int16_t sequence) {
    return sampleworld::Objects(f, id, sequence).size();
}

}  // namespace jandratest
