// Test world for the earlier game's Vashel, independent of any sample data:
// a synthetic pattern in which each of her actions is a chain of ten
// sequences of fourteen one-update frames (the sequences that wait for a
// landing, a release or a count loop), the shared actions as the test
// fighter has them, a flat floor, two Vashels facing each other, and either
// a recorder of the objects they spawn or her own object pool.
#pragma once

#include <memory>
#include <vector>

#include "earlier/fighters/vashel/Vashel.h"
#include "tests/earlier/BexlaWorld.h"

namespace dornatest {

constexpr int kVashelSequences = 10;
constexpr int kVashelFrames = 14;

// Which sequences of an action loop (bit i: sequence i; bit 7 also the
// later ones).
inline uint8_t VashelLoopMask(int id) {
    switch (id) {
        case 0:
        case 2:
        case 4:
        case 5: return 0xFF;  // standing, crouching and walking
        case 6:
        case 7:
        case 8: return 0x2;  // in the air until landing
        case 9: return 0x1;
        case 200:
        case 223: return 0x2;  // the run until released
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
        case 214: return 0x7E;  // flying until the gauge or the button gives out
        case 310: return 0x6;
        case 400: return 0x54;  // the waits of 2, 4 and 6
        case 401: return 0x4;
        case 404:
        case 406: return 0x5C;  // the waits and the fall until landing
        case 507:
        case 508: return 0x4;
        case 520:
        case 521:
        case 522:
        case 523: return 0x08;
        case 525:
        case 526: return 0x2;
        case 540:
        case 541:
        case 545:
        case 570:
        case 571: return 0x4;
        case 542:
        case 543: return 0x0C;
        case 546: return 0x2;
        case 547:
        case 548: return 0xC;
        case 560:
        case 565:
        case 566: return 0x6;
        case 600:
        case 601:
        case 603:
        case 604:
        case 606:
        case 608: return 0x2;
        case 602:
        case 605: return 0x6;
        case 609: return 0x4;
        case 710:
        case 720: return 0x2;
        case 711: return 0x4;
        case 730: return 0x50;
        case 795: return 0x1;
        case 797:
        case 798: return 0x4;
        default: return 0x0;
    }
}

// Every id her own rules handle so far.
inline std::vector<int16_t> VashelOwnActionIds() {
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
    for (int id : {400, 401, 402, 404, 406, 408, 409, 410, 411, 412, 414, 415, 416, 418})
        add(id, id);
    for (int a : {500, 505, 507, 520, 522, 525, 530, 540, 542, 545, 547, 565, 570}) add(a, a + 1);
    for (int id : {560, 568, 695, 696}) add(id, id);
    add(600, 609);
    for (int id : {710, 711, 720, 721, 730, 770, 795, 797, 798}) add(id, id);
    return ids;
}

// Object ids with an update of their own.
inline std::vector<int16_t> VashelObjectIds() {
    return {800, 801, 802, 803, 804, 805, 806, 807, 810, 811, 815, 816, 817,
            820, 821, 825, 827, 830, 831, 834, 849, 850, 851, 852, 853, 854,
            855, 856, 857, 858, 859, 900, 901, 902, 903, 980, 998, 999};
}

// Her objects: the sequences her rules end by time, fading, leaving the
// field or by her hold; the shots fly on their first frame.
inline std::vector<ActionShape> VashelObjectShapes() {
    return {
        {800, 14, 2, 120, 0},   {801, 13, 2, 10, 0xE8}, {802, 7, 2, 10, 0x6A},
        {803, 7, 2, 10, 0x75},  {804, 14, 2, 120, 0},   {805, 11, 2, 8, 0xEB},
        {806, 14, 2, 120, 0},   {807, 1, 3, 80, 0},     {810, 6, 2, 8, 0xFF},
        {811, 4, 2, 8, 0xFF},   {815, 5, 2, 8, 0xFF},   {816, 6, 2, 8, 0xFF},
        {817, 11, 2, 8, 0xFF},  {820, 7, 2, 8, 0xFF},   {821, 6, 2, 6, 0xFE},
        {825, 6, 2, 8, 0xFF},   {827, 7, 2, 8, 0xFF},   {830, 2, 2, 8, 0xFF},
        {831, 7, 2, 8, 0xFF},   {834, 7, 2, 8, 0xFF},   {849, 26, 3, 12, 0xB9},
        {850, 6, 2, 8, 0xFF},   {851, 6, 2, 8, 0xFF},   {852, 8, 2, 8, 0xFF},
        {853, 6, 2, 30, 0xFB},  {854, 7, 2, 8, 0xFF},   {855, 7, 2, 8, 0xFF},
        {856, 10, 3, 20, 0xEB}, {857, 9, 2, 8, 0xFF},   {858, 35, 10, 2, 0xD3},
        {859, 8, 2, 8, 0xFD},   {900, 7, 2, 8, 0xFF},   {901, 5, 2, 8, 0xFF},
        {902, 6, 2, 8, 0xFC},   {903, 14, 2, 120, 0},   {998, 2, 2, 6, 0x3},
        {999, 5, 2, 20, 0x5},
    };
}

// Vashel's synthetic pattern.
inline void BuildVashelPattern(dorna::SequenceStore& store, dorna::SequenceMap& map) {
    for (const ActionShape& shape : SharedActionShapes()) AddSyntheticAction(store, map, shape);
    for (int16_t id : VashelOwnActionIds())
        AddSyntheticAction(store, map,
                           {id, kVashelSequences, kVashelFrames, 1, VashelLoopMask(id)});
    for (int id = 800; id <= 999; ++id)
        AddSyntheticAction(store, map,
                           {static_cast<int16_t>(id), kVashelSequences, kVashelFrames, 1, 0});
    for (const ActionShape& shape : VashelObjectShapes()) AddSyntheticAction(store, map, shape);
}

// A Vashel on the synthetic pattern, with a recorder for her objects or
// (objects null) her own object pool.
inline std::unique_ptr<dorna::Vashel> MakeVashel(uint8_t side, RecordingObjects** objects) {
    dorna::PlayerSetup setup;
    setup.side = side;
    auto f = std::make_unique<dorna::Vashel>(setup);
    UsePattern(*f, BuildVashelPattern);
    if (objects) {
        delete f->objectManager;
        auto* recorder = new RecordingObjects;
        f->objectManager = recorder;  // owned by the fighter
        *objects = recorder;
    }
    f->ResetForRound();
    return f;
}

// Two Vashels at their round positions, a flat floor and a seeded match
// generator; `pool` gives them their own object pools instead of recorders.
struct VashelWorld {
    WorldRecorder world;
    RecordingObjects* objectsA = nullptr;
    RecordingObjects* objectsB = nullptr;
    std::unique_ptr<dorna::Vashel> a;
    std::unique_ptr<dorna::Vashel> b;

    explicit VashelWorld(bool pool = false, uint32_t seed = 1)
        : a(MakeVashel(0, pool ? nullptr : &objectsA)),
          b(MakeVashel(1, pool ? nullptr : &objectsB)) {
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
    static void Step(dorna::Vashel& f) {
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
    static bool Resting(int id) { return BexlaWorld::Resting(id); }
};

}  // namespace dornatest
