// Stand-ins for the fighter and its object class, shaped as the object pools
// expect them, and the wiring of a battle effect manager into the spawn
// seam. Tests only: the real classes live with the fighters.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleEffect.h"
#include "battle/EffectSeam.h"
#include "battle/ShellSeam.h"
#include "common/battle/AnimationObject.h"
#include "common/battle/CreationParameters.h"
#include "common/battle/EffectManager.h"
#include "common/battle/ObjectManager.h"
#include "tests/fixtures/ScopedSeam.h"

namespace testowner {

struct Fighter {
    int16_t timeStop = 0;
    Fighter* target = nullptr;
    const TextureList* textures = nullptr;
    const SequenceMap* sequenceMap = nullptr;
    std::string name;
    bool OpponentStopsTime() const { return target && target->timeStop != 0; }
};

struct Trail {
    int updates = 0;
    int draws = 0;
    std::vector<std::string>* log = nullptr;
    void Update() { ++updates; }
    void Draw() {
        ++draws;
        if (log) log->push_back("trail");
    }
};

// What a fighter's pool keeps in its live list (the game's CharacterObject).
class ObjectBase {
public:
    virtual ~ObjectBase() = default;
    virtual void Update() = 0;
    virtual void StartAction() = 0;
    virtual void Draw() = 0;
    virtual void DrawShadow() {}
    virtual void DrawDebugBoxes() {}
    virtual void UpdateStatus() {}

    void SetAction(int16_t action) {
        actionId = action;
        StartAction();
    }
    void TakeOwner(Fighter* f) {
        fighter = objectOwner = owner = f;
        textures = f->textures;
        sequenceMap = f->sequenceMap;
    }
    void TakeSource(Fighter* source) {
        comboOwner = source;
        target = source ? source->target : nullptr;
    }
    bool FrozenBySource() const { return comboOwner && comboOwner->timeStop != 0; }
    void LinkToParent(ObjectBase* p) {
        parent = p;
        if (p) p->children.push_back(this);
    }
    void UpdateStep() { CharacterObjectUpdateStep(*this); }
    void DrawOnLayer(int8_t l) { CharacterObjectDrawOnLayer(*this, l); }
    void ReplaceTargetIf(Fighter* a, Fighter* b) { CharacterObjectReplaceTargetIf(*this, a, b); }

    Fighter* fighter = nullptr;
    Fighter* objectOwner = nullptr;
    Fighter* owner = nullptr;
    Fighter* comboOwner = nullptr;
    Fighter* target = nullptr;
    const TextureList* textures = nullptr;
    const SequenceMap* sequenceMap = nullptr;
    CreationParameters<int32_t> parameters;
    ObjectBase* parent = nullptr;
    std::vector<ObjectBase*> children;
    std::unique_ptr<Trail> trail;
    std::unique_ptr<MaskSprite> maskSprite;
    float x = 0, y = 0;
    int8_t facing = 1;
    int8_t layer = 0;
    int16_t actionId = 0;
    int16_t hitStop = 0;
    int16_t timeStopExemption = 0;
    uint8_t lacksSequence = 0;
};

// A fighter object whose behaviour the test sets per action through hooks.
class Object : public ObjectBase, public CObjectBase {
public:
    struct Hooks {
        std::vector<std::string> log;
        std::function<void(Object&)> onStart;
        std::function<void(Object&)> onUpdate;
    };
    static Hooks* hooks;  // set by the test

    void StartAction() override {
        if (hooks && hooks->onStart) hooks->onStart(*this);
    }
    void Update() override {
        ++updates;
        if (hooks) hooks->log.push_back("update " + std::to_string(actionId));
        if (hooks && hooks->onUpdate) hooks->onUpdate(*this);
    }
    void Draw() override {
        if (hooks) hooks->log.push_back("draw " + std::to_string(actionId));
    }
    int updates = 0;
};
inline Object::Hooks* Object::hooks = nullptr;

using Manager = CharacterObjectManager<Fighter, Object, ObjectBase, Fighter>;

// Routes AnimationObject::SpawnEffect into a battle effect manager for the
// test's life.
class EffectSpawnSeam {
public:
    explicit EffectSpawnSeam(CEffectManager<EffectObject>& manager) {
        previous_ = current;
        current = &manager;
        seam_->spawnBattleEffect = [](int32_t id, float x, float y, int8_t facing, int8_t layer,
                                      AnimationObject* owner) {
            return current->CreateObject(id, x, y, facing, layer, owner);
        };
    }
    ~EffectSpawnSeam() { current = previous_; }
    EffectSpawnSeam(const EffectSpawnSeam&) = delete;
    EffectSpawnSeam& operator=(const EffectSpawnSeam&) = delete;

    static inline CEffectManager<EffectObject>* current = nullptr;

private:
    fixtures::ScopedSeam<BattleWorldSeam> seam_{g_battleWorldSeam};
    CEffectManager<EffectObject>* previous_ = nullptr;
};

}  // namespace testowner
