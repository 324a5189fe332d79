// Kessin's test world: BexlaWorld's world (flat ground, recorders, seeds)
// with Kessin's sample pattern loaded, and a pair of Kessins.
#pragma once

#include <memory>
#include <string>

#include "battle/CharacterObject.h"
#include "fighters/kessin/Kessin.h"
#include "tests/fighters/BexlaWorld.h"
#include "tools/SampleKessin.h"

namespace kessintest {

struct SampleWorld : bexlatest::World {
    SampleWorld() {
        g_commonPatterns.map.clear();
        g_commonPatterns.queue.clear();
        g_commonPatterns.textures.clear();
        for (const tools::ArchiveEntry& e : tools::SampleKessinEntries()) {
            if (e.name != "data/character/kessin/kessin.pat") continue;
            std::string error;
            EXPECT_TRUE(LoadCharacterPatternBytes(e.data.data(), e.data.size(), "kessin", nullptr,
                                                  g_commonPatterns.map, g_commonPatterns.queue,
                                                  g_commonPatterns.textures, &error))
                << error;
        }
    }
};

inline std::unique_ptr<Kessin> MakeKessin(uint8_t side) {
    PlayerSetup setup;
    setup.side = side;
    setup.controlKind = kControlComputer;
    std::unique_ptr<Kessin> k(static_cast<Kessin*>(CreateKessin(setup)));
    k->controlMode = 1;
    k->ResetForRound();
    return k;
}

// Two Kessins facing each other, 400 apart.
struct Pair {
    std::unique_ptr<Kessin> a = MakeKessin(0);
    std::unique_ptr<Kessin> b = MakeKessin(1);
    Pair() {
        a->SetOpponent(b.get());
        b->SetOpponent(a.get());
        a->x = 400.0f;
        b->x = 800.0f;
        a->facing = 1;
        b->facing = -1;
    }
};

// One battle update of one fighter, in the character manager's pass order.
inline void Step(Kessin& k) {
    k.UpdateStatus();
    k.Update();
    k.ApplyMovement();
    k.SettleStatus();
    k.CountDownTimers();
    k.objectManager->Update();
}

}  // namespace kessintest
