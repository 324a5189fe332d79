// The animation object that can hit and be hit: fighters and their
// projectiles. It plays character-variant sequences, links projectiles into
// families, keeps the contact state the hit check reads and writes, turns
// the current frame's boxes into world boxes once per check, and computes
// the damage scale of its hits.
//
// World boxes: X = ceil(x), Y = ceil(y), y pointing down (world y = -y).
// A plain box keeps (left, top, right, bottom); a box with edges holds its
// corner in (left, top) and the opposite corner in (right, bottom), and its
// edge slot points at the two edge vectors.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "common/battle/AnimationObject.h"
#include "common/battle/ExtraAttackBox.h"
#include "common/battle/Pattern.h"

class Character;

// What BuildWorldHitBoxes records at the start of each hit check.
struct AttackSnapshot {
    int16_t health = 0;
    int32_t contactState = 0;
    int8_t remainingHits = 0;
    const CharacterFrameData* attackFrame = nullptr;
    const CharacterPatternData* sequence = nullptr;
    int16_t actionId = 0;
    int8_t facing = 0;
};

// Damage-scale terms, gathered from the fighters involved.
struct DamageScaleTerms {
    float attackFactor = 1.0f;   // owner
    float defenceFactor = 1.0f;  // target
    float comboRate = 1.0f;      // combo owner
    int16_t targetHealth = 0;
    int16_t targetMaxHealth = 0;
    int32_t bonusIndex = -1;
    const int8_t* bonusTable = nullptr;  // owner's, 32 entries
    uint32_t attackFlags = 0;
    float firstOptionalFactor = 1.0f;   // owner's, attack flag 0x1000
    float secondOptionalFactor = 1.0f;  // owner's, attack flag 0x800
    uint32_t comboFlags = 0;            // combo owner's
};
// The damage scale in single precision: factors, health, bonus, optional
// factors, combo flags; healthLast moves the health factor to the end.
float ComputeDamageScaleFrom(const DamageScaleTerms& terms, bool healthLast);

class AttackObject : public AnimationObject {
public:
    AttackObject() = default;
    ~AttackObject() override;

    // The AnimationObject versions, then StartAction.
    void SetActionSequence(int32_t action, int32_t n) override;
    // A fresh attack: the contact cleared and `hits` hits allowed.
    void ArmHits(int8_t hits) {
        contactState = 0;
        remainingHits = hits;
    }
    // Once a contact has stood for more than `limit` updates (counted in
    // `counter`), the contact clears so the attack can hit again.
    void RearmAfter(int32_t limit, int16_t& counter) {
        if (contactState == 0) return;
        if (++counter > limit) {
            counter = 0;
            contactState = 0;
        }
    }
    // RearmAfter, and a contact lost to a stronger attack (contact state 4)
    // leaves no hits.
    void RearmUnlessOverpowered(int32_t limit, int16_t& counter) {
        if (contactState == 4) remainingHits = 0;
        RearmAfter(limit, counter);
    }
    // A clash with an opposing object (contact state 6) gives the hit back:
    // the contact clears and one more hit is armed (true).
    bool RefundClashHit() {
        if (contactState != 6) return false;
        contactState = 0;
        ++remainingHits;
        return true;
    }
    void SetAction(int32_t action) override;
    void SelectSequence(int32_t n) override;
    void RestartSequence() override;
    bool NextSequence() override;
    void PreviousSequence() override;
    void SetFrame(int32_t n) override;
    bool NextFrame() override;
    void PreviousFrame() override;
    // Initialises the action just set, per fighter and projectile class.
    virtual void StartAction() = 0;
    virtual void UpdateStatus() {}

    uint32_t TestFrameFlags(uint32_t mask) const {
        return attackFrame ? attackFrame->frameFlags & mask : 0;
    }
    float GetGroundHeight() const { return GetGroundHeightAt(x); }
    bool IsOnGround() const { return GetGroundHeight() >= y; }

    // A mask from the first frame of the action's first sequence.
    void SetMaskSprite(int32_t action);
    void ReleaseMaskSprite() { maskSprite.reset(); }
    void DrawMask();

    void BuildWorldHitBoxes();
    FrameBox TransformBoxToWorld(const FrameBox& box) const;
    // A rect is a corner (left, top) and its opposite corner (right, bottom).
    FrameBox TransformRectToWorld(const FrameBox& rect) const;
    // Rotates the box by angle about (cx, cy): the rotated corner and
    // opposite corner as a rect, and the two edge vectors.
    static void TransformRotatedBox(const FrameBox& box, int32_t angle, int32_t cx, int32_t cy,
                                    FrameBox* rect, OrientedBoxEdges* edges);

    void SetFamilyContactState(int32_t state);
    void CopyContactState(const AttackObject& other);
    void ReflectFamily(const AttackObject& reflector);

    // Of the snapshot frame and the target's snapshot health.
    float ComputeDamageScale() const;
    int32_t ComputeScaledDamage() const;
    int32_t ComputeScaledSecondDamage() const;
    // Of the current frame and the target's current health, health last.
    float ComputeComboDamageScale() const;

    CharacterFrameData* attackFrame = nullptr;
    CharacterPatternData* currentSequence = nullptr;
    const SequenceMap* sequenceMap = nullptr;
    const ManagedHandle* soundTable = nullptr;
    Character* owner = nullptr;
    Character* comboOwner = nullptr;
    Character* target = nullptr;
    AttackObject* parent = nullptr;
    std::list<AttackObject*> children;
    int16_t health = 0;
    int16_t maxHealth = 0;
    int32_t damageTally = 0;
    int8_t bonusIndex = -1;  // 0..31 selects a bonus of the owner
    int32_t contactState = 0;
    int8_t remainingHits = 0;
    int16_t hitStop = 0;
    float absorbPush = 0.0f;
    uint8_t reflectionCount = 0;
    uint8_t reflectProof = 0;
    int16_t counterHitCharges = 0;
    float knockBackX = 0.0f;
    float knockBackY = 0.0f;
    std::unique_ptr<ExtraAttackBox> extraAttackBox;
    AttackSnapshot snapshot;

    // Built by BuildWorldHitBoxes; sized from the frame, so a frame may hold
    // any number of boxes.
    int32_t attackBoxCount = 0;
    int32_t hurtBoxCount = 0;
    std::vector<FrameBox> worldHurtBoxes;
    std::vector<FrameBox> worldAttackBoxes;
    std::vector<OrientedBoxEdges> hurtBoxEdges;
    std::vector<OrientedBoxEdges> attackBoxEdges;
    std::vector<const OrientedBoxEdges*> attackBoxEdgeSlots;  // null: axis-aligned
    std::vector<const OrientedBoxEdges*> hurtBoxEdgeSlots;
    FrameBox worldPushBoxStorage;
    const FrameBox* worldPushBox = nullptr;

private:
    void EnterSequence(CharacterPatternData* sequence);
    // A frame box rotated by the object's z rotation about its centre.
    void RotateFrameBox(const FrameBox& box, FrameBox* world, OrientedBoxEdges* edges) const;
    void GatherDamageTerms(bool current, DamageScaleTerms* terms) const;
};
