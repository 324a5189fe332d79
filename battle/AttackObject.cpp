#include "battle/AttackObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/ShellSeam.h"
#include "common/battle/HitBoxTransform.h"
#include "common/battle/SequenceSteps.h"
#include "engine/MathUtil.h"

namespace {

template <class T>
void Resize(std::vector<T>& v, size_t n) {
    if (v.size() != n) v.resize(n);
}

}  // namespace

float ComputeDamageScaleFrom(const DamageScaleTerms& t, bool healthLast) {
    float d = (t.attackFactor * t.defenceFactor) * t.comboRate;
    auto health = [&] {
        const int16_t h = t.targetHealth, m = t.targetMaxHealth;
        if (h < 0)
            d = d * 0.7f;
        else if (h < m)
            d = d * (0.7f + 0.3f * static_cast<float>(h) / static_cast<float>(m));
    };
    if (!healthLast) health();
    if (t.bonusIndex >= 0 && t.bonusIndex < 32 && t.bonusTable)
        d = d * (1.0f + static_cast<float>(t.bonusTable[t.bonusIndex]) / 10.0f);
    if (t.attackFlags & kAttackFirstOptionalFactor) d = d * t.firstOptionalFactor;
    if (t.attackFlags & kAttackSecondOptionalFactor) d = d * t.secondOptionalFactor;
    for (uint32_t bit : {0x1u, 0x2u, 0x4u})
        if (t.comboFlags & bit) d = d * 0.8f;
    for (uint32_t bit : {0x8u, 0x10u})
        if (t.comboFlags & bit) d = d * 0.85f;
    if (healthLast) health();
    return d;
}

AttackObject::~AttackObject() {
    if (parent) parent->children.remove(this);
    for (AttackObject* child : children) child->parent = nullptr;
}

void AttackObject::SetActionSequence(int32_t action, int32_t n) {
    AnimationObject::SetActionSequence(action, n);
    StartAction();
}

void AttackObject::SetAction(int32_t action) {
    AnimationObject::SetAction(action);
    StartAction();
}

void AttackObject::EnterSequence(CharacterPatternData* sequence) {
    currentSequence = sequence;
    frameCount = static_cast<int16_t>(sequence->frames.size());
    SetFrame(0);
}

void AttackObject::SelectSequence(int32_t n) {
    actionTicks = 0;
    CharacterPatternData* const first =
        sequenceMap ? FindSequence(*sequenceMap, actionId) : BlankCharacterSequence();
    // The index names the sequence landed on: past the action's last one the
    // links go round to its first, and the object's steps must see that one.
    const int32_t place = SequencePlaceInRing(first, n);
    sequenceIndex = static_cast<int16_t>(place);
    CharacterPatternData* s = first;
    for (int32_t i = place; i > 0 && s->next; --i) s = s->next;
    EnterSequence(s);
    if (n > 0 && place != n) LacksSequence(n, SequenceRingLength(first));
}

void AttackObject::RestartSequence() {
    actionTicks = 0;
    sequenceIndex = 0;
    EnterSequence(sequenceMap ? FindSequence(*sequenceMap, actionId) : BlankCharacterSequence());
}

bool AttackObject::NextSequence() {
    if (!currentSequence) RestartSequence();
    ++sequenceIndex;
    actionTicks = 0;
    EnterSequence(currentSequence->next ? currentSequence->next : currentSequence);
    return battle_steps::CameRoundToFirstSequence(*this);
}

void AttackObject::PreviousSequence() {
    battle_steps::StepSequenceBack(*this);
    EnterSequence(currentSequence);
}

void AttackObject::SetFrame(int32_t n) {
    frameIndex = static_cast<int16_t>(n);
    CharacterFrameData* frame;
    if (currentSequence && frameIndex >= 0 &&
        static_cast<size_t>(frameIndex) < currentSequence->frames.size())
        frame = &currentSequence->frames[static_cast<size_t>(frameIndex)];
    else
        frame = &BlankCharacterSequence()->frames[0];  // a sequence without frames, or a bad index
    attackFrame = frame;
    currentFrame = frame;
    frameTimer = 0;
    frameDuration = frame->duration;
    ApplyFrameToSprite();
}

bool AttackObject::NextFrame() {
    SetFrame(frameCount > 0 ? (frameIndex + 1) % frameCount : 0);
    return frameIndex == 0 && !(currentSequence && currentSequence->loop);
}

void AttackObject::PreviousFrame() {
    SetFrame(frameCount > 0 ? (frameIndex + frameCount - 1) % frameCount : 0);
}

void AttackObject::SetMaskSprite(int32_t action) {
    const CharacterPatternData* s =
        sequenceMap ? FindSequence(*sequenceMap, action) : BlankCharacterSequence();
    const CharacterFrameData& f =
        s->frames.empty() ? BlankCharacterSequence()->frames[0] : s->frames[0];
    SetMaskFromFrame(f);
}

void AttackObject::DrawMask() {
    if (maskSprite) DrawMaskSprite(*maskSprite);
}

FrameBox AttackObject::TransformBoxToWorld(const FrameBox& box) const {
    return PlaceFrameBox(box, CeilToInt32(x), CeilToInt32(y), facing == 1);
}

FrameBox AttackObject::TransformRectToWorld(const FrameBox& rect) const {
    return PlaceFrameRect(rect, CeilToInt32(x), CeilToInt32(y), facing == 1);
}

void AttackObject::TransformRotatedBox(const FrameBox& box, int32_t angle, int32_t cx, int32_t cy,
                                       FrameBox* rect, OrientedBoxEdges* edges) {
    ::RotateFrameBox(box, angle, cx, cy, rect, edges);
}

void AttackObject::RotateFrameBox(const FrameBox& box, FrameBox* world,
                                  OrientedBoxEdges* edges) const {
    FrameBox rect;
    TransformRotatedBox(box, TruncToInt32(rotationZ), TruncToInt32(centreX),
                        WrapSub(0, TruncToInt32(centreY)), &rect, edges);
    *world = TransformRectToWorld(rect);
    if (facing <= 0) *edges = MirrorBoxEdges(*edges);
}

void AttackObject::BuildWorldHitBoxes() {
    snapshot.health = health;
    snapshot.contactState = contactState;
    snapshot.remainingHits = remainingHits;
    snapshot.actionId = actionId;
    snapshot.facing = facing;
    snapshot.sequence = currentSequence;
    snapshot.attackFrame = attackFrame;

    const CharacterFrameData* f = attackFrame;
    const size_t frameAttacks = f ? f->attackBoxes.size() : 0;
    const size_t frameHurts = f ? f->hurtBoxes.size() : 0;
    const uint32_t flags = f ? f->frameFlags : 0;
    const bool extra = extraAttackBox != nullptr;
    const bool extraHurt = extra && (flags & kFrameHurtFromAttackBoxes);
    const size_t attacks = frameAttacks + (extra ? 1 : 0);
    const size_t hurts = frameHurts + (extraHurt ? 1 : 0);
    attackBoxCount = static_cast<int32_t>(attacks);
    hurtBoxCount = static_cast<int32_t>(hurts);
    Resize(worldAttackBoxes, attacks);
    Resize(attackBoxEdges, attacks);
    Resize(attackBoxEdgeSlots, attacks);
    Resize(worldHurtBoxes, hurts);
    Resize(hurtBoxEdges, hurts);
    Resize(hurtBoxEdgeSlots, hurts);
    // The position is rounded once for all the plain boxes.
    const int32_t X = CeilToInt32(x), Y = CeilToInt32(y);
    auto place = [&](const FrameBox& box) { return PlaceFrameBox(box, X, Y, facing == 1); };

    for (size_t i = 0; i < frameAttacks; ++i) {
        const FrameBox& box = f->attackBoxes[i];
        const OrientedBoxEdges* stored =
            i < f->attackBoxEdges.size() && f->attackBoxEdges[i] ? &*f->attackBoxEdges[i] : nullptr;
        if (stored) {
            // A box with its own edges ignores the object's rotation.
            worldAttackBoxes[i] = TransformRectToWorld(box);
            attackBoxEdges[i] = facing > 0 ? *stored : MirrorBoxEdges(*stored);
            attackBoxEdgeSlots[i] = &attackBoxEdges[i];
        } else if (flags & kFrameRotateAttackBoxes) {
            RotateFrameBox(box, &worldAttackBoxes[i], &attackBoxEdges[i]);
            attackBoxEdgeSlots[i] = &attackBoxEdges[i];
        } else {
            worldAttackBoxes[i] = place(box);
            attackBoxEdgeSlots[i] = nullptr;
        }
    }
    for (size_t i = 0; i < frameHurts; ++i) {
        if (flags & kFrameRotateHurtBoxes) {
            RotateFrameBox(f->hurtBoxes[i], &worldHurtBoxes[i], &hurtBoxEdges[i]);
            hurtBoxEdgeSlots[i] = &hurtBoxEdges[i];
        } else {
            worldHurtBoxes[i] = place(f->hurtBoxes[i]);
            hurtBoxEdgeSlots[i] = nullptr;
        }
    }
    if (extra) {
        const ExtraAttackBox& e = *extraAttackBox;
        const FrameBox box{e.left, e.top, e.right, e.bottom};
        const size_t i = frameAttacks;
        if (e.angle != 0) {
            FrameBox rect;
            TransformRotatedBox(box, e.angle, e.centreX, e.centreY, &rect, &attackBoxEdges[i]);
            worldAttackBoxes[i] = TransformRectToWorld(rect);
            if (facing <= 0) attackBoxEdges[i] = MirrorBoxEdges(attackBoxEdges[i]);
            attackBoxEdgeSlots[i] = &attackBoxEdges[i];
        } else {
            worldAttackBoxes[i] = place(box);
            attackBoxEdgeSlots[i] = nullptr;
        }
        if (extraHurt) {
            worldHurtBoxes[frameHurts] = worldAttackBoxes[i];
            hurtBoxEdges[frameHurts] = attackBoxEdges[i];
            hurtBoxEdgeSlots[frameHurts] = e.angle != 0 ? &hurtBoxEdges[frameHurts] : nullptr;
        }
    }

    if (f && f->pushBox) {
        worldPushBoxStorage = place(*f->pushBox);
        worldPushBox = &worldPushBoxStorage;
    } else {
        worldPushBox = nullptr;
    }
}

void AttackObject::SetFamilyContactState(int32_t state) {
    AttackObject* root = this;
    while (root->parent) root = root->parent;
    auto apply = [state](AttackObject* o) {
        o->contactState = state;
        o->remainingHits = static_cast<int8_t>(o->snapshot.remainingHits - 1);
    };
    apply(root);
    for (AttackObject* child : root->children) apply(child);
}

void AttackObject::CopyContactState(const AttackObject& other) {
    // Each member keeps its own offset from the other's remaining hits.
    auto apply = [&other](AttackObject* o) {
        o->contactState = other.contactState;
        o->hitStop = other.hitStop;
        o->remainingHits = static_cast<int8_t>(
            other.remainingHits + (o->snapshot.remainingHits - other.snapshot.remainingHits));
    };
    apply(this);
    for (AttackObject* child : children) apply(child);
}

void AttackObject::ReflectFamily(const AttackObject& reflector) {
    AttackObject* root = this;
    while (root->parent) root = root->parent;
    auto apply = [&reflector](AttackObject* o) {
        o->facing = static_cast<int8_t>(-o->facing);
        o->comboOwner = reflector.comboOwner;
        o->target = reflector.target;
        ++o->reflectionCount;
    };
    apply(root);
    for (AttackObject* child : root->children) apply(child);
}

void AttackObject::GatherDamageTerms(bool current, DamageScaleTerms* t) const {
    FighterDamageValues o, k, tv;
    if (g_fighterSeam.readDamageValues) {
        if (owner) g_fighterSeam.readDamageValues(owner, &o);
        if (comboOwner) g_fighterSeam.readDamageValues(comboOwner, &k);
        if (target) g_fighterSeam.readDamageValues(target, &tv);
    }
    const CharacterFrameData* frame = current ? attackFrame : snapshot.attackFrame;
    t->attackFactor = o.attackFactor;
    t->defenceFactor = tv.defenceFactor;
    t->comboRate = k.comboRate;
    t->targetHealth = current ? tv.health : tv.snapshotHealth;
    t->targetMaxHealth = tv.maxHealth;
    t->bonusIndex = bonusIndex;
    t->bonusTable = o.bonusTable;
    t->attackFlags = frame ? frame->attackFlags : 0;
    t->firstOptionalFactor = o.firstOptionalFactor;
    t->secondOptionalFactor = o.secondOptionalFactor;
    t->comboFlags = k.comboFlags;
}

float AttackObject::ComputeDamageScale() const {
    DamageScaleTerms t;
    GatherDamageTerms(false, &t);
    return ComputeDamageScaleFrom(t, false);
}

int32_t AttackObject::ComputeScaledDamage() const {
    const int16_t base = snapshot.attackFrame ? snapshot.attackFrame->damage : 0;
    return TruncToInt32(ComputeDamageScale() * static_cast<float>(base));
}

int32_t AttackObject::ComputeScaledSecondDamage() const {
    const int16_t base = snapshot.attackFrame ? snapshot.attackFrame->secondDamage : 0;
    return TruncToInt32(ComputeDamageScale() * static_cast<float>(base));
}

float AttackObject::ComputeComboDamageScale() const {
    DamageScaleTerms t;
    GatherDamageTerms(true, &t);
    return ComputeDamageScaleFrom(t, true);
}
