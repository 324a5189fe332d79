// Tovik's test world: BexlaWorld's world (flat ground, recorders, seeds) with
// Tovik's sample pattern in place of the synthetic one, for the rules and
// invariants that hold on the data the game ships; and a pair of Toviks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/CharacterObject.h"
#include "fighters/tovik/Tovik.h"
#include "tests/fighters/BexlaWorld.h"
#include "tools/SampleTovik.h"

namespace toviktest {

struct SampleWorld : bexlatest::World {
    SampleWorld() {
        g_commonPatterns.map.clear();
        g_commonPatterns.queue.clear();
        g_commonPatterns.textures.clear();
        for (const tools::ArchiveEntry& e : tools::SampleTovikEntries()) {
            if (e.name != "data/character/tovik/tovik.pat") continue;
            std::string error;
            EXPECT_TRUE(LoadCharacterPatternBytes(e.data.data(), e.data.size(), "tovik", nullptr,
                                                  g_commonPatterns.map, g_commonPatterns.queue,
                                                  g_commonPatterns.textures, &error))
                << error;
        }
    }
};

inline std::unique_ptr<Tovik> MakeTovik(uint8_t side) {
    PlayerSetup setup;
    setup.side = side;
    setup.controlKind = kControlComputer;
    std::unique_ptr<Tovik> t(static_cast<Tovik*>(CreateTovik(setup)));
    t->controlMode = 1;
    t->ResetForRound();
    return t;
}

// Two Toviks facing each other, 400 apart.
struct Pair {
    std::unique_ptr<Tovik> a = MakeTovik(0);
    std::unique_ptr<Tovik> b = MakeTovik(1);
    Pair() {
        a->SetOpponent(b.get());
        b->SetOpponent(a.get());
        a->x = 400.0f;
        b->x = 800.0f;
        a->facing = 1;
        b->facing = -1;
    }
};

inline void Step(Tovik& f) {
    f.Update();
    f.ApplyMovement();
    f.SettleStatus();
    f.CountDownTimers();
    f.objectManager->Update();
}

inline std::vector<CharacterObject*> Objects(Tovik& f, int16_t id, int16_t sequence = -1) {
    std::vector<CharacterObject*> out;
    for (CharacterObject* o : f.objectManager->GetObjectList())
        if (o->actionId == id && (sequence < 0 || o->sequenceIndex == sequence)) out.push_back(o);
    return out;
}

}  // namespace toviktest
