// Drenna's test world: BexlaWorld's world (synthetic pattern of 10 sequences
// of 10 one-tick frames per id, flat ground, sound recorders) with two
// Drennas facing each other, and one battle frame run in the character
// manager's pass order, so that time stops take effect as in a match.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/CharacterObject.h"
#include "fighters/drenna/Drenna.h"
#include "tests/fighters/BexlaWorld.h"
#include "tools/SampleDrenna.h"

namespace drennatest {

inline std::unique_ptr<Drenna> Make(uint8_t side) {
    PlayerSetup setup;
    setup.side = side;
    setup.controlKind = kControlComputer;
    std::unique_ptr<Drenna> d(static_cast<Drenna*>(CreateDrenna(setup)));
    d->controlMode = 1;
    d->ResetForRound();
    return d;
}

struct Pair {
    std::unique_ptr<Drenna> a = Make(0);
    std::unique_ptr<Drenna> b = Make(1);
    Pair() {
        a->SetOpponent(b.get());
        b->SetOpponent(a.get());
        a->x = 400.0f;
        b->x = 800.0f;
        a->facing = 1;
        b->facing = -1;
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

inline std::vector<CharacterObject*> Objects(Drenna& f, int16_t id, int16_t sequence = -1) {
    std::vector<CharacterObject*> out;
    for (CharacterObject* o : f.objectManager->GetObjectList())
        if (o->actionId == id && (sequence < 0 || o->sequenceIndex == sequence)) out.push_back(o);
    return out;
}

// The world with Drenna's sample pattern in place of the synthetic one.
struct SampleWorld : bexlatest::World {
    SampleWorld() {
        g_commonPatterns.map.clear();
        g_commonPatterns.queue.clear();
        g_commonPatterns.textures.clear();
        for (const tools::ArchiveEntry& e : tools::SampleDrennaEntries()) {
            if (e.name != "data/character/drenna/drenna.pat") continue;
            std::string error;
            EXPECT_TRUE(LoadCharacterPatternBytes(e.data.data(), e.data.size(), "drenna", nullptr,
                                                  g_commonPatterns.map, g_commonPatterns.queue,
                                                  g_commonPatterns.textures, &error))
                << error;
        }
    }
};

}  // namespace drennatest
