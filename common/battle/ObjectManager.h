// Pools of short-lived battle objects: fighters' projectiles, battle, HUD and
// weather effects, select-screen and scenario objects. Objects are built in
// place in pool slots reached through handles and kept in a live list in
// allocation order; an object ends itself by clearing its alive flag and the
// next sweep releases it.
#pragma once

#include <cstdint>
#include <functional>
#include <iterator>
#include <list>
#include <memory>
#include <utility>

#include "common/battle/AnimationObject.h"
#include "common/battle/NodePool.h"
#include "engine/HandleManager.h"
#include "engine/Renderer.h"

class Character;
class CharacterObject;

// Asks for an object's memory ahead of a walk that is about to reach it:
// walks over hundreds of objects otherwise wait on each one in turn.
inline void PrefetchObject(const void* object, size_t bytes) {
    const char* p = static_cast<const char*>(object);
    for (size_t i = 0; i < bytes; i += 256) __builtin_prefetch(p + i);
}

// Carried by every pooled object beside its main base.
struct CObjectBase {
    int32_t alive = 1;  // 0: the next sweep releases the object
    ManagedHandle handle = 0;
};

// T is the class the pool builds, B the base the live list holds; T derives
// from both B and CObjectBase.
template <class T, class B>
class TObjectManagerBase {
public:
    using ObjectList = PooledList<B>;

    TObjectManagerBase() = default;
    virtual ~TObjectManagerBase() { Clear(); }
    TObjectManagerBase(const TObjectManagerBase&) = delete;
    TObjectManagerBase& operator=(const TObjectManagerBase&) = delete;

    // A freshly built T in the most recently released slot (or a new one),
    // appended to the live list.
    T* AllocateObject() {
        ManagedHandle handle = 0;
        T* object = pool_.Allocate(&handle);
        static_cast<CObjectBase*>(object)->handle = handle;
        list_.push_back(static_cast<B*>(object));
        return object;
    }

    // Leaves n built-and-released slots waiting, so the next allocations
    // take slot n-1, n-2, ... without touching the heap.
    // Objects already live are kept.
    void Preallocate(size_t n) {
        size_t made = 0;
        while (list_.size() < n) {
            AllocateObject();
            ++made;
        }
        // Released in the order made, so the last made is reused first.
        auto first = std::prev(list_.end(), static_cast<std::ptrdiff_t>(made));
        for (auto it = first; it != list_.end(); ++it) pool_.Release(HandleOf(*it));
        list_.erase(first, list_.end());
    }

    // Releases every live object (destructors only) and empties the list.
    void Clear() {
        for (B* object : list_) pool_.Release(HandleOf(object));
        list_.clear();
    }

    // Calls op on each object in list order and releases an object right
    // after its call when its alive flag is 0. Objects appended during the
    // walk stand behind the current node and are reached in the same walk.
    template <class Op>
    void CallEachAndSweep(Op&& op) {
        for (auto it = list_.begin(); it != list_.end();) {
            T* object = static_cast<T*>(*it);
            // The walk is bound by fetching each object: the next one is
            // asked for while this one runs.
            if (auto next = std::next(it); next != list_.end()) Prefetch(*next);
            std::invoke(op, *object);
            if (static_cast<CObjectBase*>(object)->alive == 0) {
                pool_.Release(static_cast<CObjectBase*>(object)->handle);
                it = list_.erase(it);
            } else {
                ++it;
            }
        }
    }

    template <class Op>
    void ForEachObject(Op&& op) {
        for (auto it = list_.begin(); it != list_.end(); ++it) {
            if (auto next = std::next(it); next != list_.end()) Prefetch(*next);
            std::invoke(op, *static_cast<T*>(*it));
        }
    }
    template <class Op, class A>
    void ForEachObjectWithArgument(Op&& op, A&& a) {
        for (B* object : list_) std::invoke(op, *static_cast<T*>(object), a);
    }
    template <class Op, class A1, class A2>
    void ForEachObjectWithTwoArguments(Op&& op, A1&& a1, A2&& a2) {
        for (B* object : list_) std::invoke(op, *static_cast<T*>(object), a1, a2);
    }

    ObjectList& Objects() { return list_; }
    const ObjectList& Objects() const { return list_; }
    size_t PoolSlots() { return pool_.SlotCount(); }

protected:
    static void Prefetch(B* object) { PrefetchObject(static_cast<T*>(object), sizeof(T)); }
    static ManagedHandle HandleOf(B* object) {
        return static_cast<CObjectBase*>(static_cast<T*>(object))->handle;
    }

    CHandleManagerEx<T> pool_;
    NodePool nodes_;  // the list's nodes; outlives it
    ObjectList list_{NodePoolAllocator<B*>(&nodes_)};
};

// ---- Fighters' object pools -----------------------------------------------

// What the battle framework calls on a fighter's pool. Fighter and Object are
// the game's character and object base classes (see the alias below for the
// later game); Source is what an object attacks for and Parameter the type
// of its creation parameters. Tests drive the same template with stand-ins.
template <class Fighter, class Object, class Source = Fighter, class Parameter = int32_t>
class TCharacterObjectManagerInterface {
public:
    virtual ~TCharacterObjectManagerInterface() = default;
    virtual Object* CreateObject(Object* parent, Source* source, int16_t action, float x, float y,
                                 int8_t facing, int8_t layer, const Parameter* parameters,
                                 int32_t parameterCount) = 0;
    virtual void Clear() = 0;
    virtual void UpdateStatus() = 0;
    virtual void Update() = 0;
    virtual void Draw(int8_t layer) = 0;
    virtual void DrawShadows() = 0;
    virtual void DrawDebugBoxes() = 0;
    virtual void ReplaceTarget(Fighter* oldTarget, Fighter* newTarget) = 0;
    virtual PooledList<Object>& GetObjectList() = 0;
};

using ICharacterObjectManager = TCharacterObjectManagerInterface<Character, CharacterObject>;

// The per-object steps the pool walks, written once for the object classes
// of both games (their objects forward UpdateStep, DrawOnLayer,
// ReplaceTargetIf and LacksSequence here). An object needs: FrozenBySource()
// (the time stop of the character it attacks for runs), timeStopExemption,
// hitStop, Update(), trail (with Update() and Draw()), layer, maskSprite,
// target; for the last two steps also lacksSequence, alive, actionId and
// sequenceMap.
template <class Obj>
void CharacterObjectUpdateStep(Obj& o) {
    // Frozen by its source's own time stop unless exempt.
    if (o.FrozenBySource() && o.timeStopExemption == 0) return;
    if (o.hitStop != 0) {
        --o.hitStop;
        return;
    }
    o.Update();
    if (o.trail) o.trail->Update();
}

// An object whose action lacks the sequence its rules selected plays where
// the links went round to, but ends where its rules would spawn: in a
// sequence they were not written for, some spawn their own kind, which lands
// there again and which the same walk reaches and updates, without end.
template <class Obj>
void CharacterObjectLacksSequence(Obj& o, int32_t n, int32_t count) {
    if (o.lacksSequence) return;
    o.lacksSequence = 1;
    ReportObjectLackingSequence(o.sequenceMap, o.actionId, n, count);
}

// Whether the object may spawn; one that lacks a sequence ends instead.
template <class Obj>
bool CharacterObjectMaySpawn(Obj& o) {
    if (!o.lacksSequence) return true;
    o.alive = 0;
    return false;
}

template <class Obj>
void CharacterObjectDrawOnLayer(Obj& o, int8_t layer) {
    if (o.layer != layer) return;
    // The mask goes into the stencil before the trail so that both the trail
    // and the object are cut by it.
    std::unique_ptr<MaskSprite> mask = std::move(o.maskSprite);
    if (mask) DrawMaskSprite(*mask);
    if (o.trail) o.trail->Draw();
    o.Draw();
    if (mask) {
        g_renderer.SetStencilMode(1, 0);
        g_maskStencilRef = static_cast<uint8_t>(g_maskStencilRef + 2);
        o.maskSprite = std::move(mask);
    }
}

template <class Obj, class F>
void CharacterObjectReplaceTargetIf(Obj& o, F* oldTarget, F* newTarget) {
    if (o.target == oldTarget) o.target = newTarget;
}

// A fighter's pool of CObj. C needs OpponentStopsTime(); CObj needs
// (besides the steps above) TakeOwner(C*) (the owner fields, the fighter's
// textures and sequence map), TakeSource(Source*) (the source and its
// opponent), parameters (an owned Parameter array), LinkToParent, x, y,
// facing, layer, SetAction, DrawShadow, DrawDebugBoxes, UpdateStatus and the
// member forms of the steps above.
template <class C, class CObj, class ObjectBase = CharacterObject, class Fighter = Character,
          class Source = Fighter, class Parameter = int32_t>
class CharacterObjectManager
    : public TCharacterObjectManagerInterface<Fighter, ObjectBase, Source, Parameter>,
      public TObjectManagerBase<CObj, ObjectBase> {
    using Pool = TObjectManagerBase<CObj, ObjectBase>;

public:
    static constexpr size_t kPreallocated = 256;

    explicit CharacterObjectManager(C* fighter) : fighter_(fighter) {
        Pool::Preallocate(kPreallocated);
    }

    ObjectBase* CreateObject(ObjectBase* parent, Source* source, int16_t action, float x, float y,
                             int8_t facing, int8_t layer, const Parameter* parameters,
                             int32_t parameterCount) override {
        // Asked for by the rules of an object that lacks a sequence (through
        // it or through its fighter): refused, and that object ends.
        if (running_ && !CharacterObjectMaySpawn(*running_)) return nullptr;
        CObj* object = Pool::AllocateObject();
        object->TakeOwner(fighter_);
        if (parent) object->LinkToParent(parent);
        // Zero-filled when no values are given: the actions may read them,
        // and garbage would split replays.
        if (parameterCount > 0)
            object->parameters.Assign(parameters, static_cast<size_t>(parameterCount));
        // Kept so that reads past the values given find 0.
        if constexpr (requires { object->parameterCount; })
            object->parameterCount = parameterCount > 0 ? parameterCount : 0;
        object->TakeSource(source);
        object->x = x;
        object->y = y;
        object->facing = facing;
        object->layer = layer;
        CObj* const outer = std::exchange(running_, object);
        object->SetAction(action);
        running_ = outer;
        return object;
    }

    void Clear() override { Pool::Clear(); }
    void UpdateStatus() override {
        // An object class whose status step does nothing says so with
        // `static constexpr bool kStatusStep = false`: the walk is skipped.
        if constexpr (requires { requires !CObj::kStatusStep; }) return;
        Pool::ForEachObject(&CObj::UpdateStatus);
    }
    void Update() override {
        // The opponent's time stop freezes the whole pool, sweep included.
        if (fighter_->OpponentStopsTime()) return;
        Pool::CallEachAndSweep([this](CObj& object) {
            running_ = &object;
            object.UpdateStep();
        });
        running_ = nullptr;
    }
    void Draw(int8_t layer) override { Pool::ForEachObjectWithArgument(&CObj::DrawOnLayer, layer); }
    void DrawShadows() override { Pool::ForEachObject(&CObj::DrawShadow); }
    void DrawDebugBoxes() override { Pool::ForEachObject(&CObj::DrawDebugBoxes); }
    void ReplaceTarget(Fighter* oldTarget, Fighter* newTarget) override {
        Pool::ForEachObjectWithTwoArguments(&CObj::ReplaceTargetIf, oldTarget, newTarget);
    }
    PooledList<ObjectBase>& GetObjectList() override { return Pool::Objects(); }

    C* Owner() const { return fighter_; }

private:
    C* fighter_;
    CObj* running_ = nullptr;  // the object whose start or update runs
};
