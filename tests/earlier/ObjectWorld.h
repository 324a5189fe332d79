// The test fighter with a projectile class and its pool, for the object
// manager and the shared fighter helpers. Its StartAction only records the
// ids it is given (the helpers' tests look at what started, not at the
// shared set-up), and every action a helper may start carries a cancel level
// a test sets.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "earlier/battle/CharacterObject.h"
#include "tests/earlier/TestFighter.h"

namespace dornatest {

class WorldFighter;

class WorldObject : public dorna::CharacterObjectEx<WorldFighter, WorldObject> {
public:
    // What StartAction saw, for the tests of creation.
    struct Seen {
        dorna::Character* owner = nullptr;
        dorna::CharacterEx* objectOwner = nullptr;
        dorna::AttackObject* source = nullptr;
        dorna::Character* opponent = nullptr;
        float x = 0.0f, y = 0.0f;
        int8_t facing = 0, layer = 0;
        std::vector<float> parameters;
        bool hasParameters = false;
        dorna::CharacterObject* parent = nullptr;
        const dorna::SequenceMap* sequenceMap = nullptr;
    };

    void StartAction() override {
        seen = {owner,  objectOwner, source, opponent, x,      y,
                facing, layer,       {},     false,    parent, sequenceMap};
        seen.hasParameters = parameters != nullptr;
        for (int32_t i = 0; i < parameterCount; ++i) seen.parameters.push_back(parameters[i]);
        ClearActionWork();
        if (actionId == dorna::kObjectTrailEmitter) StartTrailEmitter();
    }
    void Update() override {
        ++updates;
        if (log) log->push_back("update " + std::to_string(actionId));
        if (actionId == dorna::kObjectTrailEmitter) {
            UpdateTrailEmitter();
            AdvanceFrame();
        } else if (onUpdate) {
            onUpdate(*this);
        }
    }

    // Drawing and the status step, logged in place of doing them.
    void Draw() override { Log("draw "); }
    void DrawShadow() override { Log("shadow "); }
    void UpdateStatus() override { Log("status "); }

    Seen seen;
    int updates = 0;
    static inline std::function<void(WorldObject&)> onUpdate;
    static inline std::vector<std::string>* log = nullptr;

private:
    void Log(const char* what) {
        if (log) log->push_back(what + std::to_string(actionId));
    }
};

// The object actions of the tests: 980 with its emitter and particle
// sequences, and plain objects 800 to 802.
inline std::vector<ActionShape> WorldActionShapes() {
    std::vector<ActionShape> shapes = SharedActionShapes();
    shapes.push_back({dorna::kObjectTrailEmitter, 2, 1, 1000, kAllLoop});
    for (int16_t id = 800; id <= 802; ++id) shapes.push_back({id, 1, 1, 1000, kAllLoop});
    return shapes;
}

class WorldFighter : public TestFighter {
public:
    explicit WorldFighter(uint8_t side = 0) : TestFighter(Setup(side), WorldActionShapes()) {
        objectManager = new dorna::CharacterObjectManager<WorldFighter, WorldObject>(this);
    }

    void SetCancelLevel(int16_t id, int16_t level) { ownSequenceMap.at(id)->cancelLevel = level; }

    void Update() override {}
    void StartAction() override { started.push_back(actionId); }

    WorldObject* Spawn(int16_t action, std::initializer_list<float> values = {}, int8_t layer = 1) {
        const std::vector<float> v(values);
        return static_cast<WorldObject*>(
            SpawnObject(action, x, y, facing, layer, v.data(), static_cast<int32_t>(v.size())));
    }
    PooledList<dorna::CharacterObject>& Objects() { return objectManager->GetObjectList(); }
    size_t PoolSlots() {
        return static_cast<dorna::CharacterObjectManager<WorldFighter, WorldObject>*>(objectManager)
            ->PoolSlots();
    }

    std::vector<int16_t> started;

private:
    static dorna::PlayerSetup Setup(uint8_t side) {
        dorna::PlayerSetup setup;
        setup.side = side;
        return setup;
    }
};

}  // namespace dornatest
