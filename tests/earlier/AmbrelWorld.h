// Test world for the earlier game's Ambrel, independent of any sample data:
// a synthetic pattern in which each of her actions is a chain of ten
// sequences of thirty one-update frames (the sequences that wait for a
// landing, a release or a count loop), the shared actions as the test
// fighter has them, a flat floor, two Ambrels facing each other, and either
// a recorder of the objects they spawn or her own object pool.
#pragma once

#include <memory>
#include <vector>

#include "earlier/fighters/ambrel/Ambrel.h"
#include "tests/earlier/BexlaWorld.h"

namespace dornatest {

constexpr int kAmbrelSequences = 10;
constexpr int kAmbrelFrames = 30;

// Which sequences of an action loop (bit i: sequence i).
inline uint8_t AmbrelLoopMask(int id) {
    switch (id) {
        case 0:
        case 2:
        case 4:
        case 5: return 0xFF;  // standing, crouching and walking
        case 6:
        case 7:
        case 8:
        case 200:
        case 223:
        case 550:
        case 551:
        case 604:
        case 710:
        case 720:
        case 730: return 0x2;
        case 9:
        case 795: return 0x1;
        case 197:
        case 198:
        case 201:
        case 224:
        case 202:
        case 203:
        case 797:
        case 798: return 0x4;
        case 208:
        case 209:
        case 210:
        case 211:
        case 212:
        case 220:
        case 221:
        case 222: return 0x6;
        case 214: return 0x1E;
        case 525:
        case 526:
        case 600:
        case 603: return 0xA;
        default: return 0;
    }
}

// Every id her own rules handle.
inline std::vector<int16_t> AmbrelOwnActionIds() {
    std::vector<int16_t> ids;
    auto add = [&](int a, int b) {
        for (int i = a; i <= b; ++i) ids.push_back(static_cast<int16_t>(i));
    };
    add(0, 10);
    add(197, 204);
    add(208, 212);
    add(214, 215);
    add(220, 226);
    add(300, 310);
    add(320, 322);
    for (int id : {400, 401, 402, 404, 405, 406, 408, 409, 410, 411, 412, 414, 415, 416, 418, 500,
                   501, 505, 506, 507, 508, 510, 511, 520, 521, 525, 526, 540, 541, 542, 543, 545,
                   546, 550, 551, 560, 561, 562, 565, 566, 567, 599, 600, 601, 602, 603, 604, 605,
                   606, 611, 695, 696, 710, 711, 720, 730, 732, 770, 795, 797, 798})
        add(id, id);
    return ids;
}

// Object ids with an update of their own.
inline std::vector<int16_t> AmbrelObjectIds() {
    return {800, 801, 810, 811, 812, 815, 817, 820, 821, 822, 825, 826, 827,
            850, 852, 853, 854, 855, 856, 861, 900, 901, 902, 930, 980, 999};
}

// Ambrel's synthetic pattern.
inline void BuildAmbrelPattern(dorna::SequenceStore& store, dorna::SequenceMap& map) {
    for (const ActionShape& shape : SharedActionShapes()) AddSyntheticAction(store, map, shape);
    for (int16_t id : AmbrelOwnActionIds())
        if (id != 797 && id != 798)
            AddSyntheticAction(store, map,
                               {id, kAmbrelSequences, kAmbrelFrames, 1, AmbrelLoopMask(id)});
    // The entrances as her sample data shapes them: their run-out is the
    // last sequence and lasts.
    for (int16_t id : {797, 798}) AddSyntheticAction(store, map, {id, 4, 14, 6, 0x4});
    for (int id = 800; id <= 999; ++id)
        AddSyntheticAction(store, map, {static_cast<int16_t>(id), kAmbrelSequences, 2, 6, 0xFF});
}

// An Ambrel on the synthetic pattern, with a recorder for her objects or
// (objects null) her own object pool.
inline std::unique_ptr<dorna::Ambrel> MakeAmbrel(uint8_t side, RecordingObjects** objects) {
    dorna::PlayerSetup setup;
    setup.side = side;
    auto f = std::make_unique<dorna::Ambrel>(setup);
    UsePattern(*f, BuildAmbrelPattern);
    if (objects) {
        delete f->objectManager;
        auto* recorder = new RecordingObjects;
        f->objectManager = recorder;  // owned by the fighter
        *objects = recorder;
    }
    f->ResetForRound();
    return f;
}

// Two Ambrels at their round positions, a flat floor and a seeded match
// generator; `pool` gives them their own object pools instead of recorders.
struct AmbrelWorld {
    WorldRecorder world;
    RecordingObjects* objectsA = nullptr;
    RecordingObjects* objectsB = nullptr;
    std::unique_ptr<dorna::Ambrel> a;
    std::unique_ptr<dorna::Ambrel> b;

    explicit AmbrelWorld(bool pool = false, uint32_t seed = 1)
        : a(MakeAmbrel(0, pool ? nullptr : &objectsA)),
          b(MakeAmbrel(1, pool ? nullptr : &objectsB)) {
        SeedRandom(seed);
        a->SetOpponent(b.get());
        b->SetOpponent(a.get());
        a->x = 400.0f;
        b->x = 800.0f;
        a->facing = 1;
        b->facing = -1;
    }

    // One update of a fighter and its objects, in the battle's order,
    // without the decision.
    static void Step(dorna::Ambrel& f) {
        f.UpdateStatus();
        f.Update();
        f.ApplyMovement();
        f.SettleStatus();
        f.CountDownTimers();
        f.objectManager->Update();
    }
    static bool Resting(int id) { return BexlaWorld::Resting(id); }
};

}  // namespace dornatest
