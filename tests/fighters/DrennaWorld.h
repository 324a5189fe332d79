// Drenna's test world: BexlaWorld's world (synthetic pattern of 10 sequences
// of 10 one-tick frames per id, flat ground, sound recorders) with two
// Drennas facing each other, and one battle frame run in the character
// manager's pass order, so that time stops take effect as in a match.
#pragma once

#include <memory>
#include <vector>

#include "fighters/drenna/Drenna.h"
#include "tests/fighters/SampleWorld.h"
#include "tools/SampleDrenna.h"

namespace drennatest {

inline std::unique_ptr<Drenna> Make(uint8_t side) {
    return sampleworld::Make<Drenna>(CreateDrenna, side);
}

// Two Drennas facing each other at 400 and 800, with health to spare.
struct Pair : sampleworld::Pair<Drenna, Make> {
    Pair() {
        for (Drenna* d : {a.get(), b.get()}) d->maxHealth = d->health = 10000;
    }
};

// One battle frame of both fighters, in the order the character manager
// runs its passes (the input step and the hit check left out).
inline void Frame(Drenna& first, Drenna& second) {
    Drenna* both[2] = {&first, &second};
    for (Drenna* d : both) d->cardGaugeFactor = 1.0f;
    for (Drenna* d : both) d->Update();
    for (Drenna* d : both) d->UpdateMovementAndDecision();
    for (Drenna* d : both) d->objectManager->Update();
    for (Drenna* d : both) d->ApplyMovement();
    for (Drenna* d : both) d->SettleStatus();
    for (Drenna* d : both) d->CountDownTimers();
}

using sampleworld::Objects;

// The world with Drenna's sample pattern in place of the synthetic one.
struct SampleWorld : bexlatest::World {
    SampleWorld() : bexlatest::World(false) {
        sampleworld::LoadCommonPattern(tools::SampleDrennaEntries, "drenna");
    }
};

// The sample pattern (without its frame cues) with some of its shapes
// changed.
struct ReshapedWorld : bexlatest::World {
    explicit ReshapedWorld(const std::vector<tools::FighterShape>& changes)
        : bexlatest::World(false) {
        std::vector<tools::FighterShape> shapes = tools::SampleDrennaShapes();
        for (const tools::FighterShape& c : changes)
            for (tools::FighterShape& s : shapes)
                if (s.id == c.id) s = c;
        sampleworld::LoadCommonPatternBytes(tools::PlaceholderFighterPatternFile("drenna", shapes),
                                            "drenna");
    }
};

}  // namespace drennatest
