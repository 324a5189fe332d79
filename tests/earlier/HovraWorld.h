// Test world for the earlier game's Hovra, independent of any sample data:
// a synthetic pattern in which each of its actions is a chain of twenty
// sequences of fourteen one-update frames (the sequences that wait for a
// landing, a release or a count loop), the shared actions as the test
// fighter has them, a flat floor, two Hovras facing each other, and either
// a recorder of the objects they spawn or its own object pool.
#pragma once

#include <memory>
#include <vector>

#include "earlier/fighters/hovra/Hovra.h"
#include "tests/earlier/BexlaWorld.h"

namespace dornatest {

constexpr int kHovraSequences = 20;
constexpr int kHovraFrames = 14;

// Which sequences of an action loop (bit i: sequence i; bit 7 all from 7).
inline uint8_t HovraLoopMask(int id) {
    switch (id) {
        case 0:
        case 2:
        case 4:
        case 5: return 0xFF;  // standing, crouching and walking
        case 9:
        case 795: return 0x3;
        case 208:
        case 209:
        case 210:
        case 211:
        case 212:
        case 220:
        case 221:
        case 222: return 0x6;
        case 214: return 0x3E;  // flying until the button or the spirit gives out
        case 322:
        case 600: return id == 322 ? 0x4 : 0x14;
        case 418:
        case 522:
        case 523: return 0x14;
        case 520:
        case 521: return 0x28;
        case 545:
        case 751: return 0xA;
        case 603: return 0x54;
        case 605:
        case 730: return 0x26;  // standing, walking, falling
        case 608: return 0x10;
        case 740: return 0x12;
        default: break;
    }
    // The jumps, dashes and runs, charges, holds and vortices hold their
    // sequence 1.
    for (int held : {6,   7,   8,   200, 201, 202, 203, 223, 224, 500, 501,
                     505, 506, 507, 508, 707, 708, 710, 711, 750, 797, 798})
        if (id == held) return 0x2;
    return 0;
}

// Every id its own rules handle.
inline std::vector<int16_t> HovraOwnActionIds() {
    std::vector<int16_t> ids;
    auto add = [&](int a, int b) {
        for (int i = a; i <= b; ++i) ids.push_back(static_cast<int16_t>(i));
    };
    add(0, 10);
    add(197, 205);
    add(208, 212);
    add(214, 215);
    add(220, 226);
    add(300, 309);
    add(320, 322);
    for (int id : {400, 401, 402, 404, 405, 406, 408, 410, 411, 412, 414, 415, 418}) add(id, id);
    add(500, 501);
    add(505, 508);
    add(520, 523);
    for (int id : {525, 526, 530, 531, 540, 541, 545, 560, 561, 565, 566}) add(id, id);
    add(600, 608);
    for (int id : {650, 695, 696, 707, 708, 710, 711, 720, 730, 740, 750, 751, 770, 795, 797, 798})
        add(id, id);
    return ids;
}

// Object ids with an update of their own, with the sequences its rules give
// each (first..last).
struct HovraObjectRange {
    int16_t id;
    int first, last;
};
inline std::vector<HovraObjectRange> HovraObjectIds() {
    return {{800, 0, 7}, {801, 0, 1},  {801, 3, 4},  {810, 0, 5}, {811, 0, 4},  {812, 0, 0},
            {812, 2, 7}, {813, 0, 5},  {815, 0, 13}, {816, 0, 3}, {817, 0, 5},  {818, 0, 5},
            {818, 7, 8}, {821, 0, 8},  {848, 0, 4},  {850, 0, 1}, {851, 0, 0},  {852, 0, 0},
            {853, 0, 1}, {854, 0, 1},  {855, 0, 8},  {856, 0, 3}, {857, 0, 10}, {858, 0, 4},
            {900, 0, 3}, {901, 0, 3},  {910, 0, 9},  {920, 0, 0}, {920, 2, 2},  {921, 0, 5},
            {930, 0, 4}, {940, 0, 18}, {998, 0, 1},  {999, 0, 1}};
}

// Its objects' sequences hold (their rules end them) but for the pillar's
// and the attack effect's, which end by running into the next.
inline uint8_t HovraObjectLoopMask(int id) {
    switch (id) {
        case 811: return 0x6;
        case 812: return 0xBF;  // its rest runs into the fade
        case 848: return 0x76;
        default: return kAllLoop;
    }
}

// Hovra's synthetic pattern.
inline void BuildHovraPattern(dorna::SequenceStore& store, dorna::SequenceMap& map) {
    for (const ActionShape& shape : SharedActionShapes()) AddSyntheticAction(store, map, shape);
    for (int16_t id : HovraOwnActionIds())
        AddSyntheticAction(store, map, {id, kHovraSequences, kHovraFrames, 1, HovraLoopMask(id)});
    for (int id = 800; id <= 999; ++id)
        AddSyntheticAction(store, map,
                           {static_cast<int16_t>(id), 20, 18, 2, HovraObjectLoopMask(id)});
}

// A Hovra on the synthetic pattern, with a recorder for its objects or
// (objects null) its own object pool.
inline std::unique_ptr<dorna::Hovra> MakeHovra(uint8_t side, RecordingObjects** objects) {
    dorna::PlayerSetup setup;
    setup.side = side;
    auto f = std::make_unique<dorna::Hovra>(setup);
    UsePattern(*f, BuildHovraPattern);
    if (objects) {
        delete f->objectManager;
        auto* recorder = new RecordingObjects;
        f->objectManager = recorder;  // owned by the fighter
        *objects = recorder;
    }
    f->ResetForRound();
    return f;
}

// Two Hovras at their round positions, a flat floor and a seeded match
// generator; `pool` gives them their own object pools instead of recorders.
struct HovraWorld {
    WorldRecorder world;
    RecordingObjects* objectsA = nullptr;
    RecordingObjects* objectsB = nullptr;
    std::unique_ptr<dorna::Hovra> a;
    std::unique_ptr<dorna::Hovra> b;

    explicit HovraWorld(bool pool = false, uint32_t seed = 1)
        : a(MakeHovra(0, pool ? nullptr : &objectsA)), b(MakeHovra(1, pool ? nullptr : &objectsB)) {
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
    static void Step(dorna::Hovra& f) {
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
