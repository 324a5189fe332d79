// Hit detection and damage of the earlier game: the box tests, attacks on
// fighters (nullify, graze, guard, hit), clashes, reflections and hits on
// objects, combos, direct damage and the push-box separation.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <list>

#include "common/battle/GuardReaction.h"
#include "common/battle/HitBounds.h"
#include "common/battle/ObjectSeam.h"
#include "common/battle/PushSeparation.h"
#include "common/battle/Saturate.h"
#include "earlier/battle/BattleManagerBase.h"
#include "earlier/battle/CharacterEx.h"
#include "earlier/battle/CharacterObject.h"

namespace dorna {

namespace {

// Attack flags.
constexpr uint32_t kHighAttack = 0x1;
constexpr uint32_t kFlinchAlways = 0x20;
constexpr uint32_t kThrow = 0x80;
constexpr uint32_t kMayCounter = 0x400;
constexpr uint32_t kNoReflect = 0x20000;
constexpr uint32_t kIgnoresBulletInvulnerability = 0x40000;
constexpr uint32_t kCrushesWrongGuard = 0x80000;
constexpr uint32_t kHitsOwnSide = 0x100000;
constexpr uint32_t kBullet = 0x400000;
constexpr uint32_t kUngrazeable = 0x800000;
constexpr uint32_t kCostlyGraze = 0x1000000;
// Frame flags.
constexpr uint32_t kStanding = 0x1;
constexpr uint32_t kCrouching = 0x2;
constexpr uint32_t kAirPosture = 0x4;
constexpr uint32_t kCounterFrame = 0x40;  // objects: destructible
constexpr uint32_t kIgnoresFlinch = 0x80;
constexpr uint32_t kHalvesFlinch = 0x100;
constexpr uint32_t kGrazeFrame = 0x400;
constexpr uint32_t kThrowInvulnerable = 0x800 | 0x1000;
constexpr uint32_t kMeleeInvulnerable = 0x2000;
constexpr uint32_t kBulletInvulnerable = 0x4000;
constexpr uint32_t kReflector = 0x80000;
constexpr uint32_t kExtraBoxHurts = 0x1000000;

using F = CharacterFrameData;
const CharacterFrameData kNoFrame{};

// The attack of an object: the frame its boxes were built from at the start
// of this check (a reaction started earlier in the same check has changed
// the current frame since).
const CharacterFrameData& FrameOf(const AttackObject* o) {
    if (o->snapshot.frame) return *o->snapshot.frame;
    return o->currentFrameData ? *o->currentFrameData : kNoFrame;
}
uint32_t AttackFlags(const AttackObject* o) { return FrameOf(o).attackFlags; }
uint32_t FrameFlags(const AttackObject* o) { return FrameOf(o).frameFlags; }
int16_t Value(const CharacterFrameData& f, int i) { return f.attackValues[i]; }

// A contact: the state and the hits the attack has left (its count at the
// start of the check, less the one just used).
void SetContact(AttackObject* o, int32_t state) {
    o->contactState = state;
    o->remainingHits = static_cast<int8_t>(
        std::max<int32_t>(o->snapshot.remainingHits - 1, std::numeric_limits<int8_t>::min()));
}

int16_t AddInt16(int16_t a, int64_t b) { return SaturateToInt16(static_cast<int64_t>(a) + b); }
int32_t AddInt32(int32_t a, int64_t b) { return SaturateToInt32(static_cast<int64_t>(a) + b); }
int SideOf(const Character* c) { return c ? (c->side & 1) : 0; }

int32_t CounterSwap(int32_t reaction) {
    if (reaction == 71) return 74;
    if (reaction == 73) return 88;
    return reaction;
}

// The reaction of a knock-out or a broken limit: the air reaction, 70 (or
// none given) becoming 71.
int32_t FallReaction(const CharacterFrameData& f) {
    const int32_t r = Value(f, F::kAirReaction) != 0 ? Value(f, F::kAirReaction) : 70;
    return r == 70 ? 71 : r;
}

// The rates a fighter's weather sets (0 at round start): drain gives the
// attacker hit points, steal takes card gauge from the defender.
float FlinchRate(const Character* c) { return c->damageFactors[0]; }
float DrainRate(const Character* c) { return c->weatherFactors[0]; }
float StealRate(const Character* c) { return c->weatherFactors[1]; }

void PlaySe(int32_t n) { ::Environment::PlaySystemSe(static_cast<uint32_t>(n)); }

// Box counts of the current frame before this check's build; the extra box
// counts as an attack box and, with flag 0x1000000, a hurt box.
int32_t AttackBoxCount(const AttackObject* o) {
    const CharacterFrameData* f = o->currentFrameData;
    return static_cast<int32_t>(f ? std::min<size_t>(f->attackBoxes.size(), kMaxWorldBoxes) : 0) +
           (o->extraAttackBox ? 1 : 0);
}
int32_t HurtBoxCount(const AttackObject* o) {
    const CharacterFrameData* f = o->currentFrameData;
    if (!f) return 0;
    return static_cast<int32_t>(std::min<size_t>(f->hurtBoxes.size(), kMaxWorldBoxes)) +
           (o->extraAttackBox && (f->frameFlags & kExtraBoxHurts) ? 1 : 0);
}

int32_t Saturated(int64_t v) { return SaturateToInt32(v); }

}  // namespace

// ---- Box tests ----------------------------------------------------------------

void CBattleManagerBase::SpawnHitEffect(int32_t effectId, int8_t direction) {
    if (g_objectSeam.spawnBattleEffect)
        g_objectSeam.spawnBattleEffect(effectId, hitRect.SparkX(), hitRect.SparkY(), direction, 1,
                                       nullptr);
}

bool CBattleManagerBase::OverlapOrientedBox(const FrameBox& a, const OrientedBoxEdges& o,
                                            const FrameBox& q) {
    const int64_t ax = a.left, ay = a.top, cx = a.right, cy = a.bottom;
    const int64_t ux = o.dx1, uy = o.dy1, vx = o.dx2, vy = o.dy2;
    const int64_t qx0 = q.left, qy0 = q.top, qx1 = q.right, qy1 = q.bottom;
    if (!(ay + uy < qy1 && qy0 < ay + vy && ax < qx1 && qx0 < cx)) return false;
    if ((qy1 - ay) * vy + (qx1 - ax) * vx < 0) return false;
    if ((qy0 - ay) * uy + (qx1 - ax) * ux < 0) return false;
    if ((qx0 - cx) * ux + (qy1 - cy) * uy > 0) return false;
    if ((qx0 - cx) * vx + (qy0 - cy) * vy > 0) return false;
    hitRect.NarrowSpan(a, o, q);
    return true;
}

bool CBattleManagerBase::OverlapOrientedBoxes(const FrameBox& a, const OrientedBoxEdges& o,
                                              const FrameBox& b, const OrientedBoxEdges& p) {
    const int64_t aTop = int64_t{a.top} + o.dy1, aBottom = int64_t{a.top} + o.dy2;
    const int64_t bTop = int64_t{b.top} + p.dy1, bBottom = int64_t{b.top} + p.dy2;
    if (!(a.left < b.right && b.left < a.right && aTop < bBottom && bTop < aBottom)) return false;
    auto at = [](int32_t base, int32_t d) { return Saturated(int64_t{base} + d); };
    const bool hit = PointInOrientedBox(a, o, b.left, b.top) ||
                     PointInOrientedBox(a, o, b.right, b.bottom) ||
                     PointInOrientedBox(a, o, at(b.left, p.dx1), at(b.top, p.dy1)) ||
                     PointInOrientedBox(a, o, at(b.left, p.dx2), at(b.top, p.dy2)) ||
                     PointInOrientedBox(b, p, a.left, a.top);
    if (hit) hitRect.NarrowSpans(a, o, b, p);
    return hit;
}

bool CBattleManagerBase::BoxListsOverlap(const FrameBox* xs, const OrientedBoxEdges* const* xEdges,
                                         int32_t nx, const FrameBox* ys,
                                         const OrientedBoxEdges* const* yEdges, int32_t ny) {
    bool any = false;
    for (int32_t i = 0; i < nx; ++i) {
        for (int32_t j = 0; j < ny; ++j) {
            const OrientedBoxEdges* xe = xEdges ? xEdges[i] : nullptr;
            const OrientedBoxEdges* ye = yEdges ? yEdges[j] : nullptr;
            bool hit;
            if (xe && ye)
                hit = OverlapOrientedBoxes(xs[i], *xe, ys[j], *ye);
            else if (xe)
                hit = OverlapOrientedBox(xs[i], *xe, ys[j]);
            else if (ye)
                hit = OverlapOrientedBox(ys[j], *ye, xs[i]);
            else if ((hit = PlainBoxesOverlap(xs[i], ys[j])))
                hitRect.Narrow(xs[i], ys[j]);
            any = any || hit;
        }
    }
    return any;
}

namespace {
int32_t Built(uint8_t count) { return std::min<int32_t>(count, kMaxWorldBoxes); }

HitBounds HurtBounds(const AttackObject& o) {
    const size_t n = static_cast<size_t>(Built(o.hurtBoxCount));
    HitBounds b;
    b.Add({o.worldHurtBoxes, n}, {o.hurtBoxRotation, n});
    return b;
}

// Hurt and attack boxes: what an object reflects with or hits with.
HitBounds StrikerBounds(const AttackObject& o) {
    const size_t n = static_cast<size_t>(Built(o.attackBoxCount));
    HitBounds b = HurtBounds(o);
    b.Add({o.worldAttackBoxes, n}, {o.attackBoxRotation, n});
    return b;
}
}  // namespace

bool CBattleManagerBase::OverlapAttackBoxes(const AttackObject& x, const AttackObject& y) {
    return BoxListsOverlap(x.worldAttackBoxes, x.attackBoxRotation, Built(x.attackBoxCount),
                           y.worldHurtBoxes, y.hurtBoxRotation, Built(y.hurtBoxCount));
}

bool CBattleManagerBase::OverlapHurtBoxes(const AttackObject& x, const AttackObject& y) {
    return BoxListsOverlap(x.worldHurtBoxes, x.hurtBoxRotation, Built(x.hurtBoxCount),
                           y.worldHurtBoxes, y.hurtBoxRotation, Built(y.hurtBoxCount));
}

bool CBattleManagerBase::OverlapThrowBox(const AttackObject& x, const AttackObject& d) {
    if (!d.collisionBox) return false;
    return BoxListsOverlap(x.worldAttackBoxes, x.attackBoxRotation, Built(x.attackBoxCount),
                           d.collisionBox, nullptr, 1);
}

// ---- The frame's hit check ----------------------------------------------------

void CBattleManagerBase::ListFighterObjects(int32_t i) {
    Character* f = fighters[i];
    f->BuildWorldHitBoxes();
    f->latchedDown = f->down;
    if (!f->objectManager) return;
    const PooledList<CharacterObject>& objects = f->objectManager->GetObjectList();
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        CharacterObject* o = *it;
        if (auto next = std::next(it); next != objects.end())
            PrefetchObject(static_cast<const AttackObject*>(*next), sizeof(AttackObject));
        const int s = o->owner ? SideOf(o->owner) : i;
        const int32_t attacks = AttackBoxCount(o);
        const int32_t hurts = HurtBoxCount(o);
        if (attacks > 0 && o->contactState == kContactFree && o->remainingHits > 0) {
            o->BuildWorldHitBoxes();
            attackers[s].push_back(o);
            if (hurts > 0) hurtables[s].push_back(o);
            participants[s].push_back(o);
        } else if (hurts > 0) {
            o->BuildWorldHitBoxes();
            hurtables[s].push_back(o);
            participants[s].push_back(o);
        }
    }
}

void CBattleManagerBase::CheckHits() {
    for (int s = 0; s < 2; ++s) {
        attackers[s].clear();
        hurtables[s].clear();
        participants[s].clear();
        healAccumulators[s] = 0;
        cardDrainAccumulators[s] = 0;
    }
    if (!fighters[0] || !fighters[1]) return;
    ListFighterObjects(0);
    ListFighterObjects(1);
    for (int i = 0; i < 2; ++i) {
        Character* f = fighters[i];
        if (f->attackBoxCount > 0 && f->contactState == kContactFree && f->remainingHits > 0) {
            attackers[i].push_back(f);
            participants[i].push_back(f);
        }
    }
    // Both passes test against the same boxes: their bounds are made once.
    boundsFresh_ = false;
    BoundHurtables();
    boundsFresh_ = true;
    CheckObjectClashes();
    CheckObjectHits();
    boundsFresh_ = false;
    for (int i = 0; i < 2; ++i) {
        Character* own = fighters[i];
        Character* target = own->opponent ? own->opponent : fighters[i ^ 1];
        // By index: the list is this check's and nothing adds to it now.
        for (size_t k = 0; k < attackers[i].size(); ++k) {
            AttackObject* x = attackers[i][k];
            CheckAttack(x, target);
            if (AttackFlags(x) & kHitsOwnSide) CheckAttack(x, own);
        }
    }
    for (int s = 0; s < 2; ++s) {
        Character* f = fighters[s];
        if (healAccumulators[s] != 0 && f->health > 0)
            f->health = SaturateToInt16(
                std::min<int64_t>(int64_t{f->health} + healAccumulators[s], f->maxHealth));
        if (cardDrainAccumulators[s] != 0) f->DrainCardGauge(cardDrainAccumulators[s]);
    }
}

// ---- Attacks on fighters --------------------------------------------------------

void CBattleManagerBase::CheckAttack(AttackObject* x, Character* d) {
    if (!x || !d) return;
    if (x->owner && x->owner->latchedDown != 0) return;
    if (d->latchedDown == 2 || d->IsHitInAir() || d->limitCounter >= 100) return;
    const uint32_t f = AttackFlags(x);
    const bool bullet = (f & kBullet) != 0;
    if (bullet && !(f & kIgnoresBulletInvulnerability)) {
        if (d->bulletInvulnerable != 0 || d->TestFrameFlags(kBulletInvulnerable)) return;
    } else if (d->meleeInvulnerable != 0 || d->TestFrameFlags(kMeleeInvulnerable)) {
        return;
    }
    if (f & kThrow) {
        if (d->throwInvulnerable != 0 || d->TestFrameFlags(kThrowInvulnerable)) return;
        if (!OverlapThrowBox(*x, *d)) return;
    } else if (!OverlapAttackBoxes(*x, *d)) {
        return;
    }
    d->meleeHit = bullet ? 0 : 1;
    if (TryNullify(x, d) || TryGraze(x, d) || TryGuard(x, d)) return;
    ApplyHit(x, d);
}

bool CBattleManagerBase::TryNullify(AttackObject* x, Character* d) {
    static constexpr uint32_t kPairs[][2] = {
        {0x2000, 0x8000}, {0x4000, 0x10000}, {0x8000, 0x20000}, {0x10000, 0x40000}};
    const uint32_t f = AttackFlags(x);
    bool nullified = false;
    for (const auto& pair : kPairs)
        nullified = nullified || ((f & pair[0]) && d->TestFrameFlags(pair[1]));
    if (!nullified) return false;
    x->contactState = kContactCancelled;
    d->contactState = kContactCancelled;
    ResetHitRect();
    return true;
}

bool CBattleManagerBase::TryGraze(AttackObject* x, Character* d) {
    const uint32_t f = AttackFlags(x);
    if (!(f & kBullet) || (f & kUngrazeable)) return false;
    if (!d->TestFrameFlags(kGrazeFrame) && d->grazeTimer == 0) return false;
    if (f & kCostlyGraze) {
        if (d->spirit < 4) return false;
        static_cast<CharacterEx*>(d)->ConsumeSpirit(4, 30);
    }
    SetContact(x, kContactGrazed);
    d->grazeCounter = AddInt16(d->grazeCounter, 1);
    SpawnHitEffect(52, d->facing);
    ResetHitRect();
    return true;
}

bool CBattleManagerBase::TryGuard(AttackObject* x, Character* d) {
    const int32_t g = d->CheckGuard(AttackFlags(x));
    if (g == 0) return false;
    const bool crushed = (g == 2 || g == 4) ? ApplyWrongGuard(x, d) : ApplyGuard(x, d, g);
    battle_steps::ApplyGuardReaction(*d, g, crushed, FrameOf(x).hitLevel,
                                     [d] { return d->IsOnGround(); });
    return true;
}

namespace {

// Chip damage of a guard: never below 1 hit point (a defender already below
// it is left as it is); the attacker's drain heals it by a part of the chip.
int32_t TakeChip(AttackObject* x, Character* d) {
    if (d->latchedDown != 0) return 0;
    const int32_t chip = x->ComputeScaledSecondDamage();
    if (d->health >= 1)
        d->health = SaturateToInt16(std::max<int64_t>(int64_t{d->health} - chip, 1));
    return chip;
}

}  // namespace

bool CBattleManagerBase::ApplyGuard(AttackObject* x, Character* d, int32_t guardResult) {
    const CharacterFrameData& fr = FrameOf(x);
    Character* o = x->owner;
    if (!d->IsInHitReaction() && d->limitGrace == 0) BeginCombo(o, d);
    const int32_t chip = TakeChip(x, d);
    if (d->latchedDown == 0 && DrainRate(o) > 0.0f)
        healAccumulators[SideOf(o)] = AddInt32(
            healAccumulators[SideOf(o)], TruncToInt32(DrainRate(o) * static_cast<float>(chip)));
    const int16_t s = Value(fr, F::kGuardSpirit);
    if (s != 0) {
        const int16_t old = d->spirit;
        if (fr.attackFlags & kBullet) {
            d->spirit = AddInt16(d->spirit, -int64_t{s});
            d->spiritDelay = 60;
        } else if (guardResult == 5) {
            d->spirit = AddInt16(d->spirit, -int64_t{s / 2});
            d->spiritDelay = 60;
        }
        if (d->spirit <= 0 && d->spirit < old) {
            ApplyGuardCrush(x, d);
            return true;
        }
    }
    SetContact(x, kContactGuarded);
    x->hitStop = Value(fr, F::kAttackerGuardStop);
    d->hitStop = Value(fr, F::kDefenderGuardStop);
    d->knockBackX = fr.knockBackX;
    d->knockBackY = fr.knockBackY;
    const int32_t gain =
        TruncToInt32(static_cast<float>(Value(fr, F::kCardGainOnGuard)) * o->cardGainFactor);
    o->GainCardGauge(gain);
    if (StealRate(o) > 0.0f)
        cardDrainAccumulators[SideOf(d)] =
            AddInt32(cardDrainAccumulators[SideOf(d)],
                     TruncToInt32(StealRate(o) * static_cast<float>(gain / 2)));
    d->FaceOpponent();
    PlaySe(20);
    SpawnHitEffect(50, d->facing);
    ResetHitRect();
    return false;
}

bool CBattleManagerBase::ApplyWrongGuard(AttackObject* x, Character* d) {
    const CharacterFrameData& fr = FrameOf(x);
    Character* o = x->owner;
    if (!d->IsInHitReaction() && d->limitGrace == 0) BeginCombo(o, d);
    const int32_t chip = TakeChip(x, d);
    if (d->latchedDown == 0 && DrainRate(o) > 0.0f)
        healAccumulators[SideOf(o)] = AddInt32(
            healAccumulators[SideOf(o)], TruncToInt32(DrainRate(o) * static_cast<float>(chip)));
    if ((fr.attackFlags & kCrushesWrongGuard) || o->guardBreakMode) {
        ApplyGuardCrush(x, d);
        return true;
    }
    const int16_t s = Value(fr, F::kGuardSpirit);
    if (s != 0) {
        const int16_t old = d->spirit;
        const int64_t cost = (fr.attackFlags & kBullet) ? 2 * int64_t{s} : int64_t{s};
        d->spirit = AddInt16(d->spirit, -cost);
        d->spiritDelay = 60;
        if (d->spirit <= 0 && d->spirit < old) {
            ApplyGuardCrush(x, d);
            return true;
        }
    }
    SetContact(x, kContactGuarded);
    x->hitStop = Value(fr, F::kAttackerGuardStop);
    d->hitStop = Value(fr, F::kDefenderGuardStop);
    d->knockBackX = fr.knockBackX;
    d->knockBackY = fr.knockBackY;
    const int16_t gainOnGuard = Value(fr, F::kCardGainOnGuard);
    o->GainCardGauge(TruncToInt32(static_cast<float>(gainOnGuard) * o->cardGainFactor));
    if (StealRate(o) > 0.0f)
        cardDrainAccumulators[SideOf(d)] =
            AddInt32(cardDrainAccumulators[SideOf(d)],
                     TruncToInt32(StealRate(o) * static_cast<float>(gainOnGuard / 2)));
    d->FaceOpponent();
    PlaySe(21);
    SpawnHitEffect(51, d->facing);
    ResetHitRect();
    return false;
}

void CBattleManagerBase::ApplyGuardCrush(AttackObject* x, Character* d) {
    const CharacterFrameData& fr = FrameOf(x);
    Character* o = x->owner;
    d->SpendSpiritOrbs(1);
    BeginCombo(o, d);
    SetContact(x, kContactGuarded);
    x->hitStop = Value(fr, F::kAttackerGuardStop);
    o->comboFlags |= 0x4;
    d->hitStop = Value(fr, F::kDefenderGuardStop);
    d->knockBackX = fr.knockBackX;
    d->knockBackY = fr.knockBackY;
    d->recoveryDelay = 16384;
    const int16_t gainOnGuard = Value(fr, F::kCardGainOnGuard);
    o->GainCardGauge(gainOnGuard);
    if (StealRate(o) > 0.0f)
        cardDrainAccumulators[SideOf(d)] =
            AddInt32(cardDrainAccumulators[SideOf(d)],
                     TruncToInt32(StealRate(o) * static_cast<float>(gainOnGuard / 2)));
    d->FaceOpponent();
    PlaySe(20);
    SpawnHitEffect(53, d->facing);
    ResetHitRect();
}

void CBattleManagerBase::ApplyHit(AttackObject* x, Character* d) {
    const CharacterFrameData& fr = FrameOf(x);
    const uint32_t f = fr.attackFlags;
    Character* o = x->owner;
    int32_t level = fr.hitLevel;
    int32_t reaction = -1;  // none
    const bool wasInReaction = d->IsInHitReaction();
    if (!wasInReaction && d->limitGrace == 0) BeginCombo(o, d);

    const float rate = FlinchRate(d);
    if (rate != 0.0f) {
        const float flinch = static_cast<float>(Value(fr, F::kFlinch));
        int32_t add;
        if (f & kFlinchAlways)
            add = TruncToInt32(flinch * rate);
        else if (d->TestFrameFlags(kIgnoresFlinch))
            add = 0;
        else if (d->TestFrameFlags(kHalvesFlinch))
            add = TruncToInt32(flinch * rate * 0.5f);
        else
            add = TruncToInt32(flinch * rate);
        d->flinchCounter = AddInt16(d->flinchCounter, add);
    }
    bool counter = false;
    if (d->flinchCounter < 100) {
        SetContact(x, kContactNoFlinch);
        d->limitCounter = AddInt16(d->limitCounter, Value(fr, F::kLimit));
        o->comboLimitShown = d->limitCounter;
        d->limitGrace = 20;
    } else {
        SetContact(x, kContactHit);
        d->flinchCounter = 0;
        d->limitCounter = AddInt16(d->limitCounter, Value(fr, F::kLimit));
        d->limitGrace = 0;
        o->comboLimitShown = d->limitCounter;
        d->ResetParameters();
        const bool practiceCounter = g_battleManagerSeam.getGameMode &&
                                     g_battleManagerSeam.getGameMode() == 8 &&
                                     g_battleManagerSeam.practiceCounterHitSetting &&
                                     g_battleManagerSeam.practiceCounterHitSetting() == 0;
        counter = (f & kMayCounter) &&
                  (d->TestFrameFlags(kCounterFrame) || (d->counterHitFlag && o->comboHits == 0) ||
                   (practiceCounter && o->comboHits == 0));
        if (counter) level = std::min(level + 1, 3);
        const int32_t air = Value(fr, F::kAirReaction);
        const int32_t ground = Value(fr, F::kGroundReaction);
        if (d->health > 0 && d->limitCounter < 100) {
            if (d->IsOnGround() && !d->TestFrameFlags(kAirPosture)) {
                if (ground != 0)
                    reaction = counter ? CounterSwap(ground) : ground;
                else if (d->TestFrameFlags(kStanding))
                    reaction = ((f & kHighAttack) ? 56 : 50) + level;
                else if (d->TestFrameFlags(kCrouching))
                    reaction = 62 + level;
            } else {
                reaction = air != 0 ? (counter ? CounterSwap(air) : air) : 70;
            }
        } else {
            reaction = FallReaction(fr);
        }
    }
    if (!wasInReaction) {
        const int sparks = std::min(level + 1, 3) + (level >= 2 ? 1 : 0);
        for (int i = 0; i < sparks; ++i) SpawnHitEffect(201, d->facing);
    }
    x->hitStop = Value(fr, F::kAttackerHitStop);
    d->hitStop = Value(fr, F::kDefenderHitStop);

    int32_t damage;
    const int32_t juggle = Value(fr, F::kJuggleTime);
    if (counter) {
        o->comboFlags |= 0x20;
        d->knockBackX = fr.knockBackX * 1.5f;
        d->knockBackY = fr.knockBackY * 1.5f;
        d->recoveryDelay = TruncToInt16(static_cast<float>(3 * juggle / 2) * o->comboDamageRate);
        damage = Saturated(int64_t{x->ComputeScaledDamage()} * 4 / 3);
        SpawnHitEffect(54, x->facing);
    } else {
        d->knockBackX = fr.knockBackX;
        d->knockBackY = fr.knockBackY;
        d->recoveryDelay = TruncToInt16(static_cast<float>(juggle) * o->comboDamageRate);
        damage = x->ComputeScaledDamage();
    }
    const int32_t gain =
        TruncToInt32(static_cast<float>(Value(fr, F::kCardGainOnHit)) * o->cardGainFactor);
    o->GainCardGauge(gain);
    if (StealRate(o) > 0.0f)
        cardDrainAccumulators[SideOf(d)] =
            AddInt32(cardDrainAccumulators[SideOf(d)],
                     TruncToInt32(StealRate(o) * static_cast<float>(gain)));
    else
        d->GainCardGauge(damage / 20);

    o->comboHits = AddInt16(o->comboHits, 1);
    o->comboDamageRate *= static_cast<float>(Value(fr, F::kComboRate)) / 1000.0f;
    o->comboFlags |= fr.comboFlags;
    o->comboDamage = AddInt16(o->comboDamage, damage);
    if (DrainRate(o) > 0.0f)
        healAccumulators[SideOf(o)] = AddInt32(
            healAccumulators[SideOf(o)], TruncToInt32(DrainRate(o) * static_cast<float>(damage)));

    d->damageTaken = AddInt32(d->damageTaken, damage);
    if (d->latchedDown == 0) {
        const int64_t left = int64_t{d->health} - damage;
        if (left <= 0) {
            // The knock-out is reported once: a fighter already at 0 was
            // reported when it got there, unless it has been up since (a
            // story opponent whose next phase has not restored its health).
            const bool wasUp = d->health > 0 || d->down == 0;
            d->health = 0;
            if (wasUp) OnKnockOut(d);
            reaction = FallReaction(fr);
        } else {
            d->health = SaturateToInt16(left);
        }
    }
    if (!(x->contactState == kContactNoFlinch && d->health > 0)) d->FaceOpponent();
    if (reaction >= 0) d->SetAction(reaction);
    SpawnHitEffect(fr.hitEffect, x->facing);
    ResetHitRect();
    PlaySe(fr.hitSound);
}

// ---- Objects against objects -----------------------------------------------------

namespace {

// May take part in a clash: not destructible, not a reflector, hits left.
bool MayClash(const CBattleManagerBase::HurtableFlags& f) {
    return !(f.frame & (kCounterFrame | kReflector)) && f.hitsLeft;
}

}  // namespace

void CBattleManagerBase::BoundHurtables() {
    if (boundsFresh_) return;
    for (int s = 0; s < 2; ++s) {
        hurtBounds_[s].Clear();
        hurtFlags_[s].clear();
        clashBounds_[s].Clear();
        clashIndices_[s].clear();
        anyDestructible_[s] = false;
        for (const CharacterObject* o : hurtables[s]) {
            const HitBounds bounds = HurtBounds(*o);
            const HurtableFlags flags{FrameFlags(o), AttackFlags(o), o->remainingHits > 0};
            if (MayClash(flags)) {
                clashIndices_[s].push_back(static_cast<uint32_t>(hurtFlags_[s].size()));
                clashBounds_[s].Add(bounds);
            }
            hurtBounds_[s].Add(bounds);
            hurtFlags_[s].push_back(flags);
            anyDestructible_[s] = anyDestructible_[s] || (flags.frame & kCounterFrame);
        }
    }
}

void CBattleManagerBase::CheckObjectClashes() {
    // A clash needs touching hurt boxes: pairs whose bounds are apart are
    // passed over before anything else is looked at.
    // Only the entries that could clash when the check began are searched,
    // in list order as before.
    BoundHurtables();
    for (int s = 0; s < 2; ++s) {
        const std::vector<CharacterObject*>& list = hurtables[s];
        std::vector<HurtableFlags>& flags = hurtFlags_[s];
        const std::vector<uint32_t>& index = clashIndices_[s];
        for (size_t a = 0; a < index.size(); ++a) {
            const size_t i = index[a];
            if (!(flags[i].attack & kHitsOwnSide) || !MayClash(flags[i])) continue;
            clashBounds_[s].ForEachMayTouch(clashBounds_[s].At(a), [&](size_t b) {
                const size_t j = index[b];
                if (list[j] != list[i] && MayClash(flags[j])) ClashPair(s, i, s, j);
            });
        }
    }
    for (size_t a = 0; a < clashIndices_[0].size(); ++a) {
        const size_t i = clashIndices_[0][a];
        if (!MayClash(hurtFlags_[0][i])) continue;
        clashBounds_[1].ForEachMayTouch(clashBounds_[0].At(a), [&](size_t b) {
            const size_t j = clashIndices_[1][b];
            if (MayClash(hurtFlags_[1][j])) ClashPair(0, i, 1, j);
        });
    }
}

void CBattleManagerBase::ClashPair(int sx, size_t i, int sy, size_t j) {
    CharacterObject* x = hurtables[sx][i];
    CharacterObject* y = hurtables[sy][j];
    ClashObjects(x, y);
    // A clash spends hits: the listed state follows.
    hurtFlags_[sx][i].hitsLeft = x->remainingHits > 0;
    hurtFlags_[sy][j].hitsLeft = y->remainingHits > 0;
}

void CBattleManagerBase::ClashObjects(CharacterObject* x, CharacterObject* y) {
    if (!OverlapHurtBoxes(*x, *y)) return;
    const int32_t rx = x->clashTier, ry = y->clashTier;
    const int32_t sx = x->clashStrength, sy = y->clashStrength;
    int32_t cx = -1, cy = -1;  // -1: keeps its state
    if (rx != 0 && rx == ry)
        cx = cy = kContactClashed;
    else if (rx != 0 && rx < ry)
        cx = kContactClashed, cy = kContactClashWon;
    else if (rx > ry && ry != 0)
        cx = kContactClashWon, cy = kContactClashed;
    else if (rx > 0 && ry == 0 && rx < sy)
        cx = kContactClashed;
    else if (rx > 0 && ry == 0)
        cx = kContactClashWon, cy = kContactClashLost;
    else if (rx == 0 && ry != 0 && sy < 0)
        cy = kContactClashed;
    else if (rx == 0 && ry != 0)
        cx = kContactClashLost, cy = kContactClashWon;
    else if (sx > sy)
        cy = kContactClashed;
    else if (sx < sy)
        cx = kContactClashed;
    else
        cx = cy = kContactClashWon;
    if (cx >= 0) SetContact(x, cx);
    if (cy >= 0) SetContact(y, cy);
    ResetHitRect();
}

void CBattleManagerBase::CheckObjectHits() {
    // Reflection and hits both need the striker's boxes to touch the
    // target's hurt boxes; a pair that cannot touch changes nothing.
    BoundHurtables();
    for (int i = 0; i < 2; ++i) {
        const int own = fighters[i] ? SideOf(fighters[i]) : i;
        const std::vector<AttackObject*>& list = participants[own];
        for (size_t k = 0; k < list.size(); ++k) {
            AttackObject* x = list[k];
            if (x->contactState != kContactFree || x->remainingHits == 0) continue;
            // Only a reflector reflects, only a destructible target is hit:
            // a side with neither for x is not searched, and in a side that
            // is, the other pairs are not looked at.
            const bool reflects = FrameFlags(x) & kReflector;
            const bool ownSide = AttackFlags(x) & kHitsOwnSide;
            auto mayAct = [&](int side) { return reflects || anyDestructible_[side]; };
            if (!mayAct(own ^ 1) && !(ownSide && mayAct(own))) continue;
            const HitBoundsTable::Narrow reach = HitBoundsTable::ToNarrow(StrikerBounds(*x));
            auto strike = [&](int side) {
                if (!mayAct(side)) return;
                const std::vector<CharacterObject*>& targets = hurtables[side];
                hurtBounds_[side].ForEachMayTouch(reach, [&](size_t j) {
                    if (!reflects && !(hurtFlags_[side][j].frame & kCounterFrame)) return;
                    CharacterObject* y = targets[j];
                    if (y != x && !TryReflect(x, y)) TryHitObject(x, y);
                });
            };
            strike(own ^ 1);
            if (ownSide) strike(own);
        }
    }
}

bool CBattleManagerBase::TryReflect(AttackObject* x, CharacterObject* y) {
    if (!(FrameFlags(x) & kReflector) || (AttackFlags(y) & kNoReflect) || y->noReflect != 0)
        return false;
    if (!OverlapHurtBoxes(*x, *y)) return false;
    y->facing = static_cast<int8_t>(-y->facing);
    y->owner = x->owner;
    y->opponent = x->opponent;
    ++x->reflectionCount;
    ++y->reflectionCount;
    ResetHitRect();
    return true;
}

bool CBattleManagerBase::TryHitObject(AttackObject* x, CharacterObject* y) {
    if (!(FrameFlags(y) & kCounterFrame) || !OverlapAttackBoxes(*x, *y)) return false;
    const CharacterFrameData& fr = FrameOf(x);
    SetContact(x, kContactHitObject);
    x->hitStop = Value(fr, F::kAttackerHitStop);
    y->health = AddInt16(y->health, -int64_t{fr.Damage()});
    // The struck object's tally, which some objects' rules read.
    y->hitCounter = SaturateToInt32(int64_t{y->hitCounter} + fr.Damage());
    PlaySe(fr.hitSound);
    SpawnHitEffect(fr.hitEffect, x->facing);
    ResetHitRect();
    return true;
}

// ---- Combos and direct damage ----------------------------------------------------

void CBattleManagerBase::BeginCombo(Character* owner, Character* defender) {
    defender->recoverableHealth = defender->health;
    defender->limitCounter = 0;
    owner->comboHits = 0;
    owner->comboDamage = 0;
    owner->comboLimitShown = 0;
    owner->comboDamageRate = 1.0f;
    owner->comboFlags = 0;
    if (g_battleManagerSeam.resetComboDisplay) g_battleManagerSeam.resetComboDisplay(SideOf(owner));
}

void CBattleManagerBase::ApplyDamage(AttackObject* x, Character* d, int16_t damage16, int32_t rate,
                                     int32_t hits, int32_t scale) {
    if (!x || !x->owner || !d) return;
    Character* o = x->owner;
    if (!d->IsInHitReaction() && d->limitGrace == 0) BeginCombo(o, d);
    int32_t damage = damage16;
    if (scale) damage = TruncToInt32(x->ComputeComboDamageScale() * static_cast<float>(damage));
    d->GainCardGauge(damage / 20);
    o->comboHits = AddInt16(o->comboHits, hits);
    o->comboDamageRate *= static_cast<float>(rate) / 1000.0f;
    o->comboDamage = AddInt16(o->comboDamage, damage);
    if (DrainRate(o) > 0.0f)
        o->health = SaturateToInt16(std::min<int64_t>(
            int64_t{o->health} + TruncToInt32(DrainRate(o) * static_cast<float>(damage)),
            o->maxHealth));
    const int64_t left = int64_t{d->health} - damage;
    if (left <= 0) {
        const bool wasUp = d->health > 0 || d->down == 0;
        d->health = 0;
        if (wasUp) OnKnockOut(d);
    } else {
        d->health = SaturateToInt16(left);
    }
    d->damageTaken = AddInt32(d->damageTaken, damage);
}

// ---- Push-box separation ---------------------------------------------------------

namespace {
struct DornaPush {
    static const FrameBox* PushBox(const Character& f) {
        return f.currentFrameData && f.currentFrameData->pushBox ? &*f.currentFrameData->pushBox
                                                                 : nullptr;
    }
    static float Velocity(const Character& f) { return f.speedX; }
    static float MoveFactor(const Character& f) { return f.horizontalMoveFactor; }
    static float GivenToOpponent(const Character& f) { return f.opponentVelocity; }
    static float& PushVelocity(Character& f) { return f.pushVelocity; }
};
}  // namespace

void CBattleManagerBase::SeparateFighters() {
    SeparatePushBoxes<DornaPush>(fighters[0], fighters[1],
                                 WallPins<uint8_t>{g_rightWallPin, g_leftWallPin, kNoPin}, hitRect);
}

}  // namespace dorna
