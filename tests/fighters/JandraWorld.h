// Jandra's test world: BexlaWorld's world (flat ground, recorders, seeds)
// with Jandra's sample pattern in place of the synthetic one, for the rules
// and invariants that hold on the data the game ships.
#pragma once

#include <memory>
#include <string>

#include "battle/CharacterObject.h"
#include "fighters/jandra/Jandra.h"
#include "tests/fighters/BexlaWorld.h"
#include "tools/SampleJandra.h"

namespace jandratest {

struct SampleWorld : bexlatest::World {
    SampleWorld() {
        g_commonPatterns.map.clear();
        g_commonPatterns.queue.clear();
        g_commonPatterns.textures.clear();
        for (const tools::ArchiveEntry& e : tools::SampleJandraEntries()) {
            if (e.name != "data/character/jandra/jandra.pat") continue;
            std::string error;
            EXPECT_TRUE(LoadCharacterPatternBytes(e.data.data(), e.data.size(), "jandra", nullptr,
                                                  g_commonPatterns.map, g_commonPatterns.queue,
                                                  g_commonPatterns.textures, &error))
                << error;
        }
    }
};

// A Jandra built as the factory builds her, under computer control, reset
// for a round.
inline std::unique_ptr<Jandra> MakeJandra(uint8_t side) {
    PlayerSetup setup;
    setup.side = side;
    setup.controlKind = kControlComputer;
    std::unique_ptr<Jandra> j(static_cast<Jandra*>(CreateJandra(setup)));
    j->controlMode = 1;
    j->ResetForRound();
    return j;
}

// Two Jandras facing each other at 400 and 800.
struct Pair {
    std::unique_ptr<Jandra> a = MakeJandra(0);
    std::unique_ptr<Jandra> b = MakeJandra(1);
    Pair() {
        a->SetOpponent(b.get());
        b->SetOpponent(a.get());
        a->x = 400.0f;
        b->x = 800.0f;
        a->facing = 1;
        b->facing = -1;
    }
    // The first fighter's hand holds only `card`.
    void Front(uint16_t card) {
        a->hand.clear();
        a->hand.push_back(HandCard{card, 0, {}});
        a->handCount = 1;
    }
};

// One battle frame of one fighter's own passes and its objects.
inline void Step(Jandra& f) {
    f.Update();
    f.ApplyMovement();
    f.SettleStatus();
    f.CountDownTimers();
    f.objectManager->Update();
}

// The fighter's objects of `id` in `sequence`.
inline size_t Count(Jandra& f, int16_t id, int16_t sequence) {
    size_t n = 0;
    for (CharacterObject* o : f.objectManager->GetObjectList())
        if (o->actionId == id && o->sequenceIndex == sequence) ++n;
    return n;
}

}  // namespace jandratest
