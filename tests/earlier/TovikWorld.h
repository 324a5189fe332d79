// Test world for the earlier game's Tovik, independent of any sample data:
// a synthetic pattern in which each of his actions is a ring of ten
// sequences of fourteen one-update frames (the sequences that wait for a
// landing, a release or a count loop), the shared actions as the test
// fighter has them, a flat floor, two Toviks facing each other, and a
// recorder of the objects they spawn.
#pragma once

#include <memory>
#include <vector>

#include "earlier/fighters/tovik/Tovik.h"
#include "tests/earlier/BexlaWorld.h"

namespace dornatest {

// Which sequences of an action loop (bit i: sequence i).
inline uint8_t TovikLoopMask(int id) {
    switch (id) {
        case 0:
        case 2:
        case 4:
        case 5: return 0xFF;
        case 6:
        case 7:
        case 8:
        case 197:
        case 198:
        case 200:
        case 223:
        case 306:
        case 310:
        case 400:
        case 401:
        case 404:
        case 406:
        case 412:
        case 420:
        case 422: return 0x2;
        case 9: return 0x1;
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
        case 302: return 0xE;
        case 402:
        case 431: return 0x8;
        case 410:
        case 414:
        case 430:
        case 432: return 0xA;
        case 411:
        case 415: return 0x12;
        case 500: return 0xE;
        case 603: return 0x28;
        case 604: return 0x2;
        case 605: return 0xA;
        case 606: return 0xA;
        case 607: return 0xE;
        case 707:
        case 708: return 0x2;
        case 795: return 0x1;
        case 797:
        case 798: return 0xB;
        case 608: return 0xA;
        case 658: return 0x1A;
        case 611:
        case 711: return 0x4;
        case 619: return 0x32;
        case 731:
        case 733: return 0x6;
        case 610:
        case 613:
        case 710:
        case 720:
        case 730:
        case 732:
        case 504:
        case 600:
        case 601:
        case 602: return 0x2;
        case 505:
        case 506: return 0x4;
        default: break;
    }
    if (id == 510 || id == 512 || (id >= 520 && id <= 526) || (id >= 560 && id <= 573)) return 0xA;
    return 0;
}

// Every id Tovik's own updates handle.
inline std::vector<int16_t> TovikOwnActionIds() {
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
         {400, 401, 402, 404, 406, 408, 409, 410, 411, 412, 414, 415, 416, 418, 420, 421, 422,
          430, 431, 432, 500, 504, 505, 506, 510, 512, 520, 521, 525, 526, 530, 531, 540, 541,
          542, 545, 547, 550, 551, 599, 600, 601, 602, 603, 604, 605, 606, 607, 608, 610, 611,
          612, 613, 615, 619, 658, 695, 696, 707, 708, 710, 711, 720, 770, 795, 797, 798})
        add(id, id);
    add(560, 563);
    add(565, 568);
    add(570, 573);
    add(730, 733);
    return ids;
}

// Tovik's synthetic pattern without his objects (a recorder takes them).
inline void BuildTovikPattern(dorna::SequenceStore& store, dorna::SequenceMap& map) {
    for (const ActionShape& shape : SharedActionShapes()) AddSyntheticAction(store, map, shape);
    for (int16_t id : TovikOwnActionIds())
        AddSyntheticAction(store, map, {id, kBexlaSequences, kBexlaFrames, 1, TovikLoopMask(id)});
}

// Tovik's synthetic pattern with his objects'.
inline void BuildTovikPatternWithObjects(dorna::SequenceStore& store, dorna::SequenceMap& map) {
    BuildTovikPattern(store, map);
    for (int id = 800; id <= 999; ++id)
        AddSyntheticAction(store, map,
                           {static_cast<int16_t>(id), kBexlaSequences, kBexlaFrames, 1, 0});
}

inline std::unique_ptr<dorna::Tovik> MakeTovik(uint8_t side, RecordingObjects** objects) {
    dorna::PlayerSetup setup;
    setup.side = side;
    auto f = std::make_unique<dorna::Tovik>(setup);
    UsePattern(*f, objects ? BuildTovikPattern : BuildTovikPatternWithObjects);
    if (objects) {
        delete f->objectManager;
        auto* recorder = new RecordingObjects;
        f->objectManager = recorder;  // owned by the fighter
        *objects = recorder;
    }
    f->ResetForRound();
    return f;
}

// Two Toviks at their round positions, a flat floor and a seeded match
// generator.
struct TovikWorld {
    WorldRecorder world;
    RecordingObjects* objectsA = nullptr;
    RecordingObjects* objectsB = nullptr;
    std::unique_ptr<dorna::Tovik> a = MakeTovik(0, &objectsA);
    std::unique_ptr<dorna::Tovik> b = MakeTovik(1, &objectsB);

    explicit TovikWorld(uint32_t seed = 1) {
        SeedRandom(seed);
        a->SetOpponent(b.get());
        b->SetOpponent(a.get());
        a->x = 400.0f;
        b->x = 800.0f;
        a->facing = 1;
        b->facing = -1;
    }
    static void Step(dorna::Tovik& f) {
        f.UpdateStatus();
        f.Update();
        f.ApplyMovement();
        f.SettleStatus();
        f.CountDownTimers();
    }
};

}  // namespace dornatest
