// Test world for the earlier game's Kessin, independent of any sample data:
// a synthetic pattern in which each of its actions is a chain of twelve
// sequences of fourteen one-update frames (the sequences that wait for a
// landing or a count loop), the shared actions as the test fighter has
// them, a flat floor, two Kessins facing each other, and either a recorder
// of the objects they spawn or their own object pools.
#pragma once

#include <memory>
#include <vector>

#include "earlier/fighters/kessin/Kessin.h"
#include "tests/earlier/BexlaWorld.h"

namespace dornatest {

// Which sequences of an action loop (bit i: sequence i).
inline uint16_t KessinLoopMask(int id) {
    switch (id) {
        case 0:
        case 2:
        case 4:
        case 5: return 0xFF;
        case 6:
        case 7:
        case 8: return 0x2;
        case 9:
        case 409:
        case 795:
        case 797:
        case 798: return 0x1;
        case 200:
        case 223:
        case 411:
        case 415:
        case 560:
        case 561:
        case 602:
        case 605: return 0x2;
        case 197:
        case 198:
        case 202:
        case 203:
        case 224:
        case 308:
        case 410:
        case 520:
        case 521:
        case 565:
        case 566:
        case 570:
        case 571: return 0x4;
        case 414:
        case 416: return 0xC;
        case 214: return 0x7E;
        case 310:
        case 510:
        case 511:
        case 720: return 0x6;
        case 529: return 0x2;
        case 540: return 0x88;
        case 603: return 0x14;
        default: break;
    }
    if ((id >= 208 && id <= 212) || (id >= 220 && id <= 222)) return 0x6;
    return 0x0;
}

// Every id its own rules handle.
inline std::vector<int16_t> KessinOwnActionIds() {
    std::vector<int16_t> ids;
    auto add = [&](int a, int b) {
        for (int i = a; i <= b; ++i) ids.push_back(static_cast<int16_t>(i));
    };
    add(0, 10);
    add(197, 204);
    add(208, 212);
    add(214, 215);
    add(220, 226);
    add(300, 311);
    add(320, 323);
    for (int id : {400, 401, 402, 404, 406, 408, 409, 410, 411, 412, 414, 415, 416, 418})
        add(id, id);
    for (int a : {500, 505, 510, 520, 525, 530, 545, 560, 565, 570}) add(a, a + 1);
    for (int id : {529, 540}) add(id, id);
    add(600, 607);
    for (int id : {695, 696, 710, 720, 730, 731, 740, 770, 795, 797, 798}) add(id, id);
    return ids;
}

// Object ids with an update of their own.
inline std::vector<int16_t> KessinObjectIds() {
    return {800, 801, 810, 811, 812, 813, 815, 817, 818, 820, 821, 823, 848, 850,
            851, 852, 853, 854, 855, 856, 857, 899, 900, 901, 902, 930, 980, 999};
}

// Kessin's synthetic pattern.
inline void BuildKessinPattern(dorna::SequenceStore& store, dorna::SequenceMap& map) {
    for (const ActionShape& shape : SharedActionShapes()) AddSyntheticAction(store, map, shape);
    for (int16_t id : KessinOwnActionIds())
        AddSyntheticAction(store, map,
                           {id, 12, 14, 1, static_cast<uint8_t>(KessinLoopMask(id) & 0xFF)});
    // The common start and update run 541 and 550.
    for (int16_t id : {541, 550}) AddSyntheticAction(store, map, {id, 2, 14, 1, 0});
    for (int16_t id : KessinObjectIds()) AddSyntheticAction(store, map, {id, 20, 4, 3, 0xFF});
    AddSyntheticAction(store, map, {991, 1, 2, 3, 0});
}

// A Kessin on the synthetic pattern, with a recorder for its objects or
// (objects null) its own object pool.
inline std::unique_ptr<dorna::Kessin> MakeKessin(uint8_t side, RecordingObjects** objects) {
    dorna::PlayerSetup setup;
    setup.side = side;
    auto f = std::make_unique<dorna::Kessin>(setup);
    UsePattern(*f, BuildKessinPattern);
    if (objects) {
        delete f->objectManager;
        auto* recorder = new RecordingObjects;
        f->objectManager = recorder;  // owned by the fighter
        *objects = recorder;
    }
    f->ResetForRound();
    return f;
}

// Two Kessins at their round positions, a flat floor and a seeded match
// generator; `pool` gives them their own object pools instead of recorders.
struct KessinWorld {
    WorldRecorder world;
    RecordingObjects* objectsA = nullptr;
    RecordingObjects* objectsB = nullptr;
    std::unique_ptr<dorna::Kessin> a;
    std::unique_ptr<dorna::Kessin> b;

    explicit KessinWorld(bool pool = false, uint32_t seed = 1)
        : a(MakeKessin(0, pool ? nullptr : &objectsA)),
          b(MakeKessin(1, pool ? nullptr : &objectsB)) {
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
    static void Step(dorna::Kessin& f) {
        f.UpdateStatus();
        f.Update();
        f.ApplyMovement();
        f.SettleStatus();
        f.CountDownTimers();
        f.objectManager->Update();
    }
    static bool Resting(int id) { return BexlaWorld::Resting(id) || id == 700; }
};

}  // namespace dornatest
