// Test world for the earlier game's Bexla, independent of any sample data:
// a synthetic pattern in which each of her actions is a ring of ten
// sequences of fourteen one-update frames (the sequences that wait for a
// landing, a release or a count loop), the shared actions as the test
// fighter has them, a flat floor, two Bexlas facing each other, and a
// recorder of the objects they spawn.
#pragma once

#include <list>
#include <memory>
#include <vector>

#include "earlier/battle/ICharacterObjectManager.h"
#include "earlier/fighters/bexla/Bexla.h"
#include "engine/MathUtil.h"
#include "tests/earlier/TestFighter.h"

namespace dornatest {

// An object a fighter asked for.
struct Spawned {
    int16_t id;
    float x, y;
    int8_t facing, layer;
    std::vector<float> params;
};

// Records the objects a fighter spawns instead of making them.
class RecordingObjects : public dorna::ICharacterObjectManager {
public:
    dorna::CharacterObject* CreateObject(dorna::CharacterObject*, dorna::AttackObject*,
                                         int16_t action, float x, float y, int8_t facing,
                                         int8_t layer, const float* parameters,
                                         int32_t count) override {
        Spawned s{action, x, y, facing, layer, {}};
        if (parameters && count > 0) s.params.assign(parameters, parameters + count);
        spawned.push_back(s);
        return nullptr;
    }
    void Clear() override {}
    void UpdateStatus() override {}
    void Update() override {}
    void Draw(int8_t) override {}
    void DrawShadows() override {}
    void DrawDebugBoxes() override {}
    void ReplaceTarget(dorna::Character*, dorna::Character*) override {}
    PooledList<dorna::CharacterObject>& GetObjectList() override { return none_; }

    std::vector<int16_t> Ids() const {
        std::vector<int16_t> ids;
        for (const Spawned& s : spawned) ids.push_back(s.id);
        return ids;
    }
    int Count(int16_t id) const {
        int n = 0;
        for (const Spawned& s : spawned) n += s.id == id;
        return n;
    }

    std::vector<Spawned> spawned;

private:
    PooledList<dorna::CharacterObject> none_;
};

constexpr int kBexlaSequences = 10;
constexpr int kBexlaFrames = 14;

// Which sequences of an action loop (bit i: sequence i).
inline uint8_t BexlaLoopMask(int id) {
    switch (id) {
        case 4:
        case 5:
        case 0:
        case 2: return 0xFF;  // standing, crouching and walking
        case 6:
        case 7:
        case 8: return 0x2;  // in the air until landing
        case 9: return 0x1;
        case 197:
        case 198: return 0x2;
        case 200:
        case 223: return 0x2;  // the run until released
        case 201:
        case 224:
        case 208:
        case 209:
        case 210:
        case 211:
        case 212:
        case 220:
        case 221:
        case 222: return 0x6;
        case 202:
        case 203: return 0x2;
        case 225:
        case 226: return 0x4;
        case 214: return 0x7E;  // flying until the gauge or the button gives out
        case 525:
        case 526: return 0x6;
        case 530:
        case 531: return 0x2;
        case 540: return 0x8;
        case 541: return 0x4;
        case 545:
        case 546: return 0x10;
        case 550:
        case 551: return 0x0C;
        case 560:
        case 561: return 0x4;
        case 565:
        case 566: return 0x32;
        case 600:
        case 601:
        case 602:
        case 605:
        case 610:
        case 619: return 0x2;
        case 650:
        case 651: return 0x0E;
        case 604:
        case 606:
        case 608:
        case 609:
        case 658: return 0x6;
        case 612: return 0x8;
        case 614: return 0x44;
        case 616: return 0x64;
        case 669: return 0x0A;
        case 710:
        case 711:
        case 720: return 0x28;
        case 730:
        case 760: return 0x10;
        case 740: return 0x42;
        case 795:
        case 797:
        case 798: return 0x1;
        default: break;
    }
    if ((id >= 71 && id <= 78) || id == 88 || id == 89 || id == 145) return 0x0E;
    if (id >= 500 && id <= 513) return (id - 500) % 5 >= 2 ? 0x12 : 0x2;  // charging; falling
    if (id >= 522 && id <= 523) return 0x10;
    return 0x0;
}

// Every id Bexla's own rules handle.
inline std::vector<int16_t> BexlaOwnActionIds() {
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
    add(300, 310);
    add(320, 322);
    for (int id : {400, 401, 402, 404, 406, 408, 410, 412, 414, 416, 418}) add(id, id);
    for (int a : {500, 505, 510, 520}) add(a, a + 3);
    for (int a : {525, 530, 540, 545, 550, 560, 565}) add(a, a + 1);
    for (int id : {600, 601, 602, 604, 605, 606, 608, 609, 610, 612, 614, 616, 619, 650, 651,
                   658, 669, 695, 696, 710, 711, 720, 730, 740, 760, 770, 795, 797, 798})
        add(id, id);
    return ids;
}

// Object ids with an update of their own.
inline std::vector<int16_t> BexlaObjectIds() {
    return {800, 801, 807, 808, 810, 812, 815, 821, 825, 848, 951, 980, 998};
}

// Bexla's synthetic pattern without her objects (a recorder takes them).
inline void BuildBexlaPattern(dorna::SequenceStore& store, dorna::SequenceMap& map) {
    for (const ActionShape& shape : SharedActionShapes()) AddSyntheticAction(store, map, shape);
    for (int16_t id : BexlaOwnActionIds())
        AddSyntheticAction(store, map, {id, kBexlaSequences, kBexlaFrames, 1, BexlaLoopMask(id)});
    // Her objects only when they are made.
}

// Bexla's synthetic pattern with her objects'.
inline void BuildBexlaPatternWithObjects(dorna::SequenceStore& store, dorna::SequenceMap& map) {
    BuildBexlaPattern(store, map);
    for (int id = 800; id <= 999; ++id)
        AddSyntheticAction(store, map,
                           {static_cast<int16_t>(id), kBexlaSequences, kBexlaFrames, 1, 0});
}

// A Bexla on the synthetic pattern, with a recorder for her objects or
// (objects null) her own object manager.
inline std::unique_ptr<dorna::Bexla> MakeBexla(uint8_t side, RecordingObjects** objects) {
    dorna::PlayerSetup setup;
    setup.side = side;
    auto f = std::make_unique<dorna::Bexla>(setup);
    UsePattern(*f, objects ? BuildBexlaPattern : BuildBexlaPatternWithObjects);
    if (objects) {
        delete f->objectManager;
        auto* recorder = new RecordingObjects;
        f->objectManager = recorder;  // owned by the fighter
        *objects = recorder;
    }
    f->ResetForRound();
    return f;
}

// Two Bexlas at their round positions, a flat floor and a seeded match
// generator.
struct BexlaWorld {
    WorldRecorder world;
    RecordingObjects* objectsA = nullptr;
    RecordingObjects* objectsB = nullptr;
    std::unique_ptr<dorna::Bexla> a = MakeBexla(0, &objectsA);
    std::unique_ptr<dorna::Bexla> b = MakeBexla(1, &objectsB);

    explicit BexlaWorld(uint32_t seed = 1) {
        SeedRandom(seed);
        a->SetOpponent(b.get());
        b->SetOpponent(a.get());
        a->x = 400.0f;
        b->x = 800.0f;
        a->facing = 1;
        b->facing = -1;
    }

    // One update of a fighter, in the battle's order, without the decision.
    static void Step(dorna::Bexla& f) {
        f.UpdateStatus();
        f.Update();
        f.ApplyMovement();
        f.SettleStatus();
        f.CountDownTimers();
    }
    // Updates of fighter a alone (b stands).
    void Run(int updates) {
        for (int i = 0; i < updates; ++i) Step(*a);
    }
    // Runs a until its action is one of the resting ones or the bound runs
    // out; the updates taken, or -1.
    int RunToRest(int bound) {
        for (int i = 0; i < bound; ++i) {
            if (Resting(a->actionId)) return i;
            Step(*a);
        }
        return Resting(a->actionId) ? bound : -1;
    }
    static bool Resting(int id) {
        return id == dorna::kActionStand || id == dorna::kActionCrouch ||
               id == dorna::kActionWalkForward || id == dorna::kActionWalkBack ||
               id == dorna::kActionStoryStand || id == dorna::kActionLying ||
               id == dorna::kActionDownForGood;
    }
};

}  // namespace dornatest
