// Test world for the earlier game's Feldra, independent of any sample data:
// a synthetic pattern in which each of her actions is a chain of ten
// sequences of fourteen one-update frames (the sequences that wait for a
// landing, a release or a count loop), the shared actions as the test
// fighter has them, a flat floor, two Feldras facing each other, and either
// a recorder of the objects they spawn or her own object pool.
#pragma once

#include <memory>
#include <vector>

#include "earlier/fighters/feldra/Feldra.h"
#include "tests/earlier/BexlaWorld.h"

namespace dornatest {

constexpr int kFeldraSequences = 10;
constexpr int kFeldraFrames = 14;

// Which sequences of an action loop (bit i: sequence i).
inline uint8_t FeldraLoopMask(int id) {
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
        case 418: return 0x2;
        case 9:
        case 795: return 0x1;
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
        case 214: return 0xFE;  // flying until the count or the spirit gives out
        case 412: return 0x1E;
        case 545:
        case 546:
        case 560:
        case 561:
        case 601:
        case 604:
        case 607:
        case 707:
        case 708:
        case 710:
        case 730: return 0x2;
        case 600:
        case 603:
        case 606:
        case 608: return 0x4;
        case 651: return 0xE;
        case 657: return 0x1A;
        case 709: return 0x3;
        case 720: return 0xA;  // the fan until its count, the fall until landing
        case 731: return 0x6;  // the phase's start, then the hover
        case 797:
        case 798: return 0x3;
        default: return 0;
    }
}

// Every id her own rules handle.
inline std::vector<int16_t> FeldraOwnActionIds() {
    std::vector<int16_t> ids;
    auto add = [&](int a, int b) {
        for (int i = a; i <= b; ++i) ids.push_back(static_cast<int16_t>(i));
    };
    add(0, 10);
    add(197, 204);
    add(208, 212);
    add(214, 215);
    add(220, 226);
    add(300, 309);
    add(320, 321);
    for (int id : {400, 402, 404, 406, 408, 410, 411, 412, 414, 415, 416, 418}) add(id, id);
    add(500, 503);
    add(505, 508);
    add(510, 513);
    add(520, 523);
    for (int id : {525, 540, 541, 545, 546, 560, 561, 565, 566}) add(id, id);
    add(600, 608);
    for (int id : {651, 657, 695, 696}) add(id, id);
    add(707, 710);
    for (int id : {720, 725, 726, 730, 731, 770, 795, 797, 798}) add(id, id);
    return ids;
}

// Object ids with an update of their own, with the sequences her rules
// give each (first..last; 821's sequence 2 and 901's 1 have none).
struct FeldraObjectRange {
    int16_t id;
    int first, last;
};
inline std::vector<FeldraObjectRange> FeldraObjectIds() {
    return {{800, 0, 19}, {801, 0, 5},  {810, 0, 13}, {811, 0, 14}, {812, 0, 5},  {815, 0, 1},
            {816, 0, 16}, {820, 0, 5},  {821, 0, 1},  {821, 3, 3},  {825, 0, 1},  {826, 0, 4},
            {848, 1, 12}, {850, 0, 11}, {851, 1, 4},  {852, 0, 4},  {853, 0, 11}, {854, 1, 5},
            {855, 0, 9},  {856, 0, 13}, {857, 0, 15}, {858, 1, 3},  {900, 0, 5},  {901, 0, 0},
            {901, 2, 5},  {902, 0, 11}, {920, 0, 2},  {922, 0, 4},  {980, 0, 1},  {998, 0, 0}};
}

// Her objects' sequences hold (their rules end them) but for the ones that
// play once: the rush effect's first, the slashes up to 9, the sources'
// last, the guard spark's fade.
inline uint8_t FeldraObjectLoopMask(int id) {
    switch (id) {
        case 815: return 0x1;  // the glow holds; the blade sweeps once
        case 825: return 0x2;
        case 848: return 0x80;
        case 851: return 0x6;
        case 854: return 0xE;
        case 998: return 0x1;
        default: return kAllLoop;
    }
}

// Feldra's synthetic pattern.
inline void BuildFeldraPattern(dorna::SequenceStore& store, dorna::SequenceMap& map) {
    for (const ActionShape& shape : SharedActionShapes()) AddSyntheticAction(store, map, shape);
    for (int16_t id : FeldraOwnActionIds())
        AddSyntheticAction(store, map,
                           {id, kFeldraSequences, kFeldraFrames, 1, FeldraLoopMask(id)});
    for (int id = 800; id <= 999; ++id)
        AddSyntheticAction(store, map,
                           {static_cast<int16_t>(id), 20, 4, 3, FeldraObjectLoopMask(id)});
}

// A Feldra on the synthetic pattern, with a recorder for her objects or
// (objects null) her own object pool.
inline std::unique_ptr<dorna::Feldra> MakeFeldra(uint8_t side, RecordingObjects** objects) {
    dorna::PlayerSetup setup;
    setup.side = side;
    auto f = std::make_unique<dorna::Feldra>(setup);
    UsePattern(*f, BuildFeldraPattern);
    if (objects) {
        delete f->objectManager;
        auto* recorder = new RecordingObjects;
        f->objectManager = recorder;  // owned by the fighter
        *objects = recorder;
    }
    f->ResetForRound();
    return f;
}

// Two Feldras at their round positions, a flat floor and a seeded match
// generator; `pool` gives them their own object pools instead of recorders.
struct FeldraWorld {
    WorldRecorder world;
    RecordingObjects* objectsA = nullptr;
    RecordingObjects* objectsB = nullptr;
    std::unique_ptr<dorna::Feldra> a;
    std::unique_ptr<dorna::Feldra> b;

    explicit FeldraWorld(bool pool = false, uint32_t seed = 1)
        : a(MakeFeldra(0, pool ? nullptr : &objectsA)),
          b(MakeFeldra(1, pool ? nullptr : &objectsB)) {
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
    static void Step(dorna::Feldra& f) {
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
