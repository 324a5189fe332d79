// Oxtara's test fixture: her sample pattern loaded as the common patterns,
// a pair of Oxtaras facing each other, and one battle update of a fighter.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/CharacterObject.h"
#include "fighters/oxtara/Oxtara.h"
#include "tests/fighters/BexlaWorld.h"
#include "tools/SampleOxtara.h"

namespace oxtaratest {

struct SampleWorld : bexlatest::World {
    SampleWorld() {
        g_commonPatterns.map.clear();
        g_commonPatterns.queue.clear();
        g_commonPatterns.textures.clear();
        for (const tools::ArchiveEntry& e : tools::SampleOxtaraEntries()) {
            if (e.name != "data/character/oxtara/oxtara.pat") continue;
            std::string error;
            EXPECT_TRUE(LoadCharacterPatternBytes(e.data.data(), e.data.size(), "oxtara", nullptr,
                                                  g_commonPatterns.map, g_commonPatterns.queue,
                                                  g_commonPatterns.textures, &error))
                << error;
        }
    }
};

inline std::unique_ptr<Oxtara> MakeOxtara(uint8_t side) {
    PlayerSetup setup;
    setup.side = side;
    setup.controlKind = kControlComputer;
    std::unique_ptr<Oxtara> o(static_cast<Oxtara*>(CreateOxtara(setup)));
    o->controlMode = 1;
    o->ResetForRound();
    return o;
}

struct Pair {
    std::unique_ptr<Oxtara> a = MakeOxtara(0);
    std::unique_ptr<Oxtara> b = MakeOxtara(1);
    Pair() {
        a->SetOpponent(b.get());
        b->SetOpponent(a.get());
        a->x = 400.0f;
        b->x = 800.0f;
        a->facing = 1;
        b->facing = -1;
    }
};

inline void Step(Oxtara& f) {
    f.UpdateStatus();
    f.Update();
    f.ApplyMovement();
    f.SettleStatus();
    f.CountDownTimers();
    f.objectManager->Update();
}

inline size_t Count(Oxtara& f, int16_t id) {
    size_t n = 0;
    for (CharacterObject* o : f.objectManager->GetObjectList())
        if (o->actionId == id) ++n;
    return n;
}

}  // namespace oxtaratest
