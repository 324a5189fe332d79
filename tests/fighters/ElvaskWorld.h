// Test fixture for Elvask on its own sample pattern: two Elvasks facing each
// other on a flat ground, the first stepped through its update, movement,
// status and objects, with finders for its objects.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/CharacterObject.h"
#include "common/battle/Environment.h"
#include "common/battle/Pattern.h"
#include "engine/MathUtil.h"
#include "fighters/elvask/Elvask.h"
#include "tests/fighters/SampleWorld.h"
#include "tools/SampleElvask.h"

namespace elvasktest {

// An Elvask on `side`, under computer control in `controlMode`.
inline std::unique_ptr<Elvask> MakeElvask(uint8_t side, uint8_t controlMode = 1) {
    return sampleworld::Make<Elvask>(CreateElvask, side, controlMode);
}

// One update of a fighter stepped alone: its action, movement, status,
// timers and objects.
inline void Step(Elvask& e) {
    e.Update();
    e.ApplyMovement();
    e.SettleStatus();
    e.CountDownTimers();
    e.objectManager->Update();
}

// The fighter's live objects id (in sequence, or any).
inline std::vector<CharacterObject*> Objects(Elvask& e, int16_t id, int16_t sequence = -1) {
    std::vector<CharacterObject*> out;
    for (CharacterObject* o : e.objectManager->GetObjectList())
        if (o->alive && o->actionId == id && (sequence < 0 || o->sequenceIndex == sequence))
            out.push_back(o);
    return out;
}

class SampleWorld : public ::testing::Test {
protected:
    void SetUp() override {
        bool loaded = false;
        for (const tools::ArchiveEntry& e : tools::SampleElvaskEntries()) {
            if (e.name != "data/character/elvask/elvask.pat") continue;
            std::string error;
            loaded = LoadCharacterPatternBytes(e.data.data(), e.data.size(), "elvask", nullptr,
                                               g_commonPatterns.map, g_commonPatterns.queue,
                                               g_commonPatterns.textures, &error);
        }
        ASSERT_TRUE(loaded);
        ClearGroundHeights();
        SeedRandom(9);
        PlayerSetup setup;
        setup.controlKind = kControlComputer;
        a.reset(static_cast<Elvask*>(CreateElvask(setup)));
        setup.side = 1;
        b.reset(static_cast<Elvask*>(CreateElvask(setup)));
        a->SetOpponent(b.get());
        b->SetOpponent(a.get());
        a->ResetForRound();
        b->ResetForRound();
        a->x = 400.0f;
        b->x = 900.0f;
        a->spirit = 1000;
    }
    void TearDown() override {
        a.reset();
        b.reset();
        g_commonPatterns.map.clear();
        g_commonPatterns.queue.clear();
        g_commonPatterns.textures.clear();
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) elvasktest::Step(*a);
    }
    std::vector<CharacterObject*> Objects(int16_t id, int16_t sequence = -1) {
        return elvasktest::Objects(*a, id, sequence);
    }
    // Objects id (in sequence) that appear over the next updates.
    int Spawned(int16_t id, int16_t sequence, int updates) {
        int seen = 0;
        std::vector<const CharacterObject*> known;
        for (int i = 0; i < updates; ++i) {
            Step();
            for (CharacterObject* o : Objects(id, sequence)) {
                bool old = false;
                for (const CharacterObject* k : known) old = old || k == o;
                if (!old && o->actionTicks <= 1) {
                    known.push_back(o);
                    ++seen;
                }
            }
        }
        return seen;
    }
    std::unique_ptr<Elvask> a, b;
};

}  // namespace elvasktest
