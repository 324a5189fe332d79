// Everything a fighter throws, fires, places or spawns that is not a plain
// effect: an attack object that belongs to one fighter, lives in that
// fighter's pool and can hit, be hit, clash and spawn further objects.
// CharacterObject holds the fields, CharacterObjectExBase the shared helpers
// and the shared object actions (CommonObjectActions.cpp), and
// CharacterObjectEx<C, CObj> the spawning and the object family of one
// fighter's object class.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "battle/AttackObject.h"
#include "battle/CharacterEx.h"
#include "common/battle/Afterimage.h"
#include "common/battle/CreationParameters.h"
#include "common/battle/ObjectManager.h"
#include "common/battle/Saturate.h"

// Object action ids of the framework.
enum : int16_t {
    kObjectSparkTrail = 980,
    kObjectTimeStopOverlay = 1002,
    kObjectAura = 1006,
    kObjectHomingShot = 1007,
    kObjectGrowingFlash = 1010,
    kObjectBlast = 1016,
    kObjectFallingMass = 1020,
    kObjectWeatherDust = 1110,
    kObjectSpecialGauge = 1201,
    kObjectStateEmblem = 1202,
    kObjectCounter = 1203,
    kObjectFade = 1250,
    kObjectFadeAlike = 1251,
    kObjectSpinningFlash = 1260,
};

// A creation parameter as its 32-bit pattern (the actions read floats).
inline int32_t FloatParameter(float value) { return std::bit_cast<int32_t>(value); }

// The skill-card objects are numbered 810 + 5 x skill + version (skills
// 0..3, versions 0..2). Whether `id` is one, and the skill card slot it
// draws its level from (skill + 4 x version; -1 for other ids).
inline bool IsSkillCardObject(int16_t id) { return id >= 810 && id <= 827 && (id - 810) % 5 <= 2; }
inline int8_t SkillCardSlotOfObject(int16_t id) {
    if (!IsSkillCardObject(id)) return -1;
    return static_cast<int8_t>((id - 810) / 5 + 4 * ((id - 810) % 5));
}

// The first `cap` (at most 8) of `values` as creation parameters.
struct FloatParameters {
    FloatParameters(std::initializer_list<float> values, int32_t cap) {
        for (float v : values)
            if (count < cap && count < 8) raw[count++] = FloatParameter(v);
    }
    int32_t raw[8] = {};
    int32_t count = 0;
};

class CharacterObject : public CObjectBase, public AttackObject {
public:
    CharacterObject();
    ~CharacterObject() override;

    // The pool's per-object steps.
    void UpdateStep() { CharacterObjectUpdateStep(*this); }
    void DrawOnLayer(int8_t l) { CharacterObjectDrawOnLayer(*this, l); }
    void ReplaceTargetIf(Character* a, Character* b) {
        CharacterObjectReplaceTargetIf(*this, a, b);
    }
    void DrawDebugBoxes() { DrawHitBoxOutlines(*this); }
    void LacksSequence(int32_t n, int32_t count) override {
        CharacterObjectLacksSequence(*this, n, count);
    }
    bool FrozenBySource() const { return comboOwner && comboOwner->timeStop != 0; }
    // The pool's creation: the combo owner and the opponent it aims at.
    void TakeSource(Character* source) {
        comboOwner = source;
        target = source ? source->target : nullptr;
    }

    // Creation parameter i; 0 past the values given (the count is kept).
    int32_t ParameterInt(int32_t i) const {
        return i >= 0 && i < parameterCount && parameters ? parameters[i] : 0;
    }
    float ParameterFloat(int32_t i) const { return std::bit_cast<float>(ParameterInt(i)); }
    // Nothing past the values given.
    void SetParameterFloat(int32_t i, float value) {
        if (i >= 0 && i < parameterCount && parameters) parameters[i] = FloatParameter(value);
    }

    std::unique_ptr<RibbonTrail> trail;
    int8_t layer = 0;  // -2, -1, 1, 2, 3 drawn; others never
    CreationParameters<int32_t> parameters;
    int32_t parameterCount = 0;
    int16_t timeStopExemption = 0;
    // 1: its action lacks a sequence its rules selected (it ends where it
    // would spawn).
    uint8_t lacksSequence = 0;
    // 1: the hit check never takes the object as a target (it still attacks).
    uint8_t hitImmune = 0;
    CharacterEx* objectOwner = nullptr;       // the owning fighter
    CharacterObject* objectParent = nullptr;  // cleared when the parent is released
    int16_t workCounters[5] = {};
    float workValues[5] = {};
    float orbitAngle = 0.0f;
    float orbitRadius = 0.0f;
    int16_t hitCounter = 0;
    int16_t clashCounter = 0;

    // Attack families joined through RegisterWithParent, so that release
    // removes every entry of this object, not only the latest.
    std::vector<AttackObject*> joinedFamilies;
};

class CharacterObjectExBase : public CharacterObject {
public:
    ~CharacterObjectExBase() override = default;

    virtual CharacterObject* SpawnObject(int16_t action, float x, float y, int8_t facing,
                                         int8_t layer, const int32_t* parameters,
                                         int32_t count) = 0;
    virtual CharacterObject* SpawnChildObject(int16_t action, float x, float y, int8_t facing,
                                              int8_t layer, const int32_t* parameters,
                                              int32_t count) = 0;

    // Joins parent's attack family (shared contact state and reflections).
    void RegisterWithParent(AttackObject* parent);

    // ---- Shorthand of the fighters' object code ----
    // A new object (a child of this one with `child`) with float creation
    // parameters, the first `cap` (at most 8) of `values`.
    CharacterObject* SpawnWith(int16_t action, float x, float y, int8_t facing, int8_t layer,
                               std::initializer_list<float> values, int32_t cap,
                               bool child = false) {
        const FloatParameters p(values, cap);
        return child ? SpawnChildObject(action, x, y, facing, layer, p.raw, p.count)
                     : SpawnObject(action, x, y, facing, layer, p.raw, p.count);
    }
    void End() { alive = 0; }
    // One step along the speed, x along the facing.
    void Move() {
        x += static_cast<float>(facing) * speedX;
        y += speedY;
    }
    void SetScale(float s) { scaleX = scaleY = s; }
    float P(int32_t i) const { return ParameterFloat(i); }
    void SetP(int32_t i, float v) { SetParameterFloat(i, v); }
    // The speed from the travel angle and speed given as parameters 0 and 1.
    void VelocityFromParameters() { SetVelocityFromAngle(P(0), P(1)); }
    // The sequence given as parameter 2.
    void SelectParameterSequence() { SelectSequence(TruncToInt32(P(2))); }
    // One animation tick; the object ends once its animation has run out
    // (true then).
    bool AdvanceOrEnd() {
        if (!AdvanceFrame()) return false;
        End();
        return true;
    }
    // AdvanceOrEnd, and entering one of the sequences `ends` ends the object
    // too (true when it ended).
    bool AdvanceEnding(std::initializer_list<int16_t> ends = {}) {
        if (AdvanceOrEnd()) return true;
        for (int16_t s : ends) {
            if (EnteredSequence(s)) {
                End();
                return true;
            }
        }
        return false;
    }
    // One step along its speeds, then AdvanceOrEnd.
    void StepAndAdvance() {
        Move();
        AdvanceOrEnd();
    }
    // At the parent's place (true); without a parent the object ends.
    bool SitOnParentOrEnd() {
        if (!objectParent) {
            End();
            return false;
        }
        x = objectParent->x;
        y = objectParent->y;
        return true;
    }
    // At the parent's place and scale (true); without a parent, false and
    // nothing changes.
    bool TakeParentPlaceAndScale() {
        if (!objectParent) return false;
        x = objectParent->x;
        y = objectParent->y;
        scaleX = objectParent->scaleX;
        scaleY = objectParent->scaleY;
        return true;
    }
    // The guard flash's (998) start: upright, turned 60 degrees about y.
    void StartGuardFlash() {
        rotationZ = 0.0f;
        rotationY = 60.0f;
    }
    // The story carrier (999) moves in its sequence 4 at the speed given as
    // parameters 0 and 1.
    void TakeCarrierSpeed() {
        if (sequenceIndex != 4) return;
        speedX = P(0);
        speedY = P(1);
    }
    // The story carrier's start in `sequence` (the fighter reads it from its
    // parameters), with TakeCarrierSpeed.
    void StartCarrier(int32_t sequence) {
        SelectSequence(sequence);
        TakeCarrierSpeed();
    }
    // The story carrier's (999) plain update: in sequences 0 and 1 it
    // carries `carried` sideways (ending outside x -200..1480) and sequence 1
    // falls under its gravity; it moves, steps its animation, and entering
    // sequence 1 flies off at 15, 15 under gravity 0.2.
    void CarrierStep(AnimationObject* carried);
    // Alpha below n ends the object (true); otherwise alpha drops by n.
    bool FadeOut(int32_t n) {
        const int32_t a = Alpha();
        if (a < n) {
            End();
            return true;
        }
        SetAlpha(static_cast<uint8_t>(a - n));
        return false;
    }
    // Pieces of a burst several fighters' objects share; true when the piece
    // ended. A spark that slows to 0.95 of its speed (parameter 1) an update
    // and from its 15th update shrinks to 0.98 and fades by 10:
    bool SlowingSparkStep() {
        SetP(1, P(1) * 0.95f);
        VelocityFromParameters();
        if (actionTicks < 15) return false;
        SetScale(scaleX * 0.98f);
        return FadeOut(10);
    }
    // a blast that hits in its first two updates, shrinks by 0.005 and from
    // its 20th update fades by 2:
    bool ShrinkingBlastStep() {
        if (actionTicks >= 2) remainingHits = 0;
        SetScale(scaleX - 0.005f);
        return actionTicks >= 20 && FadeOut(2);
    }
    // a flash that grows by 0.2 and fades by 15;
    bool GrowingFlashStep() {
        SetScale(scaleX + 0.2f);
        return FadeOut(15);
    }
    // a spark that shrinks to 0.98 an update and from 0.55 down fades by 10;
    bool ShrinkingSparkStep() {
        SetScale(scaleX * 0.98f);
        return scaleX <= 0.55f && FadeOut(10);
    }
    // a ring that grows by parameter 1, which slows to 0.85 of itself but
    // not below 0.05, and from its 10th update fades by 10;
    bool WideningRingStep() {
        SetScale(scaleX + P(1));
        SetP(1, std::max(P(1) * 0.85f, 0.05f));
        return actionTicks >= 10 && FadeOut(10);
    }
    // a beam that thins out to 0.98 of its length and 0.85 of its width an
    // update and fades by 10.
    bool ThinningBeamStep() {
        scaleX *= 0.98f;
        scaleY *= 0.85f;
        return FadeOut(10);
    }
    // The pieces above by sequence: 5 a spark that slows to 0.97 of its
    // speed and falls by 0.15 an update (its spin is the fighter's) and from
    // its 15th update fades by 10, 6 SlowingSparkStep, 7 ShrinkingBlastStep,
    // 8 GrowingFlashStep; true when the piece ended. Other sequences: false,
    // nothing done.
    bool BurstPieceStep() {
        switch (sequenceIndex) {
            case 5:
                speedX *= 0.97f;
                speedY -= 0.15f;
                return actionTicks >= 15 && FadeOut(10);
            case 6: return SlowingSparkStep();
            case 7: return ShrinkingBlastStep();
            case 8: return GrowingFlashStep();
            default: return false;
        }
    }
    // A beam closing: no hits left and 0.85 of its width an update; at `end`
    // or narrower it ends (true).
    bool NarrowOut(float end) {
        remainingHits = 0;
        scaleY *= 0.85f;
        if (scaleY > end) return false;
        End();
        return true;
    }
    // FadeOut, but alpha at n ends the object too.
    bool FadeOutThrough(int32_t n) {
        if (Alpha() != n) return FadeOut(n);
        End();
        return true;
    }
    // Erased by a stronger attack (contact state 5): the object ends (true).
    bool EndIfErased() {
        if (contactState != 5) return false;
        End();
        return true;
    }
    // FadeOut, and the red and green bytes drop by n too, stopping at 0: the
    // fading object turns blue.
    bool FadeOutToBlue(int32_t n) {
        if (FadeOut(n)) return true;
        const auto down = [this, n](int shift) {
            const int32_t v = static_cast<int32_t>(color >> shift & 0xFFu) - n;
            return static_cast<uint32_t>(v < 0 ? 0 : v);
        };
        color = (color & 0xFF0000FFu) | down(16) << 16 | down(8) << 8;
        return false;
    }
    // Colour bytes a channel fade lowers with the alpha.
    static constexpr uint32_t kFadeRed = 1, kFadeGreen = 2, kFadeBlue = 4;
    // Alpha below n (at or below n unless `strict`) ends the object (true);
    // otherwise alpha and the colour bytes in `channels` drop by n, the
    // colours stopping at 0.
    bool FadeChannels(int32_t n, uint32_t channels, bool strict);
    bool OutOfBox(float left, float right, float bottom, float top) const {
        return x < left || x > right || y < bottom || y > top;
    }
    // Ends the object outside the box; true when it did.
    bool EndOutside(float left, float right, float bottom, float top) {
        if (!OutOfBox(left, right, bottom, top)) return false;
        End();
        return true;
    }

    // ---- Helpers of the fighters' object code ----
    void SetEllipsePoint(float t, float r, float rotation, float sx, float sy);
    void SetColorFromHue(int32_t hue);
    // Turns the travel angle (creation parameter 0) toward the target.
    void HomeOnOpponent(float angleOffset, float maximumTurn, float yOffset);
    bool CountHitAndRearm(int32_t limit);
    bool CountGuardAndRearm(int32_t limit);
    bool BreakOnOwnerHit(int32_t mode, int32_t firstCount, int32_t secondCount);
    void FollowOwner(int32_t dx, int32_t dy);
    bool HasLanded() const;
    void SetHitRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int16_t angle,
                    int16_t centreX, int16_t centreY);
    void SetTrailAlpha(uint8_t alpha);
    void DestroyTrail() { trail.reset(); }
    void CreateTrail(int32_t action, float width, int32_t maxPoints, int32_t samples,
                     uint32_t blendMode);
    // CreateTrail textured from frame `frameNumber` of the action's first
    // sequence (the blank frame for a number outside its frames).
    void CreateTrailFromFrame(int32_t action, int32_t frameNumber, float width, int32_t maxPoints,
                              int32_t samples, uint32_t blendMode);
    // The sprite shows (x, y, w, h) of its texture, pivot at the frame's source.
    void SetSourceRect(float x, float y, float w, float h);

    // The pillar of light of spell card 219 (SpellPillar.cpp), object
    // `pillar` of the fighter whose action `spell` casts it: the start after
    // the sequence is chosen, and one update, the core's second stage
    // throwing sparks of object `coreSpark`.
    void StartSpellPillar(int16_t pillar);
    void UpdateSpellPillar(int16_t pillar, int16_t coreSpark, int16_t spell);

    // The spark-trail object (action 980).
    void StartTrailEmitter();
    void UpdateTrailEmitter();
    // The spark trail object (kObjectSparkTrail) every fighter's objects
    // have: its start, and its update (the emitter, then the animation's
    // advance, ending at its end). False for any other id.
    bool StartSparkTrail() {
        if (actionId != kObjectSparkTrail) return false;
        StartTrailEmitter();
        return true;
    }
    bool UpdateSparkTrail() {
        if (actionId != kObjectSparkTrail) return false;
        UpdateTrailEmitter();
        AdvanceOrEnd();
        return true;
    }

    // The opening of every fighter object's StartAction: at rest, the work
    // values and counters, hit and clash counts and remaining hits cleared
    // (and the counter-hit charges where `counterHits`).
    void ClearActionWork(bool counterHits);
    // The shared object actions: the default branches of StartAction and
    // Update of every fighter's object class.
    void ResetForAction();
    void HandleCommonAction();

    // Spawns with three float creation parameters.
    CharacterObject* Spawn3(int16_t action, float x, float y, int8_t facing, int8_t layer, float a,
                            float b, float c);
    CharacterObject* SpawnChild3(int16_t action, float x, float y, int8_t facing, int8_t layer,
                                 float a, float b, float c);

private:
    int16_t& Phase() { return workCounters[0]; }
    // alpha > 255 - a: alpha 255 and phase 1; otherwise alpha += a.
    void FadeIn(int32_t a);
    void OutOfFieldTest() { EndOutside(-300.0f, 1580.0f, -300.0f, 1280.0f); }
    void FollowClamped();
    // SetFrame kept inside the sequence's frames.
    void SetFrameClamped(int32_t n);

    void UpdateOverlay();
    void UpdateAura();
    void UpdateHomingShot();
    void UpdateBlast();
    void UpdateFallingMass();
    void UpdateWeatherDust();
    void UpdateSpecialGauge();
    void UpdateStateEmblem();
    void UpdateCounter();
    void UpdateFade();
};

// One fighter's object class chain: C the fighter class, CObj the object
// class that derives from this.
template <class C, class CObj>
class CharacterObjectEx : public CharacterObjectExBase {
public:
    CharacterObjectEx() = default;
    ~CharacterObjectEx() override {
        if (parentObject) {
            auto& siblings = parentObject->childObjects;
            // Compared as this class: the CObj part is already destroyed here.
            auto it = std::find_if(siblings.begin(), siblings.end(), [this](CObj* c) {
                return static_cast<CharacterObjectEx*>(c) == this;
            });
            if (it != siblings.end()) siblings.erase(it);
        }
        // Both parent fields: the pool slot is reused by the next object.
        for (CObj* child : childObjects) {
            child->parentObject = nullptr;
            child->objectParent = nullptr;
        }
        childObjects.clear();
    }

    CharacterObject* SpawnObject(int16_t action, float sx, float sy, int8_t f, int8_t l,
                                 const int32_t* values, int32_t count) override {
        return Create(nullptr, action, sx, sy, f, l, values, count);
    }
    CharacterObject* SpawnChildObject(int16_t action, float sx, float sy, int8_t f, int8_t l,
                                      const int32_t* values, int32_t count) override {
        return Create(this, action, sx, sy, f, l, values, count);
    }

    // Called by the pool before the new object's StartAction.
    void TakeOwner(C* f) {
        fighter = f;
        objectOwner = f;
        owner = f;
        textures = f->textures;
        sequenceMap = f->sequenceMap;
    }
    void LinkToParent(CharacterObject* p) {
        if (!p) return;
        CObj* typed = static_cast<CObj*>(p);
        parentObject = typed;
        objectParent = p;
        typed->childObjects.push_back(static_cast<CObj*>(this));
    }

    // The owner's sound n (none once the owner is gone).
    void Sound(int32_t n) {
        if (fighter) fighter->PlayCharacterSe(n);
    }

    C* fighter = nullptr;
    CObj* parentObject = nullptr;
    std::list<CObj*> childObjects;  // in spawn order

private:
    CharacterObject* Create(CharacterObject* p, int16_t action, float sx, float sy, int8_t f,
                            int8_t l, const int32_t* values, int32_t count) {
        if (!fighter || !fighter->objectManager) return nullptr;
        return fighter->objectManager->CreateObject(p, comboOwner, action, sx, sy, f, l, values,
                                                    count);
    }
};
