// The animation object of the earlier game that can hit and be hit: its
// fighters and their projectiles. It plays the sequences of its action, keeps
// the contact state the hit logic reads and writes, turns the current
// frame's boxes into world boxes once per update and computes the damage
// scale of its hits.
//
// World boxes live in fixed arrays of five: the frames of the earlier game
// never hold more (extra box included); a frame that does is cut to five.
#pragma once

#include <cstdint>
#include <memory>

#include "common/battle/AnimationObject.h"
#include "common/battle/ExtraAttackBox.h"
#include "earlier/battle/CharacterPattern.h"

namespace dorna {

class Character;

using ::ExtraAttackBox;

// What BuildWorldHitBoxes records of the object before the hit check.
struct HitSnapshot {
    int16_t health = 0;
    int32_t contactState = 0;
    int8_t remainingHits = 0;
    uint8_t zero = 0;
    const CharacterFrameData* frame = nullptr;
    const CharacterPatternData* sequence = nullptr;
    int16_t actionId = 0;
    int8_t facing = 0;
};

constexpr int kMaxWorldBoxes = 5;
constexpr int8_t kNoSkillSlot = -1;  // 255 as a byte

class AttackObject : public ::AnimationObject {
public:
    AttackObject();
    ~AttackObject() override;

    void SetActionSequence(int32_t action, int32_t n) override;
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

    // The current frame becomes the one at the frame index.
    void SelectFrame();

    uint32_t TestFrameFlags(uint32_t mask) const {
        return currentFrameData ? currentFrameData->frameFlags & mask : 0;
    }
    float GetGroundHeight() const { return GetGroundHeightAt(x); }
    bool IsOnGround() const { return GetGroundHeight() >= y; }

    // Damage from fighter or object code that no hit box dealt: the battle
    // manager's direct damage with this object as the attacker and its
    // opponent as the defender; rate in thousandths, hits added to the
    // combo, scaled non-zero: the attacker's damage scale applies.
    void DamageOpponent(int32_t damage, int32_t rate, int32_t hits, int32_t scaled);

    // A stencil mask from the first frame of the action's first sequence.
    void SetMaskSprite(int32_t action);
    void ReleaseMaskSprite() { maskSprite.reset(); }

    // ---- Damage scale and boxes (read by the hit logic) ----
    float ComputeComboDamageScale() const;
    float ComputeSnapshotDamageScale() const;
    int32_t ComputeScaledDamage() const;
    int32_t ComputeScaledSecondDamage() const;
    void BuildWorldHitBoxes();
    // Debug view of the boxes the last build left: collision box cyan, hurt
    // boxes blue, attack boxes red while the attack is live.
    void DrawBoxOutlines() const;

private:
    // The damage scale against the given health of the opponent.
    float DamageScale(int16_t opponentHealth) const;
    // A frame box turned with the sprite's rotation about its offsets.
    void RotateWithSprite(const FrameBox& box, int32_t X, int32_t Y, FrameBox* world,
                          OrientedBoxEdges* edges) const;

public:
    // ---- Data ----
    CharacterFrameData* currentFrameData = nullptr;
    CharacterPatternData* currentSequence = nullptr;
    const SequenceMap* sequenceMap = nullptr;
    const ManagedHandle* soundTable = nullptr;  // 64 handles; characters only
    Character* owner = nullptr;
    AttackObject* source = nullptr;  // whose damage-rate data applies
    Character* opponent = nullptr;
    int16_t health = 0;
    int16_t maxHealth = 0;
    int32_t hitCounter = 0;
    int8_t skillSlot = kNoSkillSlot;  // 0..31, or none
    int32_t contactState = 0;
    int8_t remainingHits = 0;
    int16_t hitStop = 0;
    uint8_t reflectionCount = 0;
    uint8_t noReflect = 0;
    float knockBackX = 0.0f;
    float knockBackY = 0.0f;
    std::unique_ptr<ExtraAttackBox> extraAttackBox;
    HitSnapshot snapshot;

    // Built by BuildWorldHitBoxes. A rotated box holds two of its corners in
    // its world box and its two edge vectors in the matching rotated slot,
    // which the rotation pointer then names (null: axis-aligned).
    uint8_t attackBoxCount = 0;
    uint8_t hurtBoxCount = 0;
    FrameBox worldHurtBoxes[kMaxWorldBoxes] = {};
    FrameBox worldAttackBoxes[kMaxWorldBoxes] = {};
    OrientedBoxEdges rotatedAttackBoxes[kMaxWorldBoxes] = {};
    OrientedBoxEdges rotatedHurtBoxes[kMaxWorldBoxes] = {};
    FrameBox worldCollisionBox = {};
    const OrientedBoxEdges* attackBoxRotation[kMaxWorldBoxes] = {};
    const OrientedBoxEdges* hurtBoxRotation[kMaxWorldBoxes] = {};
    const FrameBox* collisionBox = nullptr;  // null: the frame has none
};

}  // namespace dorna
