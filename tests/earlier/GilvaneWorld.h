// Test world for the earlier game's Gilvane, independent of any sample data:
// a synthetic pattern in which each of her actions is a chain of twelve
// sequences of fourteen one-update frames (the sequences that wait for a
// landing, a release or a count loop), the shared actions as the test
// fighter has them, a flat floor, two Gilvanes facing each other, and either
// a recorder of the objects they spawn or her own object pool.
#pragma once

#include <memory>
#include <vector>

#include "earlier/fighters/gilvane/Gilvane.h"
#include "tests/earlier/BexlaWorld.h"

namespace dornatest {

constexpr int kGilvaneSequences = 12;
constexpr int kGilvaneFrames = 14;

// Which sequences of an action loop (bit i: sequence i).
inline uint16_t GilvaneLoopMask(int id) {
    switch (id) {
        case 0:
        case 2:
        case 4:
        case 5: return 0xFF;
        case 6:
        case 7:
        case 8: return 0x6;
        case 9: return 0x1;
        case 200:
        case 223: return 0x2;
        case 201:
        case 224: return 0x2;
        case 202:
        case 203:
        case 226: return 0x4;
        case 214: return 0xFFE;
        case 309:
        case 505:
        case 506:
        case 545:
        case 546:
        case 560:
        case 561:
        case 585:
        case 601:
        case 651:
        case 602:
        case 605:
        case 606:
        case 610:
        case 710:
        case 721: return 0x2;
        case 540:
        case 541: return 0xA;
        case 603:
        case 604:
        case 730: return 0x6;
        case 720: return 0xA;
        case 795: return 0x1;
        case 797:
        case 798: return 0x3;
        default: break;
    }
    if ((id >= 208 && id <= 212) || (id >= 220 && id <= 222)) return 0x6;
    return 0x0;
}

// Every id her own rules handle.
inline std::vector<int16_t> GilvaneOwnActionIds() {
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
    for (int id : {400, 401, 402, 404, 406, 407, 408, 409, 410, 411, 412, 414, 415, 416, 418})
        add(id, id);
    add(500, 503);
    for (int a : {505, 520, 525, 540, 545, 560, 565, 567, 570, 580, 585}) add(a, a + 1);
    add(599, 599);
    add(600, 607);
    for (int id : {610, 651, 690, 695, 696, 710, 720, 721, 730, 770, 795, 797, 798}) add(id, id);
    return ids;
}

// Object ids with an update of their own.
inline std::vector<int16_t> GilvaneObjectIds() {
    return {800, 801, 810, 811, 815, 816, 820, 821, 825, 826, 827, 830, 831, 848, 850,
            851, 852, 853, 854, 855, 856, 857, 860, 861, 890, 900, 910, 920, 980, 998};
}

// Gilvane's synthetic pattern.
inline void BuildGilvanePattern(dorna::SequenceStore& store, dorna::SequenceMap& map) {
    for (const ActionShape& shape : SharedActionShapes()) AddSyntheticAction(store, map, shape);
    for (int16_t id : GilvaneOwnActionIds())
        AddSyntheticAction(store, map,
                           {id, kGilvaneSequences, kGilvaneFrames, 1,
                            static_cast<uint8_t>(GilvaneLoopMask(id) & 0xFF)});
    // Her objects play up to twenty sequences, each held until the object's
    // own rules move on or end it.
    for (int16_t id : GilvaneObjectIds()) AddSyntheticAction(store, map, {id, 20, 4, 3, 0xFF});
    for (int16_t id : {807, 819, 822, 823, 990, 991, 992, 993, 994, 995})
        AddSyntheticAction(store, map, {id, 1, 2, 3, 0});
}

// A Gilvane on the synthetic pattern, with a recorder for her objects or
// (objects null) her own object pool.
inline std::unique_ptr<dorna::Gilvane> MakeGilvane(uint8_t side, RecordingObjects** objects) {
    dorna::PlayerSetup setup;
    setup.side = side;
    auto f = std::make_unique<dorna::Gilvane>(setup);
    UsePattern(*f, BuildGilvanePattern);
    if (objects) {
        delete f->objectManager;
        auto* recorder = new RecordingObjects;
        f->objectManager = recorder;  // owned by the fighter
        *objects = recorder;
    }
    f->ResetForRound();
    return f;
}

// Two Gilvanes at their round positions, a flat floor and a seeded match
// generator; `pool` gives them their own object pools instead of recorders.
struct GilvaneWorld {
    WorldRecorder world;
    RecordingObjects* objectsA = nullptr;
    RecordingObjects* objectsB = nullptr;
    std::unique_ptr<dorna::Gilvane> a;
    std::unique_ptr<dorna::Gilvane> b;

    explicit GilvaneWorld(bool pool = false, uint32_t seed = 1)
        : a(MakeGilvane(0, pool ? nullptr : &objectsA)),
          b(MakeGilvane(1, pool ? nullptr : &objectsB)) {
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
    static void Step(dorna::Gilvane& f) {
        f.UpdateStatus();
        f.Update();
        f.ApplyMovement();
        f.SettleStatus();
        f.CountDownTimers();
        f.objectManager->Update();
    }
    void Run(int updates) {
        for (int i = 0; i < updates; ++i) Step(*a);
    }
    static bool Resting(int id) { return BexlaWorld::Resting(id) || id == 700; }
};

}  // namespace dornatest
