// Test world for the earlier game's Zimora, independent of any sample data:
// a synthetic pattern in which each of her actions is a chain of ten
// sequences of fourteen one-update frames (the sequences that wait for a
// landing, a release or a count loop), the shared actions as the test
// fighter has them, a flat floor, two Zimoras facing each other, and either
// a recorder of the objects they spawn or her own object pool.
#pragma once

#include <memory>
#include <vector>

#include "earlier/fighters/zimora/Zimora.h"
#include "tests/earlier/BexlaWorld.h"

namespace dornatest {

constexpr int kZimoraSequences = 10;
constexpr int kZimoraFrames = 14;

// Which sequences of an action loop (bit i: sequence i).
inline uint8_t ZimoraLoopMask(int id) {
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
        case 223: return 0x2;   // the run until released
        case 201: return 0x24;  // the hop until landing; the wall crossing until 849 lands
        case 224: return 0x4;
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
        case 214: return 0x3E;  // flying until the gauge or the button gives out
        case 308: return 0x2;
        case 606: return 0x6;  // the blade rain's counts
        case 656: return 0x16;
        case 520: return 0x8;  // falling until landing
        case 525:
        case 526: return 0x2;  // spinning while held
        case 560:
        case 562:
        case 561:
        case 563: return 0x2;
        default: break;
    }
    if ((id >= 71 && id <= 78) || id == 88 || id == 89 || id == 145) return 0x0E;
    return 0x0;
}

// Every id her own rules handle so far.
inline std::vector<int16_t> ZimoraOwnActionIds() {
    std::vector<int16_t> ids;
    auto add = [&](int a, int b) {
        for (int i = a; i <= b; ++i) ids.push_back(static_cast<int16_t>(i));
    };
    add(0, 10);
    add(71, 78);
    add(88, 89);
    add(145, 145);
    add(197, 204);
    add(208, 212);
    add(214, 215);
    add(220, 226);
    add(300, 309);
    add(320, 322);
    for (int id : {400, 402, 404, 406, 408, 410, 411, 412, 414, 415, 416, 418}) add(id, id);
    add(500, 503);
    for (int a : {505, 510, 520, 525, 540, 545, 547, 565}) add(a, a + 1);
    add(560, 563);
    add(600, 607);
    for (int id : {615, 656, 695, 696}) add(id, id);
    return ids;
}

// Her boss and story actions as her sample data shapes them: 710 hangs in
// sequence 3, falls in 4 and lands in 5; the charges spin down in 2; the
// drift holds 1; the phase change holds 1 and 2; the fade-out holds.
inline std::vector<ActionShape> ZimoraStoryShapes() {
    return {{710, 6, 3, 6, 0x18}, {720, 4, 6, 16, 0x4}, {721, 4, 6, 16, 0x4}, {730, 4, 3, 6, 0x2},
            {740, 2, 8, 8, 0},    {741, 2, 8, 6, 0},    {750, 3, 2, 6, 0x6},  {770, 1, 8, 6, 0},
            {771, 1, 2, 6, 0x1},  {794, 2, 8, 6, 0},    {795, 2, 3, 6, 0x1},  {797, 2, 2, 30, 0},
            {798, 2, 2, 30, 0}};
}

// Object ids with an update of their own.
inline std::vector<int16_t> ZimoraObjectIds() {
    return {800, 801, 810, 811, 812, 815, 816, 820, 821, 825, 826, 848, 849, 850, 851, 852,
            853, 854, 855, 856, 857, 865, 899, 900, 910, 920, 930, 940, 980, 981, 998, 999};
}

// Her objects as her sample data shapes them: the bullet flies on its first
// frame; the sequences her rules move on by themselves hold (910's from 7 on
// share one loop bit here: its frames last long enough for the rise instead).
inline std::vector<ActionShape> ZimoraObjectShapes() {
    return {
        {800, 4, 23, 60, 0x7}, {801, 9, 2, 3, 0xFF},  {810, 5, 22, 30, 0},   {811, 2, 2, 6, 0x3},
        {812, 6, 2, 6, 0x3F},  {815, 2, 2, 6, 0x3},   {816, 4, 2, 6, 0xF},   {820, 9, 2, 6, 0x8F},
        {821, 7, 2, 6, 0x7F},  {825, 3, 23, 2, 0x3},  {826, 12, 4, 6, 0x35}, {848, 7, 4, 3, 0},
        {849, 2, 2, 6, 0x3},   {981, 7, 2, 6, 0x40},  {998, 2, 2, 6, 0x3},   {999, 4, 2, 6, 0x3},
        {850, 3, 2, 6, 0x7},   {851, 5, 2, 30, 0x1B}, {852, 3, 2, 6, 0x7},   {853, 5, 2, 6, 0x1F},
        {854, 5, 2, 30, 0x1D}, {855, 5, 2, 6, 0x1F},  {856, 3, 2, 6, 0x7},   {857, 6, 2, 4, 0x3F},
        {865, 2, 2, 6, 0x3},   {899, 6, 4, 6, 0x35},  {900, 2, 2, 6, 0x3},   {910, 14, 2, 60, 0x35},
        {920, 3, 2, 6, 0x7},   {930, 6, 2, 6, 0x3F},  {940, 6, 2, 6, 0x3E}};
}

// Zimora's synthetic pattern.
inline void BuildZimoraPattern(dorna::SequenceStore& store, dorna::SequenceMap& map) {
    for (const ActionShape& shape : SharedActionShapes()) AddSyntheticAction(store, map, shape);
    for (int16_t id : ZimoraOwnActionIds())
        AddSyntheticAction(store, map,
                           {id, kZimoraSequences, kZimoraFrames, 1, ZimoraLoopMask(id)});
    for (const ActionShape& shape : ZimoraStoryShapes()) AddSyntheticAction(store, map, shape);
    for (int id = 800; id <= 999; ++id)
        AddSyntheticAction(store, map,
                           {static_cast<int16_t>(id), kZimoraSequences, kZimoraFrames, 1, 0});
    for (const ActionShape& shape : ZimoraObjectShapes()) AddSyntheticAction(store, map, shape);
}

// A Zimora on the synthetic pattern, with a recorder for her objects or
// (objects null) her own object pool.
inline std::unique_ptr<dorna::Zimora> MakeZimora(uint8_t side, RecordingObjects** objects) {
    dorna::PlayerSetup setup;
    setup.side = side;
    auto f = std::make_unique<dorna::Zimora>(setup);
    UsePattern(*f, BuildZimoraPattern);
    if (objects) {
        delete f->objectManager;
        auto* recorder = new RecordingObjects;
        f->objectManager = recorder;  // owned by the fighter
        *objects = recorder;
    }
    f->ResetForRound();
    return f;
}

// Two Zimoras at their round positions, a flat floor and a seeded match
// generator; `pool` gives them their own object pools instead of recorders.
struct ZimoraWorld {
    WorldRecorder world;
    RecordingObjects* objectsA = nullptr;
    RecordingObjects* objectsB = nullptr;
    std::unique_ptr<dorna::Zimora> a;
    std::unique_ptr<dorna::Zimora> b;

    explicit ZimoraWorld(bool pool = false, uint32_t seed = 1)
        : a(MakeZimora(0, pool ? nullptr : &objectsA)),
          b(MakeZimora(1, pool ? nullptr : &objectsB)) {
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
    static void Step(dorna::Zimora& f) {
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
