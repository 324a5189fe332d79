// Gilvane's test world: BexlaWorld's world (flat ground, recorders, seeds)
// with Gilvane's sample pattern in place of the synthetic one, two Gilvanes
// facing each other and the per-frame step of one fighter with its objects.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/CharacterObject.h"
#include "fighters/gilvane/Gilvane.h"
#include "tests/fighters/BexlaWorld.h"
#include "tools/SampleGilvane.h"

namespace gilvanetest {

struct SampleWorld : bexlatest::World {
    SampleWorld() {
        g_commonPatterns.map.clear();
        g_commonPatterns.queue.clear();
        g_commonPatterns.textures.clear();
        for (const tools::ArchiveEntry& e : tools::SampleGilvaneEntries()) {
            if (e.name != "data/character/gilvane/gilvane.pat") continue;
            std::string error;
            EXPECT_TRUE(LoadCharacterPatternBytes(e.data.data(), e.data.size(), "gilvane", nullptr,
                                                  g_commonPatterns.map, g_commonPatterns.queue,
                                                  g_commonPatterns.textures, &error))
                << error;
        }
    }
};

inline std::unique_ptr<Gilvane> MakeGilvane(uint8_t side) {
    PlayerSetup setup;
    setup.side = side;
    setup.controlKind = kControlComputer;
    std::unique_ptr<Gilvane> g(static_cast<Gilvane*>(CreateGilvane(setup)));
    g->controlMode = 1;
    g->ResetForRound();
    return g;
}

struct Pair {
    std::unique_ptr<Gilvane> a = MakeGilvane(0);
    std::unique_ptr<Gilvane> b = MakeGilvane(1);
    Pair() {
        a->SetOpponent(b.get());
        b->SetOpponent(a.get());
        a->x = 400.0f;
        b->x = 800.0f;
        a->facing = 1;
        b->facing = -1;
        for (Gilvane* g : {a.get(), b.get()}) {
            g->maxHealth = g->health = 10000;
            g->spirit = g->spiritLimit = 1000;
        }
    }
};

inline void Step(Gilvane& f) {
    f.Update();
    f.ApplyMovement();
    f.SettleStatus();
    f.CountDownTimers();
    f.objectManager->Update();
}

inline std::vector<CharacterObject*> Objects(Gilvane& f, int16_t id, int16_t sequence = -1) {
    std::vector<CharacterObject*> out;
    for (CharacterObject* o : f.objectManager->GetObjectList())
        if (o->actionId == id && (sequence < 0 || o->sequenceIndex == sequence)) out.push_back(o);
    return out;
}

}  // namespace gilvanetest
