// Test world for the earlier game's Lisket, independent of any sample data:
// a synthetic pattern in which each of her actions is a chain of ten
// sequences of fourteen one-update frames (the sequences that wait for a
// landing, a release or a count loop), the shared actions as the test
// fighter has them, a flat floor, two Liskets facing each other, and either
// a recorder of the objects they spawn or her own object pool.
#pragma once

#include <memory>
#include <vector>

#include "earlier/fighters/lisket/Lisket.h"
#include "tests/earlier/BexlaWorld.h"

namespace dornatest {

constexpr int kLisketSequences = 10;
constexpr int kLisketFrames = 14;

// Which sequences of an action loop (bit i: sequence i).
inline uint8_t LisketLoopMask(int id) {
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
        case 408:
        case 525:
        case 526:
        case 527:
        case 528:
        case 550:
        case 551:
        case 565:
        case 566:
        case 567:
        case 568:
        case 602:
        case 603:
        case 605:
        case 710:
        case 725:
        case 726:
        case 730: return 0x2;
        case 9:
        case 11:
        case 308:
        case 795:
        case 797:
        case 798: return 0x1;
        case 197:
        case 198:
        case 201:
        case 203:
        case 208:
        case 209:
        case 210:
        case 211:
        case 212:
        case 220:
        case 221:
        case 222:
        case 224:
        case 225:
        case 652:
        case 655: return 0x6;
        case 202:
        case 226:
        case 520:
        case 521:
        case 560:
        case 650: return 0x4;
        case 214: return 0xFE;
        case 302: return 0x12;
        case 304:
        case 418:
        case 609: return 0x0A;
        default: return 0;
    }
}

// Every id her own rules handle.
inline std::vector<int16_t> LisketOwnActionIds() {
    std::vector<int16_t> ids;
    auto add = [&](int a, int b) {
        for (int i = a; i <= b; ++i) ids.push_back(static_cast<int16_t>(i));
    };
    add(0, 11);
    add(197, 204);
    add(208, 212);
    add(214, 215);
    add(220, 226);
    add(300, 309);
    add(320, 322);
    for (int id : {400, 401, 402, 404, 406, 408, 410, 411, 412, 414, 415, 416, 418}) add(id, id);
    for (int id : {500, 501, 505, 506, 510, 511, 520, 521}) add(id, id);
    add(525, 531);
    for (int id : {540, 541, 545, 546, 550, 551, 560, 561}) add(id, id);
    add(565, 568);
    for (int id : {600, 602, 603, 605, 606, 607, 608, 609, 650, 652, 655, 695, 696}) add(id, id);
    for (int id : {710, 725, 726, 730, 770, 795, 797, 798}) add(id, id);
    return ids;
}

// Object ids with an update of their own, with the sequences her rules
// give a behaviour that ends (848's 8 and 9, 826's 4 and 859's 9 only
// animate).
struct LisketObjectRange {
    int16_t id;
    int first, last;
};
inline std::vector<LisketObjectRange> LisketObjectIds() {
    return {{800, 0, 4},  {801, 0, 12}, {802, 0, 0},   {810, 0, 7},   {811, 0, 11},  {812, 0, 7},
            {815, 0, 0},  {816, 0, 4},  {817, 0, 3},   {820, 0, 3},   {821, 0, 3},   {822, 0, 3},
            {825, 0, 10}, {826, 0, 3},  {826, 5, 5},   {848, 0, 7},   {848, 10, 10}, {849, 1, 7},
            {850, 0, 2},  {852, 0, 5},  {853, 0, 2},   {855, 0, 1},   {856, 0, 8},   {857, 0, 12},
            {858, 0, 3},  {859, 0, 8},  {859, 10, 10}, {900, 0, 8},   {910, 1, 4},   {911, 0, 3},
            {912, 0, 4},  {920, 1, 1},  {920, 3, 4},   {920, 11, 17}, {998, 0, 0}};
}

// Lisket's synthetic pattern.
inline void BuildLisketPattern(dorna::SequenceStore& store, dorna::SequenceMap& map) {
    for (const ActionShape& shape : SharedActionShapes()) AddSyntheticAction(store, map, shape);
    for (int16_t id : LisketOwnActionIds())
        AddSyntheticAction(store, map,
                           {id, kLisketSequences, kLisketFrames, 1, LisketLoopMask(id)});
    // Her objects' sequences play once: the debris that ends by running
    // into its next sequence does so.
    // The pictures left behind hold (their fades end them).
    for (int id = 800; id <= 999; ++id)
        AddSyntheticAction(
            store, map,
            {static_cast<int16_t>(id), 20, 4, 3, static_cast<uint8_t>(id == 848 ? kAllLoop : 0)});
}

inline std::unique_ptr<dorna::Lisket> MakeLisket(uint8_t side, RecordingObjects** objects) {
    dorna::PlayerSetup setup;
    setup.side = side;
    auto f = std::make_unique<dorna::Lisket>(setup);
    UsePattern(*f, BuildLisketPattern);
    if (objects) {
        delete f->objectManager;
        auto* recorder = new RecordingObjects;
        f->objectManager = recorder;  // owned by the fighter
        *objects = recorder;
    }
    f->ResetForRound();
    return f;
}

struct LisketWorld {
    WorldRecorder world;
    RecordingObjects* objectsA = nullptr;
    RecordingObjects* objectsB = nullptr;
    std::unique_ptr<dorna::Lisket> a;
    std::unique_ptr<dorna::Lisket> b;

    explicit LisketWorld(bool pool = false, uint32_t seed = 1)
        : a(MakeLisket(0, pool ? nullptr : &objectsA)),
          b(MakeLisket(1, pool ? nullptr : &objectsB)) {
        SeedRandom(seed);
        a->SetOpponent(b.get());
        b->SetOpponent(a.get());
        a->x = 400.0f;
        b->x = 800.0f;
        a->facing = 1;
        b->facing = -1;
    }

    static void Step(dorna::Lisket& f) {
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
