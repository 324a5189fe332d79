// Ulmeth's test world: BexlaWorld's world (flat ground, recorders, seeds)
// with Ulmeth's sample pattern loaded, and a pair of Ulmeths.
#pragma once

#include <memory>

#include "fighters/ulmeth/Ulmeth.h"
#include "tests/fighters/SampleWorld.h"
#include "tools/SampleUlmeth.h"

namespace ulmethtest {

struct SampleWorld : bexlatest::World {
    SampleWorld() : bexlatest::World(false) {
        sampleworld::LoadCommonPattern(tools::SampleUlmethEntries, "ulmeth");
    }
};

inline std::unique_ptr<Ulmeth> MakeUlmeth(uint8_t side) {
    return sampleworld::Make<Ulmeth>(CreateUlmeth, side);
}

// Two Ulmeths facing each other at 400 and 800.
using Pair = sampleworld::Pair<Ulmeth, MakeUlmeth>;

// One battle update of one fighter in the character manager's pass order.
inline void Step(Ulmeth& f) {
    f.UpdateStatus();
    sampleworld::Step(f);
}

// One of Ulmeth's objects at (x, y) with its facing, layer 1.
inline UlmethObject* Spawn(Ulmeth& u, int16_t id, float x, float y,
                           std::initializer_list<float> p) {
    return static_cast<UlmethObject*>(u.SpawnObjectWith(id, x, y, u.facing, 1, p, 4));
}

// n updates of its objects alone.
inline void StepObjects(Ulmeth& u, int n) {
    for (int i = 0; i < n; ++i) u.objectManager->Update();
}

// A card-driven Ulmeth holding n cards `id`.
inline void HoldCards(Ulmeth& u, uint16_t id, int8_t n) {
    u.controlMode = 2;
    HandCard card;
    card.id = id;
    u.hand.assign(static_cast<size_t>(n), card);
    u.handCount = n;
}

inline size_t Count(Ulmeth& u, int16_t id, int16_t sequence = -1) {
    return sampleworld::Objects(u, id, sequence).size();
}

}  // namespace ulmethtest
