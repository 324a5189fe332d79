// Test helper: two test fighters facing each other over flat ground, with a
// sequence map built in code (any number of sequences per action), so that
// the object and card rules that depend on sequences can be driven frame by
// frame through the fighters' real object pools.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/CharacterObject.h"
#include "battle/ShellSeam.h"
#include "common/battle/Environment.h"
#include "engine/MathUtil.h"
#include "tests/battle/TestFighter.h"
#include "tests/fixtures/ScopedSeam.h"

namespace battletest {

struct SequenceBook {
    CharacterSequenceQueue queue;
    SequenceMap map;

    // An action of `sequences` sequences of `frames` frames each.
    void Add(int32_t id, int sequences, int frames = 1, int16_t duration = 1000, bool loop = true,
             int16_t cancelLevel = 0) {
        CharacterPatternData* first = nullptr;
        CharacterPatternData* previous = nullptr;
        for (int s = 0; s < sequences; ++s) {
            CharacterPatternData& d = queue.emplace_back();
            d.frames.resize(static_cast<size_t>(frames));
            for (CharacterFrameData& f : d.frames) f.duration = duration;
            d.loop = loop ? 1 : 0;
            d.cancelLevel = cancelLevel;
            d.previous = previous;
            if (previous) previous->next = &d;
            if (!first) first = &d;
            previous = &d;
        }
        previous->next = first;
        map[id] = first;
    }
};

// Records the battle effects spawned.
struct EffectLog {
    struct Entry {
        int32_t id;
        float x, y;
        int8_t facing, layer;
    };
    static inline std::vector<Entry>* entries = nullptr;
    static EffectObject* Spawn(int32_t id, float x, float y, int8_t f, int8_t l, AnimationObject*) {
        if (entries) entries->push_back({id, x, y, f, l});
        return nullptr;
    }
};

class ObjectWorld : public ::testing::Test {
protected:
    void SetUp() override {
        SeedRandom(1234);
        ClearGroundHeights();
        EffectLog::entries = &effects;
        g_battleWorldSeam.spawnBattleEffect = &EffectLog::Spawn;
        for (int id : {0, 9, 71, 200, 704}) book.Add(id, 1);
        for (int id = 150; id <= 158; ++id) book.Add(id, 1);
        a = Make(0);
        b = Make(1);
        a->SetOpponent(b.get());
        b->SetOpponent(a.get());
        a->x = 400.0f;
        b->x = 800.0f;
        a->facing = 1;
        b->facing = -1;
    }
    void TearDown() override { EffectLog::entries = nullptr; }

    std::unique_ptr<testfighter::TestFighter> Make(uint8_t side) {
        PlayerSetup setup;
        setup.side = side;
        auto f = std::make_unique<testfighter::TestFighter>(setup);
        f->sequenceMap = &book.map;
        f->ResetForRound();
        return f;
    }

    // Spawns an object of fighter a with float parameters.
    testfighter::TestObject* Spawn(int16_t action, float x, float y, std::vector<float> p,
                                   int8_t facing = 1, int8_t layer = 1) {
        std::vector<int32_t> v;
        for (float f : p) v.push_back(FloatParameter(f));
        return static_cast<testfighter::TestObject*>(
            a->SpawnObject(action, x, y, facing, layer, v.empty() ? nullptr : v.data(),
                           static_cast<int32_t>(v.size())));
    }

    PooledList<CharacterObject>& Objects() { return a->pool->Objects(); }
    // Objects of an action in a sequence.
    int Count(int16_t action, int sequence) {
        int n = 0;
        for (CharacterObject* o : Objects())
            if (o->actionId == action && o->sequenceIndex == sequence) ++n;
        return n;
    }
    bool Alive(const CharacterObject* o) {
        for (CharacterObject* p : Objects())
            if (p == o) return true;
        return false;
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) a->pool->Update();
    }

    fixtures::ScopedSeam<BattleWorldSeam> world_{g_battleWorldSeam};
    std::vector<EffectLog::Entry> effects;
    SequenceBook book;
    std::unique_ptr<testfighter::TestFighter> a, b;
};

}  // namespace battletest
