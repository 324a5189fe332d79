// Test world for the earlier game's Pirra, independent of any sample data:
// a synthetic pattern in which each of her actions is a chain of ten
// sequences of thirty one-update frames (the sequences that wait for a
// landing, a release or a count loop), the shared actions as the test
// fighter has them, a flat floor, two Pirras facing each other, and either
// a recorder of the objects they spawn or her own object pool.
#pragma once

#include <memory>
#include <vector>

#include "earlier/fighters/pirra/Pirra.h"
#include "tests/earlier/BexlaWorld.h"

namespace dornatest {

constexpr int kPirraSequences = 10;
constexpr int kPirraFrames = 30;

// Which sequences of an action loop (bit i: sequence i).
inline uint8_t PirraLoopMask(int id) {
    switch (id) {
        case 0:
        case 2:
        case 4:
        case 5: return 0xFF;  // standing, crouching and walking
        case 6:
        case 7:
        case 8:
        case 197:
        case 198:
        case 200:
        case 223:
        case 525:
        case 540:
        case 545:
        case 546:
        case 730:
        case 740: return 0x2;
        case 9:
        case 502:
        case 507:
        case 508:
        case 795: return 0x1;
        case 201:
        case 224:
        case 310: return 0x6;
        case 202:
        case 203:
        case 225:
        case 226: return 0x4;
        case 208:
        case 209:
        case 210:
        case 211:
        case 212:
        case 220:
        case 221:
        case 222: return 0x6;
        case 214: return 0x1E;
        case 308:
        case 418:
        case 797:
        case 798: return 0x3;
        case 520:
        case 530:
        case 532: return 0x8;
        case 521:
        case 522:
        case 523: return 0x38;
        case 526:
        case 527:
        case 528: return 0x12;
        case 550:
        case 551:
        case 552:
        case 553: return 0x40;
        case 554: return 0x52;
        case 603: return 0x10;
        case 606: return 0xE8;
        case 612: return 0xA;
        case 662: return 0x22;
        case 710: return 0x3E;
        case 721: return 0x10;
        default: return 0;
    }
}

// Every id her own rules handle.
inline std::vector<int16_t> PirraOwnActionIds() {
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
         {400, 401, 402, 404, 406, 408, 409, 410, 411, 412, 414, 415, 416, 418, 500, 502, 505,
          506, 507, 508, 510, 520, 521, 522, 523, 525, 526, 527, 528, 529, 530, 532, 540, 545,
          546, 550, 551, 552, 553, 554, 560, 561, 565, 567, 600, 601, 602, 603, 604, 605, 606,
          611, 612, 661, 662, 695, 696, 710, 720, 721, 730, 740, 770, 791, 795, 797, 798})
        add(id, id);
    return ids;
}

// Object ids with an update of their own.
inline std::vector<int16_t> PirraObjectIds() {
    return {800, 801, 804, 807, 810, 811, 812, 815, 816, 817, 820, 821, 822, 825, 826, 850,
            851, 852, 853, 854, 855, 856, 861, 862, 900, 901, 902, 903, 980, 990, 997, 998};
}

// Pirra's synthetic pattern.
inline void BuildPirraPattern(dorna::SequenceStore& store, dorna::SequenceMap& map) {
    for (const ActionShape& shape : SharedActionShapes()) AddSyntheticAction(store, map, shape);
    for (int16_t id : PirraOwnActionIds()) {
        // The redirected rush steps through twenty sequences.
        const int sequences = id == 529 ? 20 : kPirraSequences;
        AddSyntheticAction(store, map, {id, sequences, kPirraFrames, 1, PirraLoopMask(id)});
    }
    for (int id = 800; id <= 999; ++id)
        AddSyntheticAction(store, map, {static_cast<int16_t>(id), kPirraSequences, 2, 6, 0xFF});
}

// A Pirra on the synthetic pattern, with a recorder for her objects or
// (objects null) her own object pool.
inline std::unique_ptr<dorna::Pirra> MakePirra(uint8_t side, RecordingObjects** objects) {
    dorna::PlayerSetup setup;
    setup.side = side;
    auto f = std::make_unique<dorna::Pirra>(setup);
    UsePattern(*f, BuildPirraPattern);
    if (objects) {
        delete f->objectManager;
        auto* recorder = new RecordingObjects;
        f->objectManager = recorder;  // owned by the fighter
        *objects = recorder;
    }
    f->ResetForRound();
    return f;
}

// Two Pirras at their round positions, a flat floor and a seeded match
// generator; `pool` gives them their own object pools instead of recorders.
struct PirraWorld {
    WorldRecorder world;
    RecordingObjects* objectsA = nullptr;
    RecordingObjects* objectsB = nullptr;
    std::unique_ptr<dorna::Pirra> a;
    std::unique_ptr<dorna::Pirra> b;

    explicit PirraWorld(bool pool = false, uint32_t seed = 1)
        : a(MakePirra(0, pool ? nullptr : &objectsA)), b(MakePirra(1, pool ? nullptr : &objectsB)) {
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
    static void Step(dorna::Pirra& f) {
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
