// What a fighter of the earlier game throws, fires, places or spawns: an
// attack object that lives in its fighter's pool (CharacterObjectManager) and
// can hit, be hit, clash and spawn further objects. CharacterObject holds the
// fields every object has; CharacterObjectEx<C, CObj> the parent and child
// links, the work fields, spawning and the routines every projectile class
// shares.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

#include "common/battle/Afterimage.h"
#include "common/battle/CreationParameters.h"
#include "common/battle/ObjectManager.h"
#include "common/battle/Saturate.h"
#include "common/battle/SequenceSteps.h"
#include "earlier/battle/AttackObject.h"
#include "earlier/battle/ICharacterObjectManager.h"
#include "engine/MathUtil.h"

namespace dorna {

class CharacterEx;

// Object action ids every projectile class shares.
enum : int16_t {
    kObjectTrailEmitter = 980,
};

class CharacterObject : public ::CObjectBase, public AttackObject {
public:
    CharacterObject();
    ~CharacterObject() override;

    // ---- The pool's per-object steps ----
    void UpdateStep() { ::CharacterObjectUpdateStep(*this); }
    void DrawOnLayer(int8_t l) { ::CharacterObjectDrawOnLayer(*this, l); }
    void ReplaceTargetIf(Character* from, Character* to) {
        if (opponent == from) opponent = to;
    }
    void DrawDebugBoxes() { DrawBoxOutlines(); }
    void LacksSequence(int32_t n, int32_t count) override {
        ::CharacterObjectLacksSequence(*this, n, count);
    }
    // The time stop of the character the object attacks for holds it.
    bool FrozenBySource() const;
    // At or below the ground height under it while falling.
    bool HasLanded() const { return y <= GetGroundHeight() && speedY < 0.0f; }

    // Creation parameter i; 0 past the values given.
    float Parameter(int32_t i) const {
        return i >= 0 && i < parameterCount && parameters ? parameters[i] : 0.0f;
    }
    // Nothing past the values given.
    void SetParameter(int32_t i, float value) {
        if (i >= 0 && i < parameterCount && parameters) parameters[i] = value;
    }

    // A ribbon trail textured from the first frame of the action's first
    // sequence; any old trail goes first.
    void CreateTrail(int16_t action, float width, int32_t a, int32_t b, int32_t c);
    // The object's own hit rectangle, joined to its frame's attack boxes from
    // the next hit check on: upright for angle 0, otherwise turned by angle
    // degrees about (centreX, centreY) of the object.
    void SetHitRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int16_t angle,
                    int16_t centreX, int16_t centreY) {
        ::SetHitRect(extraAttackBox, left, top, right, bottom, angle, centreX, centreY);
    }

    RibbonTrailPtr trail;  // from the owning fighter's stock
    int8_t layer = 0;
    CreationParameters<float> parameters;
    int32_t parameterCount = 0;  // values in `parameters`
    int16_t timeStopExemption = 0;
    // 1: its action lacks a sequence its rules selected (it ends where it
    // would spawn).
    uint8_t lacksSequence = 0;
    int16_t secondCounter = 0;
    CharacterEx* objectOwner = nullptr;  // the owning fighter
    // What decides a clash between two objects: the higher non-zero tier
    // wins; between tier-0 objects the strength does.
    int16_t clashTier = 0;
    int16_t clashStrength = 0;
};

// One fighter's object class chain: C the fighter class, CObj the projectile
// class that derives from this. Every object of one fighter is a CObj from
// the fighter's own pool, so parents and children are CObj too; the links
// are kept as CharacterObject so that a half-destroyed object is never
// reached as a CObj.
template <class C, class CObj>
class CharacterObjectEx : public CharacterObject {
public:
    CharacterObjectEx() = default;
    ~CharacterObjectEx() override {
        if (parent) {
            auto& siblings = Ex(parent)->children;
            const auto it =
                std::find(siblings.begin(), siblings.end(), static_cast<CharacterObject*>(this));
            if (it != siblings.end()) siblings.erase(it);
        }
        // The children live on, parentless.
        for (CharacterObject* child : children) Ex(child)->parent = nullptr;
    }

    C* Owner() const { return static_cast<C*>(objectOwner); }

    // A story action that the card-driven control starts again sets out its
    // objects anew. What an earlier start left of them (the fighter's live
    // objects `id` that `earlier` picks) ends by the object's own end rule
    // `end`, so that one set lives at a time, not a pile that grows for as
    // long as the phase lasts.
    template <class Pick, class EndRule>
    static void EndEarlierSet(C& fighter, int16_t id, Pick earlier, EndRule end) {
        if (!fighter.objectManager) return;
        std::vector<CObj*> left;
        for (CharacterObject* o : fighter.objectManager->GetObjectList()) {
            auto* e = static_cast<CObj*>(o);
            if (o->actionId == id && !e->Ended() && earlier(*e)) left.push_back(e);
        }
        for (CObj* e : left) end(*e);
    }

    // ---- Creation, as the fighter's pool runs it before StartAction ----
    void TakeOwner(C* fighter) {
        objectOwner = fighter;
        owner = fighter;
        textures = fighter->textures;
        sequenceMap = fighter->sequenceMap;
    }
    void TakeSource(AttackObject* s) {
        source = s;
        opponent = s ? s->opponent : nullptr;
    }
    void LinkToParent(CharacterObject* p) {
        parent = p;
        Ex(p)->children.push_back(this);
    }

    // ---- Spawning through the owner's pool ----
    CharacterObject* SpawnObject(int16_t action, float sx, float sy, int8_t f, int8_t l,
                                 const float* values, int32_t count) {
        return Create(nullptr, action, sx, sy, f, l, values, count);
    }
    CharacterObject* SpawnChildObject(int16_t action, float sx, float sy, int8_t f, int8_t l,
                                      const float* values, int32_t count) {
        return Create(this, action, sx, sy, f, l, values, count);
    }
    // An object (or a child of this one) at (sx, sy), facing this object's
    // way.
    void SpawnAt(int16_t id, float sx, float sy, std::initializer_list<float> values,
                 int8_t layer = 1, bool child = false) {
        const float* p = values.size() ? values.begin() : nullptr;
        const int32_t n = static_cast<int32_t>(values.size());
        if (child)
            SpawnChildObject(id, sx, sy, facing, layer, p, n);
        else
            SpawnObject(id, sx, sy, facing, layer, p, n);
    }
    // The same at this object, on layer 1.
    void Spawn(int16_t id, std::initializer_list<float> values, bool child = false) {
        SpawnAt(id, x, y, values, 1, child);
    }

    // The opening of every projectile class's StartAction: at rest, the
    // work fields, the clash count and the remaining hits cleared.
    void ClearActionWork() {
        speedX = speedY = 0.0f;
        std::fill(std::begin(workCounters), std::end(workCounters), int16_t{0});
        std::fill(std::begin(workValues), std::end(workValues), 0.0f);
        workCounter6 = 0;
        clashCount = 0;
        remainingHits = 0;
    }

    // A clash with an opposing object (contact 4 or 8) is counted; true when
    // the count reaches a positive limit (the caller ends the object),
    // otherwise the object is armed for one more hit.
    bool CountClashAndRearm(int32_t limit) {
        if (contactState != 4 && contactState != 8) return false;
        clashCount = static_cast<int16_t>(std::min<int32_t>(clashCount + 1, INT16_MAX));
        if (limit > 0 && clashCount >= limit) return true;
        remainingHits = static_cast<int8_t>(std::min<int32_t>(remainingHits + 1, INT8_MAX));
        contactState = 0;
        return false;
    }

    // ---- Ending, moving and fading (CObj may end its own way) ----
    // Ends the object; a second end changes nothing (the pool releases an
    // object whose count is 0, so one taken below it would never go).
    void End() {
        if (alive > 0) alive = 0;
    }
    bool Ended() const { return alive <= 0; }
    void Move() {
        x += static_cast<float>(facing) * speedX;
        y += speedY;
    }
    // Ends (CObj's End) below alpha m, else lowers the alpha by n; true when
    // it ended.
    bool FadeBelow(int n, int m) {
        const int a = Alpha();
        if (a < m) {
            static_cast<CObj*>(this)->End();
            return true;
        }
        SetAlpha(static_cast<uint8_t>(a - n));
        return false;
    }

    // ---- Object steps the projectile classes share ----
    // A graze (contact 6) is counted; true when the count reaches a positive
    // limit (the state stays 6), otherwise the object is armed for one more
    // hit. Other states change nothing.
    bool CountGrazeAndRearm(int32_t limit) {
        if (contactState != 6) return false;
        workCounter6 = static_cast<int16_t>(std::min<int32_t>(workCounter6 + 1, INT16_MAX));
        if (limit > 0 && workCounter6 >= limit) return true;
        remainingHits = static_cast<int8_t>(std::min<int32_t>(remainingHits + 1, INT8_MAX));
        contactState = 0;
        return false;
    }
    // True, after a effects 200 and b effects 201 at the object, when the
    // owner is in a hit reaction (mode 0: 50..149, mode 1: 71..149); the
    // caller ends the object then.
    bool BreakOnOwnerHit(int32_t mode, int32_t a, int32_t b) {
        const C* o = Owner();
        if (!o) return false;
        const int16_t id = o->actionId;
        const bool hit =
            (mode == 0 && id >= 50 && id <= 149) || (mode == 1 && id >= 71 && id <= 149);
        if (!hit) return false;
        for (int32_t i = 0; i < a; ++i) SpawnEffect(200, x, y, facing, 1);
        for (int32_t i = 0; i < b; ++i) SpawnEffect(201, x, y, facing, 1);
        return true;
    }
    // Rides on the owner: faces its way, at (dx, dy) from it (dx ahead)
    // plus this object's own speeds, which then read as an offset. Without
    // an owner it stays where it is.
    void FollowOwner(float dx, float dy) {
        const C* o = Owner();
        if (!o) return;
        facing = o->facing;
        x = o->x + (speedX + dx) * static_cast<float>(facing);
        y = o->y + dy + speedY;
    }
    // Turns the angle in parameter 0 toward the point dy above the
    // opponent's feet (plus offset), whole degrees, at most maxTurn.
    void HomeOnOpponent(float offset, float maxTurn, float dy) {
        // Through this: the opponent's class is complete only where the
        // template is used.
        const auto* other = this->opponent;
        if (!other) return;
        const float target =
            -Atan2Deg(other->y + dy - y, (other->x - x) * static_cast<float>(facing)) + offset;
        int32_t difference = TruncToInt32(target - Parameter(0));
        while (difference > 180) difference -= 360;
        while (difference < -180) difference += 360;
        const float turn = static_cast<float>(difference);
        if (std::fabs(turn) <= maxTurn)
            SetParameter(0, Parameter(0) + turn);
        else
            SetParameter(0, Parameter(0) + (turn > 0.0f ? maxTurn : -maxTurn));
    }
    // Every vertex of the trail white with that alpha.
    void SetTrailAlpha(uint8_t a) {
        if (trail) trail->SetVertexColor(static_cast<uint32_t>(a) << 24 | 0xFFFFFFu);
    }
    void DestroyTrail() { trail.reset(); }

    // The common object 980: sequence 0 emits particles (sequence 1).
    void StartTrailEmitter();
    void UpdateTrailEmitter();

    CharacterObject* parent = nullptr;
    std::vector<CharacterObject*> children;  // in creation order
    int16_t workCounters[5] = {};
    float workValues[5] = {};
    int16_t workCounter6 = 0;
    int16_t clashCount = 0;

private:
    // Every link names an object of this fighter's pool, alive while linked.
    static CharacterObjectEx* Ex(CharacterObject* o) { return static_cast<CharacterObjectEx*>(o); }

    CharacterObject* Create(CharacterObject* p, int16_t action, float sx, float sy, int8_t f,
                            int8_t l, const float* values, int32_t count) {
        C* fighter = Owner();
        if (!fighter || !fighter->objectManager) return nullptr;
        return fighter->objectManager->CreateObject(p, source, action, sx, sy, f, l, values, count);
    }
};

template <class C, class CObj>
void CharacterObjectEx<C, CObj>::StartTrailEmitter() {
    if (Parameter(2) > 0.0f) SelectSequence(TruncToInt32(Parameter(2)));
    if (sequenceIndex == 0) {
        workValues[0] = static_cast<float>(RandomInt(360));
        workValues[1] = static_cast<float>(RandomInt(10)) * 0.01f + 2.0f;
        const C* fighter = Owner();
        if (fighter) {
            workCounters[0] = SaturateToInt16(TruncToInt32(x - fighter->x));
            workCounters[1] = SaturateToInt16(TruncToInt32(y - fighter->y));
        }
    } else if (sequenceIndex == 1) {
        SetVelocityFromAngle(Parameter(0), Parameter(1));
        speedY = 1.0f;
        SetAlpha(0);
        scaleX = scaleY = static_cast<float>(RandomInt(5)) * 0.01f + 0.2f;
        workValues[0] = 0.0f;
    }
}

template <class C, class CObj>
void CharacterObjectEx<C, CObj>::UpdateTrailEmitter() {
    if (sequenceIndex == 0) {
        const float t = static_cast<float>(actionTicks);
        if (Parameter(1) <= t) {
            --alive;
            return;
        }
        if (actionTicks % 2 == 0) {
            const float values[3] = {t * workValues[1] + workValues[0], 1.0f, 1.0f};
            SpawnObject(kObjectTrailEmitter, x, y, facing, layer, values, 3);
        }
        return;
    }
    if (sequenceIndex != 1) return;
    if (!battle_steps::PulseAlpha(*this)) {
        --alive;
        return;
    }
    scaleX += 0.0025f;
    scaleY += 0.0025f;
    rotationZ += 2.0f;
    speedX *= 0.99f;
    speedY = std::min(speedY + 0.01f, 2.0f);
    SetParameter(0, Parameter(0) + 3.0f);
    workValues[0] += 0.05f;
    x += static_cast<float>(facing) * speedX;
    y += speedY;
}

}  // namespace dorna
