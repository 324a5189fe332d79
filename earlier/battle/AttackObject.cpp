#include "earlier/battle/AttackObject.h"

#include <algorithm>
#include <cmath>

#include "common/battle/HitBoxTransform.h"
#include "common/battle/Saturate.h"
#include "common/battle/SequenceSteps.h"
#include "earlier/battle/BattleManagerBase.h"
#include "earlier/battle/Character.h"

namespace dorna {

namespace {

// What stands in for an action the sequence map does not hold and for a
// frame index outside its sequence: one frame of duration 0 without texture
// or boxes, in a ring of one that does not loop.
CharacterPatternData* BlankSequence() {
    static CharacterPatternData blank = [] {
        CharacterPatternData s;
        s.frames.resize(1);
        return s;
    }();
    blank.next = &blank;
    return &blank;
}

}  // namespace

AttackObject::AttackObject() {
    screenSpace = 0;
    shadow = 0;
}

AttackObject::~AttackObject() = default;

void AttackObject::SetActionSequence(int32_t action, int32_t n) {
    ::AnimationObject::SetActionSequence(action, n);
    StartAction();
}

void AttackObject::SetAction(int32_t action) {
    ::AnimationObject::SetAction(action);
    StartAction();
}

void AttackObject::SelectSequence(int32_t n) {
    actionTicks = 0;
    CharacterPatternData* s = BlankSequence();
    if (sequenceMap) {
        const auto it = sequenceMap->find(actionId);
        if (it != sequenceMap->end() && it->second) s = it->second;
    }
    // The index names the sequence landed on, so a count past the ring's
    // length cannot leave an index that no sequence has.
    const CharacterPatternData* const first = s;
    const int32_t place = SequencePlaceInRing(first, n);
    for (int32_t i = place; i > 0 && s->next; --i) s = s->next;
    sequenceIndex = static_cast<int16_t>(place);
    currentSequence = s;
    frameCount = static_cast<int16_t>(s->frames.size());
    SetFrame(0);
    if (n > 0 && place != n) LacksSequence(n, SequenceRingLength(first));
}

void AttackObject::RestartSequence() { SelectSequence(0); }

bool AttackObject::NextSequence() {
    if (!currentSequence) RestartSequence();
    if (currentSequence->next) {
        ++sequenceIndex;
        actionTicks = 0;
        currentSequence = currentSequence->next;
    }
    frameCount = static_cast<int16_t>(currentSequence->frames.size());
    SetFrame(0);
    return battle_steps::CameRoundToFirstSequence(*this);
}

void AttackObject::PreviousSequence() {
    battle_steps::StepSequenceBack(*this);
    frameCount = static_cast<int16_t>(currentSequence->frames.size());
    SetFrame(0);
}

void AttackObject::SetFrame(int32_t n) {
    frameIndex = static_cast<int16_t>(n);
    SelectFrame();
}

bool AttackObject::NextFrame() {
    SetFrame(frameCount > 0 ? (frameIndex + 1) % frameCount : 0);
    return frameIndex == 0 && !(currentSequence && currentSequence->loop);
}

void AttackObject::PreviousFrame() {
    SetFrame(frameCount > 0 ? (frameIndex + frameCount - 1) % frameCount : 0);
}

void AttackObject::SelectFrame() {
    CharacterFrameData* frame = &BlankSequence()->frames[0];
    if (currentSequence && frameIndex >= 0 &&
        static_cast<size_t>(frameIndex) < currentSequence->frames.size())
        frame = &currentSequence->frames[static_cast<size_t>(frameIndex)];
    currentFrameData = frame;
    currentFrame = frame;
    frameTimer = 0;
    frameDuration = frame->duration;
    ApplyFrameToSprite();
}

}  // namespace dorna

namespace dorna {

void AttackObject::SetMaskSprite(int32_t action) {
    const CharacterPatternData* s = BlankSequence();
    if (sequenceMap) {
        const auto it = sequenceMap->find(static_cast<int16_t>(action));
        if (it != sequenceMap->end() && it->second) s = it->second;
    }
    SetMaskFromFrame(s->frames.empty() ? BlankSequence()->frames[0] : s->frames[0]);
}

}  // namespace dorna

// ---- Damage scale ----

namespace dorna {

namespace {

// The fighter whose damage-rate data an object's hits use.
const Character* SourceCharacter(const AttackObject& o) {
    if (const auto* c = dynamic_cast<const Character*>(o.source)) return c;
    return o.owner;
}

}  // namespace

float AttackObject::DamageScale(int16_t opponentHealth) const {
    const Character* src = SourceCharacter(*this);
    if (!owner || !opponent || !src) return 0.0f;
    float s = owner->attackFactor * opponent->defenceFactor * src->comboDamageRate;
    const int16_t maximum = opponent->maxHealth;
    if (opponentHealth < 0)
        s = s * 0.7f;
    else if (opponentHealth < maximum)
        s = s * (static_cast<float>(opponentHealth) / static_cast<float>(maximum) * 0.3f + 0.7f);
    if (skillSlot >= 0 && skillSlot < kSkillSlots)
        s = s * (1.0f + static_cast<float>(owner->effectiveSkillLevels[skillSlot]) / 10.0f);
    const uint32_t attackFlags = currentFrameData ? currentFrameData->attackFlags : 0;
    if (attackFlags & kAttackSecondDamageFactor) s = s * owner->damageFactors[1];
    if (attackFlags & kAttackThirdDamageFactor) s = s * owner->damageFactors[2];
    for (uint8_t bit : {0x1, 0x2, 0x4})
        if (src->comboFlags & bit) s = s * 0.8f;
    for (uint8_t bit : {0x8, 0x10})
        if (src->comboFlags & bit) s = s * 0.85f;
    return s;
}

float AttackObject::ComputeComboDamageScale() const {
    return DamageScale(opponent ? opponent->health : 0);
}

float AttackObject::ComputeSnapshotDamageScale() const {
    return DamageScale(opponent ? opponent->snapshot.health : 0);
}

int32_t AttackObject::ComputeScaledDamage() const {
    const int16_t base = snapshot.frame ? snapshot.frame->Damage() : 0;
    return TruncToInt32(ComputeSnapshotDamageScale() * static_cast<float>(base));
}

int32_t AttackObject::ComputeScaledSecondDamage() const {
    const int16_t base = snapshot.frame ? snapshot.frame->SecondDamage() : 0;
    return TruncToInt32(ComputeSnapshotDamageScale() * static_cast<float>(base));
}

void AttackObject::DamageOpponent(int32_t damage, int32_t rate, int32_t hits, int32_t scaled) {
    // The damage routine counts in 16 bits; a larger value saturates rather
    // than wrapping into a heal.
    if (g_battleManager)
        g_battleManager->ApplyDamage(this, opponent, SaturateToInt16(damage), rate, hits, scaled);
}

// ---- World boxes ----

void AttackObject::BuildWorldHitBoxes() {
    snapshot.health = health;
    snapshot.contactState = contactState;
    snapshot.remainingHits = remainingHits;
    snapshot.zero = 0;
    snapshot.sequence = currentSequence;
    snapshot.actionId = actionId;
    snapshot.facing = facing;
    snapshot.frame = currentFrameData;

    const CharacterFrameData* f = currentFrameData;
    const uint32_t flags = f ? f->frameFlags : 0;
    // Boxes past the fifth do not fit the world arrays and are left out.
    const int attacks =
        f ? static_cast<int>(std::min<size_t>(f->attackBoxes.size(), kMaxWorldBoxes)) : 0;
    const int hurts =
        f ? static_cast<int>(std::min<size_t>(f->hurtBoxes.size(), kMaxWorldBoxes)) : 0;
    const int32_t X = CeilToInt32(x), Y = CeilToInt32(y);
    const bool right = facing == 1;

    for (int i = 0; i < attacks; ++i) {
        const FrameBox& box = f->attackBoxes[static_cast<size_t>(i)];
        const size_t n = static_cast<size_t>(i);
        const OrientedBoxEdges* own =
            n < f->attackBoxEdges.size() && f->attackBoxEdges[n] ? &*f->attackBoxEdges[n] : nullptr;
        if (own) {
            worldAttackBoxes[i] = PlaceFrameRect(box, X, Y, right);
            rotatedAttackBoxes[i] = right ? *own : MirrorBoxEdges(*own);
            attackBoxRotation[i] = &rotatedAttackBoxes[i];
        } else if (flags & kFrameRotateAttackBoxes) {
            RotateWithSprite(box, X, Y, &worldAttackBoxes[i], &rotatedAttackBoxes[i]);
            attackBoxRotation[i] = &rotatedAttackBoxes[i];
        } else {
            worldAttackBoxes[i] = PlaceFrameBox(box, X, Y, right);
            attackBoxRotation[i] = nullptr;
        }
    }
    for (int i = 0; i < hurts; ++i) {
        const FrameBox& box = f->hurtBoxes[static_cast<size_t>(i)];
        if (flags & kFrameRotateHurtBoxes) {
            RotateWithSprite(box, X, Y, &worldHurtBoxes[i], &rotatedHurtBoxes[i]);
            hurtBoxRotation[i] = &rotatedHurtBoxes[i];
        } else {
            worldHurtBoxes[i] = PlaceFrameBox(box, X, Y, right);
            hurtBoxRotation[i] = nullptr;
        }
    }
    attackBoxCount = static_cast<uint8_t>(attacks);
    hurtBoxCount = static_cast<uint8_t>(hurts);

    if (extraAttackBox && attacks < kMaxWorldBoxes) {
        const ExtraAttackBox& e = *extraAttackBox;
        const FrameBox box{e.left, e.top, e.right, e.bottom};
        const int i = attacks;
        if (e.angle != 0) {
            FrameBox rect;
            RotateFrameBox(box, e.angle, e.centreX, e.centreY, &rect, &rotatedAttackBoxes[i]);
            worldAttackBoxes[i] = PlaceFrameRect(rect, X, Y, right);
            if (!right) rotatedAttackBoxes[i] = MirrorBoxEdges(rotatedAttackBoxes[i]);
            attackBoxRotation[i] = &rotatedAttackBoxes[i];
        } else {
            worldAttackBoxes[i] = PlaceFrameBox(box, X, Y, right);
            attackBoxRotation[i] = nullptr;
        }
        ++attackBoxCount;
        if ((flags & kFrameHurtFromAttackBoxes) && hurts < kMaxWorldBoxes) {
            worldHurtBoxes[hurts] = worldAttackBoxes[i];
            hurtBoxRotation[hurts] = attackBoxRotation[i];
            ++hurtBoxCount;
        }
    }

    if (f && f->pushBox) {
        worldCollisionBox = PlaceFrameBox(*f->pushBox, X, Y, right);
        collisionBox = &worldCollisionBox;
    } else {
        collisionBox = nullptr;
    }
}

void AttackObject::DrawBoxOutlines() const {
    if (collisionBox) DrawWorldBoxOutline(*collisionBox, nullptr, 0xFF00FFFFu);
    for (int i = 0; i < hurtBoxCount && i < kMaxWorldBoxes; ++i)
        DrawWorldBoxOutline(worldHurtBoxes[i], hurtBoxRotation[i], 0xFF0000FFu);
    if (contactState != 0 || remainingHits <= 0) return;
    for (int i = 0; i < attackBoxCount && i < kMaxWorldBoxes; ++i)
        DrawWorldBoxOutline(worldAttackBoxes[i], attackBoxRotation[i], 0xFFFF0000u);
}

void AttackObject::RotateWithSprite(const FrameBox& box, int32_t X, int32_t Y, FrameBox* world,
                                    OrientedBoxEdges* edges) const {
    FrameBox rect;
    const int32_t angle = static_cast<int32_t>(std::lround(rotationZ));
    RotateFrameBox(box, angle, TruncToInt32(centreX),
                   SaturateToInt32(-int64_t{TruncToInt32(centreY)}), &rect, edges);
    *world = PlaceFrameRect(rect, X, Y, facing == 1);
    if (facing != 1) *edges = MirrorBoxEdges(*edges);
}

}  // namespace dorna
