// Test world for the earlier game's Morvel, independent of any sample data:
// a synthetic pattern in which each of its actions is a chain of ten
// sequences of thirty one-update frames (the sequences that wait for a
// landing, a release or a count loop), the shared actions as the test
// fighter has them, a flat floor and two Morvels facing each other, with
// their own object pools.
#pragma once

#include <memory>
#include <vector>

#include "earlier/fighters/morvel/Morvel.h"
#include "tests/earlier/BexlaWorld.h"

namespace dornatest {

constexpr int kMorvelSequences = 10;
constexpr int kMorvelFrames = 30;

// Which sequences of an action loop (bit i: sequence i).
inline uint16_t MorvelLoopMask(int id) {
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
        case 560:
        case 561:
        case 710:
        case 730:
        case 771: return 0x2;
        case 9: return 0x1;
        case 197:
        case 198: return 0x2;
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
        case 214: return 0x1E;
        case 404:
        case 405:
        case 406: return 0x1;
        case 414:
        case 415: return 0xE;
        case 416: return 0x1;
        case 542: return 0x2;
        case 547:
        case 548: return 0xA;
        case 567: return 0x1A;
        case 602: return 0xA;
        case 605: return 0x2E;
        case 657: return 0x16;
        case 720: return 0x8;
        case 780: return 0x5;
        case 795:
        case 797:
        case 798: return 0x9;
        default: return 0;
    }
}

// Every id its own rules handle.
inline std::vector<int16_t> MorvelOwnActionIds() {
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
    add(320, 321);
    for (int id : {400, 401, 402, 404, 405, 406, 408, 409, 410, 411, 412, 414, 415, 416, 418, 500,
                   501, 505, 520, 521, 525, 526, 527, 540, 541, 542, 545, 546, 547, 548, 560, 561,
                   565, 566, 567, 599, 600, 601, 602, 603, 604, 605, 606, 607, 657, 695, 696, 710,
                   720, 730, 731, 740, 741, 770, 771, 780, 781, 782, 795, 797, 798})
        add(id, id);
    return ids;
}

// Object ids with an update of their own.
inline std::vector<int16_t> MorvelObjectIds() {
    return {800, 801, 810, 811, 815, 816, 820, 821, 825, 848, 850, 851, 852, 853,
            854, 855, 856, 857, 900, 920, 930, 940, 960, 961, 962, 980, 997, 998};
}

// Morvel's synthetic pattern.
inline void BuildMorvelPattern(dorna::SequenceStore& store, dorna::SequenceMap& map) {
    for (const ActionShape& shape : SharedActionShapes()) AddSyntheticAction(store, map, shape);
    for (int16_t id : MorvelOwnActionIds()) {
        // The air shots and 542 land into their last sequence, as the
        // fighter's data has them.
        const bool threeSequences = (id >= 404 && id <= 406) || id == 542;
        AddSyntheticAction(store, map,
                           {id, threeSequences ? 3 : kMorvelSequences, kMorvelFrames, 1,
                            static_cast<uint8_t>(MorvelLoopMask(id) & 0xFF)});
    }
    // The boss stance holds each of its three sequences.
    AddSyntheticAction(store, map, {750, 3, kMorvelFrames, 1, 0x7});
    // The collapse with the finale's waiting sequences 4 and 5.
    AddSyntheticAction(store, map, {99, 6, 2, 4, 0x30});
    for (int id = 800; id <= 999; ++id)
        AddSyntheticAction(store, map, {static_cast<int16_t>(id), 20, 2, 6, 0xFF});
}

inline std::unique_ptr<dorna::Morvel> MakeMorvel(uint8_t side) {
    dorna::PlayerSetup setup;
    setup.side = side;
    auto f = std::make_unique<dorna::Morvel>(setup);
    UsePattern(*f, BuildMorvelPattern);
    f->ResetForRound();
    return f;
}

// Two Morvels at their round positions, a flat floor and a seeded match
// generator.
struct MorvelWorld {
    WorldRecorder world;
    std::unique_ptr<dorna::Morvel> a;
    std::unique_ptr<dorna::Morvel> b;

    explicit MorvelWorld(uint32_t seed = 1) : a(MakeMorvel(0)), b(MakeMorvel(1)) {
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
    static void Step(dorna::Morvel& f) {
        f.UpdateStatus();
        f.Update();
        f.ApplyMovement();
        f.SettleStatus();
        f.CountDownTimers();
        f.objectManager->Update();
    }
    // The story idle 700, and the boss stance 750 the declaration 771 leads
    // into, which only the card-driven control ends.
    static bool Resting(int id) { return BexlaWorld::Resting(id) || id == 700 || id == 750; }
};

}  // namespace dornatest
