// Feldra's test fixture: her sample pattern loaded as the common patterns,
// a pair of Feldras facing each other, one battle update of a fighter and
// her objects counted by id and sequence.
#pragma once

#include <memory>

#include "fighters/feldra/Feldra.h"
#include "tests/fighters/SampleWorld.h"
#include "tools/SampleFeldra.h"

namespace feldratest {

struct SampleWorld : bexlatest::World {
    SampleWorld() : bexlatest::World(false) {
        sampleworld::LoadCommonPattern(tools::SampleFeldraEntries, "feldra");
    }
};

inline std::unique_ptr<Feldra> MakeFeldra(uint8_t side) {
    return sampleworld::Make<Feldra>(CreateFeldra, side);
}

// Two Feldras facing each other at 400 and 800.
using Pair = sampleworld::Pair<Feldra, MakeFeldra>;

// One battle update of one fighter, in the character manager's pass order
// (the status pass first).
inline void Step(Feldra& f) {
    f.UpdateStatus();
    sampleworld::Step(f);
}

// Her objects of `id` in sequences up to `lastSequence`.
inline size_t Count(Feldra& f, int16_t id, int16_t lastSequence = 99) {
    size_t n = 0;
    for (CharacterObject* o : sampleworld::Objects(f, id))
        if (o->sequenceIndex <= lastSequence) ++n;
    return n;
}

inline size_t CountSequence(Feldra& f, int16_t id, int16_t sequence) {
    return sampleworld::Objects(f, id, sequence).size();
}

}  // namespace feldratest
