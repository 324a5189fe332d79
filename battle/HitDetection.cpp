// Hit detection and damage: box geometry, attacks against fighters and
// objects, clashes, reflection, combos, direct damage and the body push.
#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/BattleEffect.h"
#include "battle/BattleManager.h"
#include "battle/CharacterEx.h"
#include "battle/CharacterObject.h"
#include "battle/Hud.h"
#include "battle/PracticeController.h"
#include "battle/ShellSeam.h"
#include "common/battle/EffectManager.h"
#include "common/battle/GuardReaction.h"
#include "common/battle/PushSeparation.h"
#include "common/battle/Saturate.h"

namespace {

// Attack flags.
constexpr uint32_t kAltStanding = 0x1;
constexpr uint32_t kStaggerAlways = 0x20;
constexpr uint32_t kThrow = 0x80;
constexpr uint32_t kMayCounter = 0x400;
constexpr uint32_t kIgnoresProjectileInvul = 0x40000;
constexpr uint32_t kCrushesHardGuard = 0x80000;
constexpr uint32_t kHitsOwnSide = 0x100000;
constexpr uint32_t kProjectile = 0x400000;
constexpr uint32_t kUngrazeable = 0x800000;
constexpr uint32_t kCostlyGraze = 0x1000000;
// Frame flags.
constexpr uint32_t kStanding = 0x1;
constexpr uint32_t kCrouching = 0x2;
constexpr uint32_t kAlwaysAir = 0x4;
constexpr uint32_t kCounterFrame = 0x40;  // objects: destructible / no clash
constexpr uint32_t kStaggerProof = 0x80;
constexpr uint32_t kHalfStagger = 0x100;
constexpr uint32_t kGrazing = 0x400;
constexpr uint32_t kUnthrowable = 0x800 | 0x1000;
constexpr uint32_t kStrikeInvul = 0x2000;
constexpr uint32_t kProjectileInvul = 0x4000;
constexpr uint32_t kReflector = 0x80000;
constexpr uint32_t kCustomRectHurts = 0x1000000;

const CharacterFrameData kNoFrame{};

// The attack of an object: the frame its boxes were built from at the start
// of this check (a reaction started earlier in the same check has changed
// the current frame since).
const CharacterFrameData& FrameOf(const AttackObject* o) {
    if (o->snapshot.attackFrame) return *o->snapshot.attackFrame;
    return o->attackFrame ? *o->attackFrame : kNoFrame;
}
uint32_t AttackFlags(const AttackObject* o) { return FrameOf(o).attackFlags; }
uint32_t FrameFlags(const AttackObject* o) { return FrameOf(o).frameFlags; }
// Of the object's current frame.
uint32_t CurrentFrameFlags(const AttackObject* o) {
    return o->attackFrame ? o->attackFrame->frameFlags : 0;
}

Character* AttackerOf(const AttackObject* a) { return a->comboOwner ? a->comboOwner : a->owner; }

// A contact: the state and the remaining hits (the attack's hit count less
// the one just used).
void SetContact(AttackObject* a, int32_t state) {
    a->contactState = state;
    a->remainingHits = static_cast<int8_t>(a->snapshot.remainingHits - 1);
}

void Spirit(Character* d, int32_t amount, int16_t delay) {
    static_cast<CharacterEx*>(d)->ConsumeSpirit(amount, delay);
}

int16_t AddInt16(int16_t a, int64_t b) { return SaturateToInt16(static_cast<int64_t>(a) + b); }

// Box counts of the current frame (before this check's build).
int32_t AttackBoxCount(const AttackObject* o) {
    const CharacterFrameData& f = o->attackFrame ? *o->attackFrame : kNoFrame;
    return static_cast<int32_t>(f.attackBoxes.size()) + (o->extraAttackBox ? 1 : 0);
}
int32_t HurtBoxCount(const AttackObject* o) {
    const CharacterFrameData& f = o->attackFrame ? *o->attackFrame : kNoFrame;
    return static_cast<int32_t>(f.hurtBoxes.size()) +
           (o->extraAttackBox && (f.frameFlags & kCustomRectHurts) ? 1 : 0);
}

int64_t Cross(int64_t ax, int64_t ay, int64_t bx, int64_t by) { return ax * by - ay * bx; }

int32_t CounterSwap(int32_t reaction) {
    if (reaction == 71) return 74;
    if (reaction == 73) return 88;
    return reaction;
}

// The reaction of a knock-out or a broken limit: the air reaction, 70 (or
// none given) becoming 71.
int32_t FallReaction(const CharacterFrameData& f) {
    const int32_t r = f.airReaction != 0 ? f.airReaction : 70;
    return r == 70 ? 71 : r;
}

}  // namespace

// ---- Geometry ---------------------------------------------------------------

void CBattleManagerBase::ResetHitRect() { hitRect.Reset(); }

void CBattleManagerBase::ReleaseWallPins() { g_rightWallOwner = g_leftWallOwner = -1; }

void CBattleManagerBase::NarrowHitRect(const FrameBox& a, const FrameBox& b) {
    hitRect.Narrow(a, b);
}

void CBattleManagerBase::NarrowHitRectF(const FloatBox& a, const FloatBox& b) {
    hitRect.NarrowF(a, b);
}

void CBattleManagerBase::NarrowHitRectSpan(const FrameBox& c, const OrientedBoxEdges& o,
                                           const FrameBox& other) {
    hitRect.NarrowSpan(c, o, other);
}

void CBattleManagerBase::NarrowHitRectSpans(const FrameBox& a, const OrientedBoxEdges& o,
                                            const FrameBox& b, const OrientedBoxEdges& p) {
    hitRect.NarrowSpans(a, o, b, p);
}

void CBattleManagerBase::SpawnHitEffect(int32_t effectId, int8_t direction) {
    if (!g_effectManager) return;
    g_effectManager->CreateObject(effectId, hitRect.SparkX(), hitRect.SparkY(), direction, 1,
                                  nullptr);
}

void CBattleManagerBase::FrameBoxToWorld(const Character& f, const FrameBox& box, FloatBox* out) {
    ::FrameBoxToWorld(f.x, f.y, f.facing, box, out);
}

bool CBattleManagerBase::OverlapBoxes(const FloatBox& a, const FloatBox& b) {
    return ::OverlapBoxes(hitRect, a, b);
}

bool CBattleManagerBase::PointInOrientedBox(const FrameBox& b, const OrientedBoxEdges& o,
                                            int32_t px, int32_t py) {
    return ::PointInOrientedBox(b, o, px, py);
}

bool CBattleManagerBase::SegmentsCross(Point a, Point b, Point c, Point d) {
    auto negative = [](int64_t v) { return v < 0; };
    const int64_t c1 = Cross(a.x - c.x, a.y - c.y, d.x - c.x, d.y - c.y);
    const int64_t c2 = Cross(b.x - c.x, b.y - c.y, d.x - c.x, d.y - c.y);
    const int64_t c3 = Cross(c.x - a.x, c.y - a.y, b.x - a.x, b.y - a.y);
    const int64_t c4 = Cross(d.x - a.x, d.y - a.y, b.x - a.x, b.y - a.y);
    return negative(c1) != negative(c2) && negative(c3) != negative(c4);
}

bool CBattleManagerBase::OrientedBoxOverlapsBox(const FrameBox& a, const OrientedBoxEdges& o,
                                                const FrameBox& d) {
    const int64_t aL = a.left, aT = a.top, aR = a.right, aB = a.bottom;
    const int64_t dL = d.left, dT = d.top, dR = d.right, dB = d.bottom;
    const int64_t o0 = o.dx1, o4 = o.dy1, o8 = o.dx2, o12 = o.dy2;
    if (!(aT + o4 < dB && dT < aT + o12 && aL < dR && dL < aR)) return false;
    if (o0 * (dB - aT) - (dR - aL) * o4 < 0) return false;
    if ((dR - aL) * o12 - (dT - aT) * o8 < 0) return false;
    if ((dL - aR) * o12 - (dB - aB) * o8 > 0) return false;
    if ((dT - aB) * o0 - o4 * (dL - aR) > 0) return false;
    NarrowHitRectSpan(a, o, d);
    return true;
}

bool CBattleManagerBase::OrientedBoxesOverlap(const FrameBox& a, const OrientedBoxEdges& o,
                                              const FrameBox& b, const OrientedBoxEdges& p) {
    const int64_t aTop = int64_t{a.top} + o.dy1, aBottom = int64_t{a.top} + o.dy2;
    const int64_t bTop = int64_t{b.top} + p.dy1, bBottom = int64_t{b.top} + p.dy2;
    if (!(a.left < b.right && b.left < a.right && aTop < bBottom && bTop < aBottom)) return false;
    bool hit = PointInOrientedBox(b, p, a.left, a.top) || PointInOrientedBox(a, o, b.left, b.top);
    if (!hit) {
        auto edges = [](const FrameBox& box, const OrientedBoxEdges& e, Point out[4][2]) {
            const Point p0{box.left, box.top}, p3{box.right, box.bottom};
            const Point p1{p0.x + e.dx1, p0.y + e.dy1}, p2{p0.x + e.dx2, p0.y + e.dy2};
            out[0][0] = p0, out[0][1] = p1;
            out[1][0] = p0, out[1][1] = p2;
            out[2][0] = p3, out[2][1] = p1;
            out[3][0] = p3, out[3][1] = p2;
        };
        Point ea[4][2], eb[4][2];
        edges(a, o, ea);
        edges(b, p, eb);
        for (int i = 0; i < 4 && !hit; ++i)
            for (int j = 0; j < 4 && !hit; ++j)
                hit = SegmentsCross(ea[i][0], ea[i][1], eb[j][0], eb[j][1]);
    }
    if (hit) NarrowHitRectSpans(a, o, b, p);
    return hit;
}

bool CBattleManagerBase::BoxListsTouch(std::span<const FrameBox> xs,
                                       std::span<const OrientedBoxEdges* const> xEdges,
                                       std::span<const FrameBox> ys,
                                       std::span<const OrientedBoxEdges* const> yEdges) {
    bool any = false;
    for (size_t i = 0; i < xs.size(); ++i) {
        const FrameBox& x = xs[i];
        const OrientedBoxEdges* xe = i < xEdges.size() ? xEdges[i] : nullptr;
        for (size_t j = 0; j < ys.size(); ++j) {
            const FrameBox& y = ys[j];
            const OrientedBoxEdges* ye = j < yEdges.size() ? yEdges[j] : nullptr;
            bool hit;
            if (xe && ye)
                hit = OrientedBoxesOverlap(x, *xe, y, *ye);
            else if (xe)
                hit = OrientedBoxOverlapsBox(x, *xe, y);
            else if (ye)
                hit = OrientedBoxOverlapsBox(y, *ye, x);
            else if ((hit = PlainBoxesOverlap(x, y)))
                NarrowHitRect(x, y);
            any = any || hit;
        }
    }
    return any;
}

namespace {
// The first count boxes of a list, never past its end.
std::span<const FrameBox> Counted(const std::vector<FrameBox>& boxes, int32_t count) {
    return std::span<const FrameBox>(boxes).first(std::min<size_t>(count, boxes.size()));
}
}  // namespace

namespace {
HitBounds HurtBounds(const AttackObject& o) {
    HitBounds b;
    b.Add(Counted(o.worldHurtBoxes, o.hurtBoxCount), o.hurtBoxEdgeSlots);
    return b;
}

// Hurt and attack boxes: what a striker reflects with or hits with.
HitBounds StrikerBounds(const AttackObject& o) {
    HitBounds b = HurtBounds(o);
    b.Add(Counted(o.worldAttackBoxes, o.attackBoxCount), o.attackBoxEdgeSlots);
    return b;
}

// A striker with children reaches with theirs as well: never skipped.
constexpr HitBounds kEverywhere{
    std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::min(),
    std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max()};
}  // namespace

bool CBattleManagerBase::AttackBoxesHitHurtBoxes(const AttackObject& a, const AttackObject& d) {
    return BoxListsTouch(Counted(a.worldAttackBoxes, a.attackBoxCount), a.attackBoxEdgeSlots,
                         Counted(d.worldHurtBoxes, d.hurtBoxCount), d.hurtBoxEdgeSlots);
}

bool CBattleManagerBase::HurtBoxesTouch(const AttackObject& a, const AttackObject& b) {
    return BoxListsTouch(Counted(a.worldHurtBoxes, a.hurtBoxCount), a.hurtBoxEdgeSlots,
                         Counted(b.worldHurtBoxes, b.hurtBoxCount), b.hurtBoxEdgeSlots);
}

bool CBattleManagerBase::AttackBoxesHitPushBox(const AttackObject& a, const AttackObject& d) {
    if (!d.worldPushBox) return false;
    const FrameBox& push = *d.worldPushBox;
    bool any = false;
    const size_t na = std::min<size_t>(a.attackBoxCount, a.worldAttackBoxes.size());
    for (size_t i = 0; i < na; ++i) {
        const FrameBox& ab = a.worldAttackBoxes[i];
        const OrientedBoxEdges* ae =
            i < a.attackBoxEdgeSlots.size() ? a.attackBoxEdgeSlots[i] : nullptr;
        bool hit;
        if (ae)
            hit = OrientedBoxOverlapsBox(ab, *ae, push);
        else if ((hit = PlainBoxesOverlap(ab, push)))
            NarrowHitRect(ab, push);
        any = any || hit;
    }
    return any;
}

// ---- The per-frame driver ---------------------------------------------------

void CBattleManagerBase::BuildFighterLists(int side) {
    Character* f = fighters[side];
    f->BuildWorldHitBoxes();
    f->wasDown = f->down;
    if (!f->objectManager) return;
    for (CharacterObject* co : f->objectManager->GetObjectList()) {
        AttackObject* o = co;
        const Character* attacker = AttackerOf(o);
        const int s = attacker ? (attacker->side & 1) : side;
        const int32_t attacks = AttackBoxCount(o);
        const int32_t hurts = co->hitImmune ? 0 : HurtBoxCount(o);
        if (o->parent) {
            if (hurts > 0) {
                o->BuildWorldHitBoxes();
                hurtables[s].push_back(o);
            }
        } else if (attacks > 0 && o->contactState == 0 && o->remainingHits > 0) {
            o->BuildWorldHitBoxes();
            attackers[s].push_back(o);
            if (hurts > 0) hurtables[s].push_back(o);
            strikers[s].push_back(o);
        } else if (hurts > 0) {
            o->BuildWorldHitBoxes();
            hurtables[s].push_back(o);
            strikers[s].push_back(o);
        }
    }
}

void CBattleManagerBase::CheckHits() {
    for (int s = 0; s < 2; ++s) {
        attackers[s].clear();
        hurtables[s].clear();
        strikers[s].clear();
        healthToAdd[s] = 0;
        cardGaugeChange[s] = 0;
    }
    if (!fighters[0] || !fighters[1]) return;
    BuildFighterLists(0);
    BuildFighterLists(1);
    for (int s = 0; s < 2; ++s) {
        Character* f = fighters[s];
        if (f->attackBoxCount > 0 && f->contactState == 0 && f->remainingHits > 0) {
            attackers[s].push_back(f);
            strikers[s].push_back(f);
        }
    }
    // Both passes test against the same boxes: their bounds are made once.
    boundsFresh_ = false;
    BoundHurtables();
    boundsFresh_ = true;
    ClashAllObjects();
    AttackAllObjects();
    boundsFresh_ = false;
    for (int s = 0; s < 2; ++s) {
        Character* own = fighters[s];
        // A copy: a hit may end an object, but the lists hold this check's.
        attackersWalked_.assign(attackers[s].begin(), attackers[s].end());
        for (AttackObject* a : attackersWalked_) {
            AttackFighter(a, own->target ? own->target : fighters[s ^ 1]);
            if (AttackFlags(a) & kHitsOwnSide) AttackFighter(a, own);
        }
    }
    for (int s = 0; s < 2; ++s) {
        Character* f = fighters[s];
        // What the check drained or healed never takes the last point. A
        // fighter it left alone keeps its health: a story opponent standing
        // between its card phases has none until it declares the next, and
        // raised to 1 one hit would knock it out and end a phase never fought.
        if (!f->down && healthToAdd[s] != 0) {
            const int64_t hp = std::min<int64_t>(int64_t{f->health} + healthToAdd[s], f->maxHealth);
            f->health = SaturateToInt16(std::max<int64_t>(hp, 1));
        }
        if (cardGaugeChange[s] < 0) f->DrainCardGauge(-cardGaugeChange[s]);
    }
}

// ---- Attacks against fighters ---------------------------------------------

void CBattleManagerBase::AttackFighter(AttackObject* a, Character* d) {
    if (a->owner && a->owner->wasDown) return;
    if (d->wasDown == 2 || d->IsHitInAir() || d->limit >= 100) return;
    if (a->children.empty()) {
        TryAttack(a, d);
        return;
    }
    AttackObject* hitter = nullptr;
    if (TryAttack(a, d)) {
        hitter = a;
    } else {
        for (AttackObject* child : a->children)
            if (TryAttack(child, d)) {
                hitter = child;
                break;
            }
    }
    if (hitter) a->CopyContactState(*hitter);
}

bool CBattleManagerBase::TryAttack(AttackObject* a, Character* d) {
    const uint32_t f = AttackFlags(a);
    if ((f & kProjectile) && !(f & kIgnoresProjectileInvul)) {
        if (d->projectileInvulnerability != 0 || d->TestFrameFlags(kProjectileInvul)) return false;
    } else if (!(f & kProjectile)) {
        if (d->strikeInvulnerability != 0 || d->TestFrameFlags(kStrikeInvul)) return false;
    }
    if (f & kThrow) {
        if (d->throwInvulnerability != 0 || d->TestFrameFlags(kUnthrowable)) return false;
        if (!AttackBoxesHitPushBox(*a, *d)) return false;
    } else if (!AttackBoxesHitHurtBoxes(*a, *d)) {
        return false;
    }
    d->meleeHit = (f & kProjectile) ? 0 : 1;
    if (TryNullify(a, d) || TryGraze(a, d) || TryGuard(a, d)) return true;
    ResolveHit(a, d);
    return true;
}

bool CBattleManagerBase::TryNullify(AttackObject* a, Character* d) {
    const uint32_t f = AttackFlags(a);
    const bool nullified = ((f & 0x2000) && d->TestFrameFlags(0x8000)) ||
                           ((f & 0x4000) && d->TestFrameFlags(0x10000)) ||
                           ((f & 0x8000) && d->TestFrameFlags(0x20000)) ||
                           ((f & 0x10000) && d->TestFrameFlags(0x40000));
    if (!nullified) return false;
    SetContact(a, 3);
    SetContact(d, 3);
    ResetHitRect();
    return true;
}

bool CBattleManagerBase::TryGraze(AttackObject* a, Character* d) {
    const uint32_t f = AttackFlags(a);
    const bool grazing = d->TestFrameFlags(kGrazing) || d->grazeTimer != 0;
    if (!grazing || (f & kUngrazeable)) return false;
    if (d->barrierFlag) {
        if (f & kProjectile) {
            if (f & kCostlyGraze) {
                if (d->spirit < 10) return false;
                Spirit(d, 10, 60);
            } else {
                if (d->spirit < 30) return false;
                Spirit(d, 4, 30);
            }
            SetContact(a, 6);
        } else {
            if (d->spirit < 50) return false;
            Spirit(d, 50, 60);
        }
    } else {
        if (!(f & kProjectile)) return false;
        if (f & kCostlyGraze) {
            if (d->spirit < 4) return false;
            Spirit(d, 4, 30);
        }
        SetContact(a, 6);
    }
    d->grazeCount = AddInt16(d->grazeCount, 1);
    SpawnHitEffect(52, d->facing);
    ResetHitRect();
    return true;
}

bool CBattleManagerBase::TryGuard(AttackObject* a, Character* d) {
    const int32_t g = d->CheckGuard(AttackFlags(a));
    if (g == 0) return false;
    const bool crushed = (g == 2 || g == 4) ? ResolveHardGuard(a, d) : ResolveGuard(a, d, g);
    battle_steps::ApplyGuardReaction(*d, g, crushed, FrameOf(a).hitLevel,
                                     [d] { return d->IsStandingOnGround(); });
    ResetHitRect();
    return true;
}

namespace {
// The guard's card gain of the attacker and the card drain on the defender.
void GuardCardGauge(CBattleManagerBase& m, Character* attacker, Character* d, int32_t gain) {
    attacker->GainCardGauge(gain);
    if (attacker->cardDrainFactor > 0.0f)
        m.cardGaugeChange[d->side & 1] -=
            TruncToInt32(static_cast<float>(gain / 2) * attacker->cardDrainFactor);
}
}  // namespace

void CBattleManagerBase::GuardChip(AttackObject* a, Character* attacker, Character* d) {
    if (!d->IsInHitReaction() && d->absorbTimer == 0) BeginCombo(attacker, d);
    if (!d->wasDown) {
        const int32_t chip = a->ComputeScaledSecondDamage();
        d->health = SaturateToInt16(std::max<int64_t>(int64_t{d->health} - chip, 1));
        if (attacker->drainFactor > 0.0f)
            healthToAdd[attacker->side & 1] +=
                TruncToInt32(static_cast<float>(chip) * attacker->drainFactor);
        if (attacker->hitTallyPenalty > 0.0f)
            healthToAdd[attacker->side & 1] -=
                TruncToInt32(static_cast<float>(chip) * attacker->hitTallyPenalty);
        if (d->reflectDamageFactor > 0.0f)
            healthToAdd[attacker->side & 1] -=
                TruncToInt32(static_cast<float>(chip) * d->reflectDamageFactor);
    }
}

bool CBattleManagerBase::ResolveGuard(AttackObject* a, Character* d, int32_t g) {
    const CharacterFrameData& fr = FrameOf(a);
    const uint32_t f = fr.attackFlags;
    Character* attacker = AttackerOf(a);
    GuardChip(a, attacker, d);
    const int32_t v = fr.guardValue;
    if (v != 0) {
        const int16_t before = d->spirit;
        bool took = false;
        if (f & kProjectile) {
            d->spirit = AddInt16(d->spirit, -v);
            took = true;
        } else if (g == 5) {
            d->spirit = AddInt16(d->spirit, -(v / 2));
            took = true;
        }
        if (took) {
            d->spiritDelay = 60;
            if (d->spirit <= 0 && d->spirit < before) {
                ResolveGuardCrush(a, d);
                return true;
            }
        }
    }
    return GuardHeld(a, attacker, d, fr, 20, 50);
}

bool CBattleManagerBase::ResolveHardGuard(AttackObject* a, Character* d) {
    const CharacterFrameData& fr = FrameOf(a);
    const uint32_t f = fr.attackFlags;
    Character* attacker = AttackerOf(a);
    GuardChip(a, attacker, d);
    if ((f & kCrushesHardGuard) || (a->owner && a->owner->hardCrushFlag)) {
        ResolveGuardCrush(a, d);
        return true;
    }
    const int32_t v = fr.guardValue;
    if (v != 0) {
        const int16_t before = d->spirit;
        d->spirit = AddInt16(d->spirit, -((f & kProjectile) ? 2 * v : v));
        d->spiritDelay = 60;
        if (d->spirit <= 0 && d->spirit < before) {
            ResolveGuardCrush(a, d);
            return true;
        }
    }
    return GuardHeld(a, attacker, d, fr, 21, 51);
}

bool CBattleManagerBase::GuardHeld(AttackObject* a, Character* attacker, Character* d,
                                   const CharacterFrameData& fr, int32_t se, int32_t effect) {
    SetContact(a, 2);
    a->hitStop = fr.attackerGuardStop;
    d->hitStop = fr.defenderGuardStop;
    d->knockBackX = fr.knockBackX;
    d->knockBackY = fr.knockBackY;
    GuardCardGauge(
        *this, attacker, d,
        TruncToInt32(static_cast<float>(fr.cardGaugeOnGuard) * attacker->cardGaugeFactor));
    d->FaceOpponent();
    PlaySystemSe(se);
    SpawnHitEffect(effect, d->facing);
    return false;
}

void CBattleManagerBase::ResolveGuardCrush(AttackObject* a, Character* d) {
    const CharacterFrameData& fr = FrameOf(a);
    Character* attacker = AttackerOf(a);
    if (!(a->owner && (a->owner->hardCrushFlag || a->owner->noGuardOrbCost))) d->SpendSpiritOrbs(1);
    BeginCombo(attacker, d);
    SetContact(a, 2);
    a->hitStop = fr.attackerGuardStop;
    attacker->comboFlags |= 4;
    d->hitStop = fr.defenderGuardStop;
    d->knockBackX = fr.knockBackX;
    d->knockBackY = fr.knockBackY;
    d->recoveryDelay = 16384;
    GuardCardGauge(*this, attacker, d, fr.cardGaugeOnGuard);
    d->FaceOpponent();
    PlaySystemSe(20);
    SpawnHitEffect(53, d->facing);
}

void CBattleManagerBase::ResolveHit(AttackObject* a, Character* d) {
    const CharacterFrameData& fr = FrameOf(a);
    const uint32_t f = fr.attackFlags;
    Character* attacker = AttackerOf(a);
    int32_t level = fr.hitLevel;
    int32_t reaction = -1;
    const bool wasInReaction = d->IsInHitReaction();
    if (!wasInReaction && d->absorbTimer == 0) BeginCombo(attacker, d);

    if (d->armourFactor != 0.0f) {
        const float stagger = static_cast<float>(fr.staggerValue);
        int32_t add;
        if (f & kStaggerAlways)
            add = TruncToInt32(stagger * d->armourFactor);
        else if (d->TestFrameFlags(kStaggerProof))
            add = 0;
        else if (d->TestFrameFlags(kHalfStagger))
            add = TruncToInt32(stagger * d->armourFactor * 0.5f);
        else
            add = TruncToInt32(stagger * d->armourFactor);
        d->staggerCounter = AddInt16(d->staggerCounter, add);
    }
    bool counter = false;
    const bool absorbed = d->staggerCounter < 100;
    if (absorbed) {
        SetContact(a, 7);
        d->absorbPush = 15.0f;
        d->limit = AddInt16(d->limit, fr.limitValue);
        attacker->comboLimitShown = d->limit;
        d->absorbTimer = 20;
    } else {
        SetContact(a, 1);
        d->staggerCounter = 0;
        d->limit = AddInt16(d->limit, fr.limitValue);
        d->absorbTimer = 0;
        attacker->comboLimitShown = d->limit;
        d->ResetParameters();
        // Practice's counter setting 0 makes every combo's first hit a counter.
        const bool practiceCounter = g_practiceController && g_practiceController->counter == 0 &&
                                     g_battleShellSeam.getGameMode &&
                                     g_battleShellSeam.getGameMode() == 8;
        const bool c = d->TestFrameFlags(kCounterFrame) ||
                       (d->firstHitCounterFlag && attacker->comboHits == 0) ||
                       (practiceCounter && attacker->comboHits == 0);
        if (a->counterHitCharges > 0 && attacker->comboHits == 0) {
            --a->counterHitCharges;
            counter = true;
        } else if ((f & kMayCounter) && c) {
            counter = true;
        }
        if (counter) level = std::min(level + 1, 3);
        if (d->health > 0 && d->limit < 100) {
            if (d->IsOnGround() && !d->airReactionFlag && !d->TestFrameFlags(kAlwaysAir)) {
                if (fr.groundReaction != 0)
                    reaction = counter ? CounterSwap(fr.groundReaction) : fr.groundReaction;
                else if (d->TestFrameFlags(kStanding))
                    reaction = (f & kAltStanding) ? 56 + level : 50 + level;
                else if (d->TestFrameFlags(kCrouching))
                    reaction = 62 + level;
            } else {
                reaction = fr.airReaction != 0
                               ? (counter ? CounterSwap(fr.airReaction) : fr.airReaction)
                               : 70;
            }
        } else {
            reaction = FallReaction(fr);
        }
    }
    if (!wasInReaction) {
        const int sparks = std::min(level + 1, 3) + (level >= 2 ? 1 : 0);
        for (int i = 0; i < sparks; ++i) SpawnHitEffect(201, d->facing);
    }
    a->hitStop = fr.attackerHitStop;
    d->hitStop = fr.defenderHitStop;

    int32_t damage;
    if (counter) {
        attacker->comboFlags |= 0x20;
        d->knockBackX = fr.knockBackX * 1.5f;
        d->knockBackY = fr.knockBackY * 1.5f;
        d->recoveryDelay =
            TruncToUint16(static_cast<float>(fr.recoveryDelay * 3 / 2) * attacker->comboRate);
        damage = static_cast<int32_t>(int64_t{a->ComputeScaledDamage()} * 4 / 3);
        SpawnHitEffect(54, a->facing);
        if (g_activeWeather == 16) g_weatherTimer = 3 * g_weatherTimer / 4;
    } else {
        d->knockBackX = fr.knockBackX;
        d->knockBackY = fr.knockBackY;
        d->recoveryDelay =
            TruncToUint16(static_cast<float>(fr.recoveryDelay) * attacker->comboRate);
        damage = a->ComputeScaledDamage();
    }
    const int32_t gain =
        TruncToInt32(static_cast<float>(fr.cardGaugeOnHit) * attacker->cardGaugeFactor);
    attacker->GainCardGauge(gain);
    if (attacker->cardDrainFactor > 0.0f)
        cardGaugeChange[d->side & 1] -=
            TruncToInt32(static_cast<float>(gain) * attacker->cardDrainFactor);
    else
        d->GainCardGauge(damage / 20);

    attacker->comboHits = AddInt16(attacker->comboHits, 1);
    attacker->comboRate *= static_cast<float>(fr.proration) / 1000.0f;
    attacker->comboFlags |= fr.ownerFlagBits;
    attacker->comboDamage = AddInt16(attacker->comboDamage, damage);
    if (attacker->drainFactor > 0.0f)
        healthToAdd[attacker->side & 1] +=
            TruncToInt32(static_cast<float>(damage) * attacker->drainFactor);
    if (attacker->hitTallyPenalty > 0.0f)
        healthToAdd[attacker->side & 1] -=
            TruncToInt32(static_cast<float>(damage) * attacker->hitTallyPenalty);
    if (d->reflectDamageFactor > 0.0f)
        healthToAdd[attacker->side & 1] -=
            TruncToInt32(static_cast<float>(damage) * d->reflectDamageFactor);
    d->damageTally += TruncToInt32(static_cast<float>(damage) * d->damageTallyFactor);

    if (!d->wasDown) {
        const int64_t hp = int64_t{d->health} - damage;
        if (hp <= 0) {
            d->health = 0;
            OnKnockOut(d);
            reaction = FallReaction(fr);
        } else {
            d->health = SaturateToInt16(hp);
        }
    }
    if (!(absorbed && d->health > 0)) d->FaceOpponent();
    if (reaction >= 0) d->SetAction(reaction);
    SpawnHitEffect(fr.hitEffect, a->facing);
    ResetHitRect();
    PlaySystemSe(static_cast<uint16_t>(fr.hitSound));
}

// ---- Objects against objects ---------------------------------------------

namespace {
// Not a no-clash frame (0x40, 0x80000) and hits left.
bool MayClash(const AttackObject* o) {
    return !(FrameFlags(o) & (kCounterFrame | kReflector)) && o->remainingHits > 0 &&
           o->attackFrame;
}
}  // namespace

void CBattleManagerBase::BoundHurtables() {
    if (boundsFresh_) return;
    for (int s = 0; s < 2; ++s) {
        hurtBounds_[s].Clear();
        for (const AttackObject* o : hurtables[s]) hurtBounds_[s].Add(HurtBounds(*o));
    }
}

void CBattleManagerBase::ClashAllObjects() {
    // A clash needs touching hurt boxes: pairs whose bounds are apart are
    // passed over before anything else is looked at.
    BoundHurtables();
    for (int s = 0; s < 2; ++s) {
        const std::vector<AttackObject*>& list = hurtables[s];
        for (size_t i = 0; i < list.size(); ++i) {
            AttackObject* r = list[i];
            if (!(AttackFlags(r) & kHitsOwnSide) || !MayClash(r)) continue;
            hurtBounds_[s].ForEachMayTouch(hurtBounds_[s].At(i), [&](size_t j) {
                if (list[j] != r && MayClash(list[j])) ClashObjects(r, list[j]);
            });
        }
    }
    for (size_t i = 0; i < hurtables[0].size(); ++i) {
        AttackObject* r = hurtables[0][i];
        if (!MayClash(r)) continue;
        hurtBounds_[1].ForEachMayTouch(hurtBounds_[0].At(i), [&](size_t j) {
            if (MayClash(hurtables[1][j])) ClashObjects(r, hurtables[1][j]);
        });
    }
}

void CBattleManagerBase::ClashObjects(AttackObject* r, AttackObject* p) {
    if (!HurtBoxesTouch(*r, *p)) return;
    const int32_t ra = r->currentSequence ? r->currentSequence->cancelLevel : 0;
    const int32_t pa = p->currentSequence ? p->currentSequence->cancelLevel : 0;
    const int32_t r1 = r->currentSequence ? r->currentSequence->movementLock : 0;
    const int32_t p1 = p->currentSequence ? p->currentSequence->movementLock : 0;
    int32_t rs = -1, ps = -1;
    if (ra != 0 && pa != 0) {
        if (ra == pa)
            rs = ps = 4;
        else if (ra < pa)
            rs = 4, ps = 8;
        else
            rs = 8, ps = 4;
    } else if (ra != 0) {
        if (ra < p1)
            rs = 4;
        else
            rs = 8, ps = 5;
    } else if (pa != 0) {
        if (p1 < 0)
            ps = 4;
        else
            rs = 5, ps = 8;
    } else if (r1 > p1) {
        ps = 4;
    } else if (r1 == p1) {
        rs = ps = 8;
    } else {
        rs = 4;
    }
    if (rs >= 0) r->SetFamilyContactState(rs);
    if (ps >= 0) p->SetFamilyContactState(ps);
    ResetHitRect();
}

void CBattleManagerBase::AttackAllObjects() {
    // Reflection and hits both need the striker's boxes to touch the
    // target's hurt boxes; a pair that cannot touch changes nothing.
    BoundHurtables();
    for (int s = 0; s < 2; ++s) {
        for (AttackObject* p : strikers[s]) {
            if (p->contactState != 0 || p->remainingHits <= 0) continue;
            const HitBoundsTable::Narrow reach =
                HitBoundsTable::ToNarrow(p->children.empty() ? StrikerBounds(*p) : kEverywhere);
            auto attack = [&](int side) {
                const std::vector<AttackObject*>& list = hurtables[side];
                hurtBounds_[side].ForEachMayTouch(reach, [&](size_t j) {
                    AttackObject* c = list[j];
                    if (side == s && c == p) return;
                    if (!TryReflect(p, c)) AttackObjectTarget(p, c);
                });
            };
            attack(s ^ 1);
            if (AttackFlags(p) & kHitsOwnSide) attack(s);
        }
    }
}

bool CBattleManagerBase::TryReflect(AttackObject* p, AttackObject* c) {
    if (c->reflectProof || c->reflectionCount != 0 || !(AttackFlags(c) & kProjectile)) return false;
    if (TryReflectOne(p, c)) return true;
    for (AttackObject* child : p->children)
        if (TryReflectOne(child, c)) return true;
    return false;
}

bool CBattleManagerBase::TryReflectOne(AttackObject* r, AttackObject* c) {
    if (AttackerOf(r) == AttackerOf(c)) return true;
    if (!(FrameFlags(r) & kReflector) || !HurtBoxesTouch(*r, *c)) return false;
    c->ReflectFamily(*r);
    ++r->reflectionCount;
    ResetHitRect();
    return true;
}

bool CBattleManagerBase::AttackObjectTarget(AttackObject* p, AttackObject* c) {
    if (!(CurrentFrameFlags(c) & kCounterFrame)) return false;
    AttackObject* hitter = nullptr;
    if (HitObject(p, c)) {
        hitter = p;
    } else {
        for (AttackObject* child : p->children)
            if (HitObject(child, c)) {
                hitter = child;
                break;
            }
    }
    if (!hitter) return false;
    p->CopyContactState(*hitter);
    return true;
}

bool CBattleManagerBase::HitObject(AttackObject* r, AttackObject* c) {
    if (!AttackBoxesHitHurtBoxes(*r, *c)) return false;
    const CharacterFrameData& fr = FrameOf(r);
    SetContact(r, 9);
    r->hitStop = fr.attackerHitStop;
    c->health = AddInt16(c->health, -int64_t{fr.damage});
    PlaySystemSe(static_cast<uint16_t>(fr.hitSound));
    SpawnHitEffect(fr.hitEffect, r->facing);
    ResetHitRect();
    return true;
}

// ---- Combos and direct damage ---------------------------------------------

void CBattleManagerBase::BeginCombo(Character* attacker, Character* defender) {
    defender->comboStartHealth = defender->health;
    defender->limit = 0;
    attacker->comboHits = 0;
    attacker->comboDamage = 0;
    attacker->comboLimitShown = 0;
    attacker->comboFlags = 0;
    attacker->comboRate = 1.0f;
    if (g_hud) g_hud->combo[attacker->side & 1].Reset();
}

void CBattleManagerBase::ApplyDamage(AttackObject* a, Character* d, int32_t damage, float rate,
                                     int32_t hits, int32_t scale) {
    Character* attacker = AttackerOf(a);
    if (!d->IsInHitReaction() && d->absorbTimer == 0) BeginCombo(attacker, d);
    if (scale) damage = TruncToInt32(a->ComputeComboDamageScale() * static_cast<float>(damage));
    d->GainCardGauge(damage / 20);
    attacker->comboHits = AddInt16(attacker->comboHits, hits);
    attacker->comboRate *= rate / 1000.0f;
    attacker->comboDamage = AddInt16(attacker->comboDamage, damage);
    int64_t heal = 0;
    if (attacker->drainFactor > 0.0f)
        heal += TruncToInt32(static_cast<float>(damage) * attacker->drainFactor);
    if (attacker->hitTallyPenalty > 0.0f)
        heal -= TruncToInt32(static_cast<float>(damage) * attacker->hitTallyPenalty);
    if (d->reflectDamageFactor > 0.0f)
        heal -= TruncToInt32(static_cast<float>(damage) * d->reflectDamageFactor);
    const int64_t hp = std::min<int64_t>(int64_t{attacker->health} + heal, attacker->maxHealth);
    attacker->health = SaturateToInt16(std::max<int64_t>(hp, 1));
    const int64_t left = int64_t{d->health} - damage;
    if (left <= 0) {
        d->health = 0;
        OnKnockOut(d);
    } else {
        d->health = SaturateToInt16(left);
    }
    d->damageTally += TruncToInt32(static_cast<float>(damage) * d->damageTallyFactor);
}

// ---- Body push ---------------------------------------------------------------

namespace {
struct VelkaPush {
    static const FrameBox* PushBox(const Character& f) {
        return f.attackFrame && f.attackFrame->pushBox ? &*f.attackFrame->pushBox : nullptr;
    }
    static float Velocity(const Character& f) { return f.speedX; }
    static float MoveFactor(const Character& f) { return f.horizontalSpeedFactor; }
    static float GivenToOpponent(const Character& f) { return f.carrySpeed; }
    static float& PushVelocity(Character& f) { return f.pushSpeed; }
};
}  // namespace

void CBattleManagerBase::SeparateFighters() {
    SeparatePushBoxes<VelkaPush>(fighters[0], fighters[1],
                                 WallPins<int8_t>{g_rightWallOwner, g_leftWallOwner, -1}, hitRect);
}
