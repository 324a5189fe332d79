// Test world for the earlier game's Drenna, independent of any sample data:
// a synthetic pattern in which each of her actions and objects is a ring of
// ten sequences of fourteen one-update frames, the shared actions as the
// test fighter has them, a flat floor and two Drennas facing each other.
#pragma once

#include <memory>
#include <vector>

#include "earlier/fighters/drenna/Drenna.h"
#include "tests/earlier/BexlaWorld.h"

namespace dornatest {

constexpr int kDrennaSequences = 10;
constexpr int kDrennaFrames = 14;

// Every id Drenna's own rules handle.
inline std::vector<int16_t> DrennaOwnActionIds() {
    std::vector<int16_t> ids;
    auto add = [&](int a, int b) {
        for (int i = a; i <= b; ++i) ids.push_back(static_cast<int16_t>(i));
    };
    add(0, 10);
    add(197, 204);
    add(208, 212);
    add(214, 215);
    add(220, 220);
    add(222, 226);
    add(300, 309);
    add(320, 322);
    for (int id : {400, 402, 404, 406, 408, 410, 411, 412, 414, 415, 416, 418}) add(id, id);
    add(500, 503);
    for (int a : {505, 520, 525, 540, 542, 545, 547, 560, 565}) add(a, a + 1);
    add(600, 609);
    for (int id : {656, 695, 696, 707, 708, 710, 711, 720, 721, 722, 730, 740, 770, 795, 797, 798})
        add(id, id);
    return ids;
}

// Object ids with rules of their own.
inline std::vector<int16_t> DrennaObjectIds() {
    return {800, 801, 802, 803, 810, 811, 812, 813, 815, 816, 817, 818, 849, 850, 851,
            852, 853, 854, 855, 856, 857, 858, 859, 900, 901, 920, 930, 980, 998, 999};
}

// Drenna's synthetic pattern without her objects (a recorder takes them).
inline void BuildDrennaPattern(dorna::SequenceStore& store, dorna::SequenceMap& map) {
    for (const ActionShape& shape : SharedActionShapes()) AddSyntheticAction(store, map, shape);
    for (int16_t id : DrennaOwnActionIds()) {
        // Standing, crouching, walking and falling hold their pose.
        const uint8_t loop = id == 0 || id == 2 || id == 4 || id == 5 || id == 9 ? kAllLoop : 0;
        AddSyntheticAction(store, map, {id, kDrennaSequences, kDrennaFrames, 1, loop});
    }
}

// Drenna's synthetic pattern with her objects'.
inline void BuildDrennaPatternWithObjects(dorna::SequenceStore& store, dorna::SequenceMap& map) {
    BuildDrennaPattern(store, map);
    for (int id = 800; id <= 999; ++id)
        AddSyntheticAction(store, map,
                           {static_cast<int16_t>(id), kDrennaSequences, kDrennaFrames, 1, 0});
}

// A Drenna on the synthetic pattern, with a recorder for her objects or
// (objects null) her own object manager.
inline std::unique_ptr<dorna::Drenna> MakeDrenna(uint8_t side, RecordingObjects** objects) {
    dorna::PlayerSetup setup;
    setup.side = side;
    auto f = std::make_unique<dorna::Drenna>(setup);
    UsePattern(*f, objects ? BuildDrennaPattern : BuildDrennaPatternWithObjects);
    if (objects) {
        delete f->objectManager;
        auto* recorder = new RecordingObjects;
        f->objectManager = recorder;  // owned by the fighter
        *objects = recorder;
    }
    f->ResetForRound();
    return f;
}

struct DrennaWorld {
    WorldRecorder world;
    RecordingObjects* objectsA = nullptr;
    RecordingObjects* objectsB = nullptr;
    std::unique_ptr<dorna::Drenna> a;
    std::unique_ptr<dorna::Drenna> b;

    explicit DrennaWorld(uint32_t seed = 1, bool realObjects = false)
        : a(MakeDrenna(0, realObjects ? nullptr : &objectsA)), b(MakeDrenna(1, &objectsB)) {
        SeedRandom(seed);
        a->SetOpponent(b.get());
        b->SetOpponent(a.get());
        a->x = 400.0f;
        b->x = 800.0f;
        a->facing = 1;
        b->facing = -1;
    }

    // One update of a fighter, in the battle's order, without the decision.
    static void Step(dorna::Drenna& f) {
        f.UpdateStatus();
        f.Update();
        if (f.objectManager) f.objectManager->Update();
        f.ApplyMovement();
        f.SettleStatus();
        f.CountDownTimers();
    }
    void Run(int updates) {
        for (int i = 0; i < updates; ++i) Step(*a);
    }
};

}  // namespace dornatest
