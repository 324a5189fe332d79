// Test world for the earlier game's Oxtara, independent of any sample data:
// a synthetic pattern in which each of her actions is a chain of twelve
// sequences of eighteen one-update frames (the sequences that wait for a
// landing, an edge, a release or a count loop), the shared actions as the
// test fighter has them, a flat floor, two Oxtaras facing each other, and
// either a recorder of the objects they spawn or her own object pool.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "earlier/fighters/oxtara/Oxtara.h"
#include "tests/earlier/BexlaWorld.h"

namespace dornatest {

constexpr int kOxtaraSequences = 12;
constexpr int kOxtaraFrames = 18;

// Which sequences of an action loop (bit i: sequence i): those her rules
// leave only by a landing, an edge, a release or a count.
inline uint8_t OxtaraLoopMask(int id) {
    switch (id) {
        case 0:
        case 2:
        case 4:
        case 5: return 0xFF;
        case 6:
        case 7:
        case 8:
        case 500:
        case 708:
        case 795:
        case 797:
        case 798: return 0x1 << (id == 795 || id == 797 || id == 798 ? 0 : 1);
        case 9: return 0x1;
        case 197:
        case 198:
        case 199:
        case 200:
        case 201:
        case 223:
        case 224:
        case 605:
        case 607: return 0x2;
        case 202:
        case 203:
        case 225:
        case 226:
        case 525:
        case 526:
        case 564: return 0x4;
        case 214:
        case 740: return 0x8;
        case 501: return 0x12;
        case 540:
        case 541: return 0x20;
        case 560:
        case 561:
        case 606: return 0x14;
        case 565:
        case 566:
        case 600:
        case 602: return 0x28;
        case 603: return 0x2C;
        case 709: return 0x6;
        case 710: return 0x6;
        case 711: return 0x14;
        case 720: return 0x2E;
        case 721: return 0x54;
        case 730:
        case 731: return 0xA;
        case 741: return 0x4;
        default: break;
    }
    if ((id >= 208 && id <= 212) || (id >= 220 && id <= 222)) return 0x6;
    return 0x0;
}

// Every id her own rules handle.
inline std::vector<int16_t> OxtaraOwnActionIds() {
    std::vector<int16_t> ids;
    auto add = [&](int a, int b) {
        for (int i = a; i <= b; ++i) ids.push_back(static_cast<int16_t>(i));
    };
    add(0, 10);
    add(197, 204);
    add(208, 212);
    add(214, 215);
    add(220, 226);
    add(300, 304);
    add(306, 309);
    add(320, 322);
    for (int id : {325, 400, 401, 402, 404, 406, 410, 412, 414, 415, 416}) add(id, id);
    for (int a : {500, 520, 525, 530, 540, 545, 560, 565}) add(a, a + 1);
    add(505, 505);
    add(564, 564);
    add(600, 607);
    for (int id :
         {695, 696, 707, 708, 709, 710, 711, 720, 721, 730, 731, 740, 741, 770, 795, 797, 798})
        add(id, id);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

// Object ids with an update of their own.
inline std::vector<int16_t> OxtaraObjectIds() {
    return {800, 801, 810, 811, 815, 816, 817, 820, 821, 825, 826, 848, 850,
            851, 852, 853, 854, 855, 856, 857, 900, 901, 902, 903, 980, 998};
}

// Oxtara's synthetic pattern.
inline void BuildOxtaraPattern(dorna::SequenceStore& store, dorna::SequenceMap& map) {
    for (const ActionShape& shape : SharedActionShapes()) AddSyntheticAction(store, map, shape);
    for (int16_t id : OxtaraOwnActionIds())
        AddSyntheticAction(store, map,
                           {id, kOxtaraSequences, kOxtaraFrames, 1, OxtaraLoopMask(id)});
    // Her objects play up to twelve sequences of twenty frames, each held
    // until the object's own rules move on or end it.
    for (int16_t id : OxtaraObjectIds())
        if (id != 998) AddSyntheticAction(store, map, {id, 12, 20, 2, 0xFF});
    // The guard effect plays once through.
    AddSyntheticAction(store, map, {998, 1, 4, 2, 0});
    for (int16_t id : {990, 991, 999}) AddSyntheticAction(store, map, {id, 1, 2, 3, 0});
}

// An Oxtara on the synthetic pattern, with a recorder for her objects or
// (objects null) her own object pool.
inline std::unique_ptr<dorna::Oxtara> MakeOxtara(uint8_t side, RecordingObjects** objects) {
    dorna::PlayerSetup setup;
    setup.side = side;
    auto f = std::make_unique<dorna::Oxtara>(setup);
    UsePattern(*f, BuildOxtaraPattern);
    if (objects) {
        delete f->objectManager;
        auto* recorder = new RecordingObjects;
        f->objectManager = recorder;  // owned by the fighter
        *objects = recorder;
    }
    f->ResetForRound();
    return f;
}

// Two Oxtaras at their round positions, a flat floor and a seeded match
// generator; `pool` gives them their own object pools instead of recorders.
struct OxtaraWorld {
    WorldRecorder world;
    RecordingObjects* objectsA = nullptr;
    RecordingObjects* objectsB = nullptr;
    std::unique_ptr<dorna::Oxtara> a;
    std::unique_ptr<dorna::Oxtara> b;

    explicit OxtaraWorld(bool pool = false, uint32_t seed = 1)
        : a(MakeOxtara(0, pool ? nullptr : &objectsA)),
          b(MakeOxtara(1, pool ? nullptr : &objectsB)) {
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
    static void Step(dorna::Oxtara& f) {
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
