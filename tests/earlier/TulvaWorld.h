// Test world for the earlier game's Tulva, independent of any sample data:
// a synthetic pattern in which each of her actions is a chain of ten
// sequences of thirty one-update frames (the sequences that wait for a
// landing, a release or a count loop), the shared actions as the test
// fighter has them, a flat floor, two Tulvas facing each other, and either
// a recorder of the objects they spawn or her own object pool.
#pragma once

#include <memory>
#include <vector>

#include "earlier/fighters/tulva/Tulva.h"
#include "tests/earlier/BexlaWorld.h"

namespace dornatest {

constexpr int kTulvaSequences = 10;
constexpr int kTulvaFrames = 30;

// Which sequences of an action loop (bit i: sequence i).
inline uint8_t TulvaLoopMask(int id) {
    switch (id) {
        case 0:
        case 2:
        case 4:
        case 5: return 0xFF;
        case 6:
        case 7:
        case 8:
        case 200:
        case 223:
        case 720:
        case 602:
        case 603:
        case 609:
        case 610:
        case 660: return 0x2;
        case 9:
        case 795: return 0x1;
        case 201:
        case 224:
        case 202:
        case 203: return 0x4;
        case 208:
        case 209:
        case 210:
        case 211:
        case 212:
        case 220:
        case 221:
        case 222: return 0x6;
        case 214: return 0xFE;
        case 730: return 0x20;
        case 740: return 0x8;
        case 797:
        case 798: return 0x2A;
        default: return 0;
    }
}

// Every id her own rules handle.
inline std::vector<int16_t> TulvaOwnActionIds() {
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
    for (int id :
         {400, 401, 402, 404, 406, 408, 409, 410, 411, 412, 414, 415, 416, 417, 418, 500, 501,
          505, 506, 510, 520, 521, 525, 526, 540, 541, 545, 546, 547, 560, 561, 562, 563, 565,
          566, 567, 568, 570, 571, 572, 573, 599, 600, 601, 602, 603, 605, 606, 607, 608, 609,
          610, 611, 612, 613, 615, 650, 660, 695, 696, 710, 720, 730, 740, 770, 795, 797, 798})
        add(id, id);
    return ids;
}

// Object ids with an update of their own.
inline std::vector<int16_t> TulvaObjectIds() {
    return {800, 801, 802, 810, 811, 812, 813, 815, 816, 817, 818, 823, 850, 851, 852,
            853, 856, 857, 859, 860, 898, 899, 900, 910, 920, 930, 980, 995, 998};
}

// Tulva's synthetic pattern.
inline void BuildTulvaPattern(dorna::SequenceStore& store, dorna::SequenceMap& map) {
    for (const ActionShape& shape : SharedActionShapes()) AddSyntheticAction(store, map, shape);
    for (int16_t id : TulvaOwnActionIds())
        AddSyntheticAction(store, map, {id, kTulvaSequences, kTulvaFrames, 1, TulvaLoopMask(id)});
    for (int id = 800; id <= 999; ++id)
        AddSyntheticAction(store, map, {static_cast<int16_t>(id), kTulvaSequences, 2, 6, 0xFF});
}

// A Tulva on the synthetic pattern, with a recorder for her objects or
// (objects null) her own object pool.
inline std::unique_ptr<dorna::Tulva> MakeTulva(uint8_t side, RecordingObjects** objects) {
    dorna::PlayerSetup setup;
    setup.side = side;
    auto f = std::make_unique<dorna::Tulva>(setup);
    UsePattern(*f, BuildTulvaPattern);
    if (objects) {
        delete f->objectManager;
        auto* recorder = new RecordingObjects;
        f->objectManager = recorder;  // owned by the fighter
        *objects = recorder;
    }
    f->ResetForRound();
    return f;
}

// Two Tulvas at their round positions, a flat floor and a seeded match
// generator; `pool` gives them their own object pools instead of recorders.
struct TulvaWorld {
    WorldRecorder world;
    RecordingObjects* objectsA = nullptr;
    RecordingObjects* objectsB = nullptr;
    std::unique_ptr<dorna::Tulva> a;
    std::unique_ptr<dorna::Tulva> b;

    explicit TulvaWorld(bool pool = false, uint32_t seed = 1)
        : a(MakeTulva(0, pool ? nullptr : &objectsA)), b(MakeTulva(1, pool ? nullptr : &objectsB)) {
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
    static void Step(dorna::Tulva& f) {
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
