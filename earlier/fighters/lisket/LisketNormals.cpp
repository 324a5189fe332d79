// Lisket's normal attacks: the strikes (several leave her picture behind
// and make her vanish for a moment), the chain 320..322, the B volleys of
// bullets aimed at the opponent and the C bursts of homing shots.
#include <algorithm>

#include "earlier/fighters/lisket/Lisket.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace content;

bool Lisket::UpdateNormal() {
    switch (actionId) {
        case 300: Update300(); return true;
        case 301: Update301(); return true;
        case 302: Update302(); return true;
        case 303: Update303(); return true;
        case 304: Update304(); return true;
        case 305: Update305(); return true;
        case 306: Update306(); return true;
        case 307: Update307(); return true;
        case 308: Update308(); return true;
        case 309: Update309(); return true;
        case 320:
        case 321:
        case 322: UpdateChain(); return true;
        case 400:
        case 401:
        case 402:
        case 404:
        case 406: UpdateVolley(); return true;
        case 408: Update408(); return true;
        case 410:
        case 411:
        case 414:
        case 415:
        case 416: UpdateBurst(); return true;
        case 412: Update412(); return true;
        case 418: Update418(); return true;
        default: return false;
    }
}

// The fall of the air attacks; a landing starts 10 (true).
bool Lisket::AirFallLands() {
    ApplyGravity();
    if (!HasLanded()) return false;
    LandHere();
    return true;
}

void Lisket::Update300() {
    StartFallIfUnsupported();
    if (JumpCheck(0)) return;
    KeptSlide(0.5f);
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrameOf(0, 4)) {
        PlaySystemSe(27);
        keepMomentum = 0;
    }
}

void Lisket::Update301() {
    StartFallIfUnsupported();
    if (JumpCheck(0)) return;
    if (keepMomentum || frameIndex > 3) {
        speedX -= 0.5f;
        if (speedX < 0.0f) {
            speedX = 0.0f;
            keepMomentum = 0;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrameOf(0, 4)) {
        Spawn(849, 0.0f, 0.0f, {0.0f, 0.0f, 1.0f});
        speedX = 7.5f;
        keepMomentum = 0;
    }
    if (FreshFrameOf(0, 5)) PlayCharacterSe(0);
}

// Tapped: she steps 250 back in one update, leaving her picture, and fades
// in again (sequences 1, 2); held: the lunge (sequences 3..5).
void Lisket::Update302() {
    StartFallIfUnsupported();
    if (JumpCheck(1)) return;
    UpClearsHeld(kA);
    if (EnteredSequence(1)) speedX = 17.5f;
    if (sequenceIndex == 0 && speedX > 0.0f) SlowTo0(0.75f);
    switch (sequenceIndex) {
        case 1:
            speedX -= 0.05f;
            fadeAlpha = fadeAlpha >= 251 ? int16_t{255} : static_cast<int16_t>(fadeAlpha + 5);
            if (actionTicks > 17 || contactState != 0) {
                fadeAlpha = 255;
                NextSequence();
                return;
            }
            break;
        case 2:
        case 5: SlowTo0(1.0f); break;
        case 4:
            speedX -= 0.1f;
            if (actionTicks >= 24 || contactState != 0) NextSequence();
            break;
        default: break;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredSequence(1)) {
        if (ButtonStillHeld()) {
            SelectSequence(3);
            Effect(62, -86.0f, 108.0f);
            remainingHits = 1;
            return;
        }
        PlaySystemSe(29);
        Spawn(848, 0.0f, 0.0f, {0.0f, 0.0f, 4.0f});
        Vanish();
        speedX = -250.0f;
    }
    if (EnteredSequence(3)) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredSequence(4)) {
        PlaySystemSe(29);
        speedX = 17.5f;
    }
}

void Lisket::Update303() {
    StartFallIfUnsupported();
    if (JumpCheck(0)) return;
    if (FirstTick()) {
        if (!keepMomentum) ClearVelocity();
        remainingHits = 1;
        contactState = 0;
    }
    KeptSlide(0.6f);
    if (AdvanceFrame()) {
        SetAction(kActionCrouch);
        return;
    }
    if (FreshFrameOf(0, 2)) PlaySystemSe(27);
}

void Lisket::Update304() {
    StartFallIfUnsupported();
    if (JumpCheck(1)) return;
    if (FirstTick()) {
        keepMomentum = 0;
        remainingHits = 1;
        contactState = 0;
        ClearVelocity();
        ButtonStillHeld() = 1;
    }
    if (sequenceIndex == 3 && actionTicks == 0 && FreshFrame(0)) {
        speedX = ActionFloat0();
        remainingHits = 1;
    }
    UpClearsHeld(kA);
    const int16_t s = sequenceIndex;
    if ((s == 0 || s == 2 || s == 4) && speedX > 0.0f) SlowTo0(1.0f);
    if (s == 1 && actionTicks >= 17) {
        if (!ButtonStillHeld()) {
            NextSequence();
        } else {
            Spawn(848, 0.0f, 0.0f, {0.0f, speedX, 10.0f});
            Vanish();
            remainingHits = 0;
            contactState = 0;
            ActionFloat0() = speedX;
            speedX = -280.0f;
            SelectSequence(3);
            Effect(62, -15.0f, 60.0f);
            return;
        }
    }
    if (s == 3 && actionTicks >= 33) NextSequence();
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredSequence(3)) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrameOf(0, 3)) {
        PlaySystemSe(28);
        speedX = 12.5f;
    }
}

void Lisket::Update305() {
    StartFallIfUnsupported();
    if (JumpCheck(1)) return;
    if (frameIndex > 5) SlowTo0(0.5f);
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrameOf(0, 3)) Spawn(849, 0.0f, 0.0f, {0.0f, 0.0f, 5.0f});
    if (FreshFrameOf(0, 5)) PlayCharacterSe(1);
}

void Lisket::UpdateChain() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    if (JumpCheck(id == 322 ? 1 : 0)) return;
    if (FreshFrame(0)) {
        if (id == 320)
            keepMomentum = 0;
        else if (!keepMomentum)
            ClearVelocity();
        remainingHits = 1;
        contactState = 0;
    }
    if (frameIndex >= 5 && id != 320) SlowTo0(id == 321 ? 0.75f : 0.5f);
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (id == 320 && FreshFrameOf(0, 2)) {
        PlaySystemSe(27);
        keepMomentum = 0;
    }
    if (id == 321) {
        if (FreshFrameOf(0, 3)) Spawn(849, 0.0f, 0.0f, {0.0f, 0.0f, 1.0f});
        if (FreshFrameOf(0, 4)) {
            PlayCharacterSe(0);
            speedX = 10.0f;
            keepMomentum = 0;
        }
        if (FreshFrameOf(0, 6)) speedX = 0.0f;
    }
    if (id == 322) {
        if (FreshFrameOf(0, 3)) {
            speedX = 15.0f;
            Spawn(849, 0.0f, 0.0f, {0.0f, 0.0f, 5.0f});
        }
        if (FreshFrameOf(0, 5)) {
            PlayCharacterSe(1);
            speedX = 5.0f;
            keepMomentum = 0;
        }
    }
}

void Lisket::Update306() {
    if (AirFallLands()) return;
    if (AdvanceFrame()) {
        SetAction(11);
        return;
    }
    if (FreshFrameOf(0, 4)) PlaySystemSe(28);
}

void Lisket::Update307() {
    UpClearsHeld(kA);
    if (AirFallLands()) return;
    if (AdvanceFrame() || EnteredSequence(1)) {
        SetAction(kActionFall);
        return;
    }
    if (FreshFrameOf(0, 5)) Spawn(849, 0.0f, 0.0f, {0.0f, 0.0f, 3.0f});
    if (FreshFrameOf(0, 6)) {
        PlayCharacterSe(1);
        speedX = -7.0f;
        speedY = 6.0f;
        gravity = 0.5f;
    }
}

void Lisket::Update308() {
    if (ActionVar0() < INT16_MAX) ++ActionVar0();
    if (ActionVar0() < 11) fadeAlpha = 0;
    if (sequenceIndex == 0) {
        ApplyGravity();
        if (HasLanded()) {
            SelectSequence(1);
            y = GetGroundHeight();
            ClearVelocity();
            return;
        }
    }
    UpClearsHeld(kA);
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredSequence(1)) {
        SetAction(kActionFall);
        return;
    }
    if (FreshFrameOf(0, 9)) PlaySystemSe(28);
}

void Lisket::Update309() {
    UpClearsHeld(kA);
    if (sequenceIndex != 1 && AirFallLands()) return;
    if (AdvanceFrame()) {
        SetAction(kActionFall);
        return;
    }
    if (EnteredSequence(2)) speedY *= 0.25f;
    if (FreshFrameOf(0, 5)) {
        PlayCharacterSe(1);
        speedX = 4.0f;
        speedY = 15.0f;
        gravity = 0.5f;
        Spawn(849, 0.0f, 0.0f, {0.0f, 0.0f, 7.0f});
    }
}

// ---- B volleys ------------------------------------------------------------

namespace {

struct LisketVolleyRow {
    int16_t action;
    float lo, hi;  // the aim's range; none when lo > hi
    float mx, my, hx, hy;
    int16_t heldFrame;
    int16_t endAction;
};

// clang-format off
constexpr LisketVolleyRow kLisketVolleys[] = {
    {400, -20.0f, 20.0f, 76.0f, 106.0f, 80.0f, 108.0f, 3, 0},
    {401, -60.0f, -20.0f, 73.0f, 138.0f, 72.0f, 136.0f, 3, 0},
    {402, 1.0f, 0.0f, 70.0f, 64.0f, 70.0f, 64.0f, 3, 2},
    {404, -20.0f, 20.0f, 67.0f, 130.0f, 66.0f, 129.0f, 3, 0},
    {406, 20.0f, 60.0f, 56.0f, 100.0f, 56.0f, 100.0f, 4, 0},
};
// clang-format on

const LisketVolleyRow& LisketVolleyOf(int16_t id) {
    for (const LisketVolleyRow& r : kLisketVolleys)
        if (r.action == id) return r;
    return kLisketVolleys[0];
}

}  // namespace

void Lisket::Volley(float mx, float my, float lo, float hi, bool aims, bool first) {
    if (first) {
        ConsumeSpirit(kOrbSpirit, 45);
        contactState = 1;
    }
    const float aim = aims ? std::clamp(AimAngle(), lo, hi) : 0.0f;
    const float a = aim + RandomFloat(9) - 4.0f;
    ActionFloat2() = a;
    Spawn(800, mx, my, {a, 25.0f, 0.0f});
    Spawn(800, mx, my, {a, 25.0f, 1.0f});
    for (float d : {5.0f, -5.0f, 10.0f, -10.0f}) Spawn(800, mx, my, {a + d, 25.0f, 4.0f});
    AddCardGaugeScaled(10);
}

void Lisket::UpdateVolley() {
    const LisketVolleyRow& row = LisketVolleyOf(actionId);
    const bool air = actionId >= 404;
    UpClearsHeld(kB);
    if (air) {
        if (sequenceIndex == 2) StartFallIfUnsupported();
        if (sequenceIndex < 2) {
            ApplyGravity();
            if (HasLanded()) {
                SelectSequence(2);
                airActions[0] = 0;
                y = GetGroundHeight();
                ClearVelocity();
                return;
            }
        }
    } else {
        StartFallIfUnsupported();
    }
    if (AdvanceFrame()) {
        SetAction(row.endAction);
        return;
    }
    if (EnteredSequence(1) || (air && EnteredSequence(2))) {
        SetAction(air ? int16_t{kActionFall} : row.endAction);
        return;
    }
    const bool aims = row.lo <= row.hi;
    const int16_t h = row.heldFrame;
    if (sequenceIndex == 0) {
        if (FreshFrame(h) && ButtonStillHeld()) {
            NextSequence();
            Effect(62, row.hx, row.hy);
            return;
        }
        for (int16_t k = 0; k < 3; ++k)
            if (FreshFrame(static_cast<int16_t>(h + 3 * k)))
                Volley(row.mx, row.my, row.lo, row.hi, aims, k == 0);
        if (air && FreshFrame(12)) gravity = 0.6f;
    } else if (sequenceIndex == 1) {
        for (int16_t k = 0; k < 5; ++k)
            if (FreshFrame(static_cast<int16_t>(1 + 3 * k)))
                Volley(row.mx, row.my, row.lo, row.hi, aims, k == 0);
        if (air && FreshFrame(15)) gravity = 0.6f;
    }
}

void Lisket::Update408() {
    StartFallIfUnsupported();
    if (FirstTick()) {
        keepMomentum = 0;
        remainingHits = 1;
        contactState = 0;
        ClearVelocity();
    }
    if (sequenceIndex == 2) SlowTo0(1.0f);
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrameOf(0, 1)) {
        speedX = 12.0f;
        Spawn(848, 0.0f, 0.0f, {0.0f, 0.0f, 3.0f});
        Vanish();
    }
    if (sequenceIndex == 1) {
        if (actionTicks == 0 && FreshFrame(0)) PlaySystemSe(29);
        if (actionTicks >= 13) NextSequence();
    }
}

// ---- C bursts -------------------------------------------------------------

namespace {

struct LisketBurstRow {
    int16_t action;
    float lo0, hi0, lo1, hi1;
    float mx, my, hx, hy;
};

// clang-format off
constexpr LisketBurstRow kLisketBursts[] = {
    {410, -10.0f, 10.0f, -10.0f, 10.0f, 72.0f, 95.0f, -46.0f, 128.0f},
    {411, -50.0f, -20.0f, -50.0f, -20.0f, 66.0f, 128.0f, -46.0f, 128.0f},
    {414, -10.0f, 10.0f, -10.0f, 10.0f, 62.0f, 127.0f, -47.0f, 142.0f},
    {415, -10.0f, 10.0f, -10.0f, 10.0f, 62.0f, 127.0f, -47.0f, 142.0f},
    {416, 20.0f, 50.0f, -10.0f, 10.0f, 64.0f, 105.0f, -47.0f, 142.0f},
};
// clang-format on

}  // namespace

void Lisket::Burst4(float mx, float my, float lo, float hi, bool held, bool air) {
    ConsumeSpirit(kOrbSpirit, 60);
    const int32_t b = std::clamp(TruncToInt32(AimAngle()), TruncToInt32(lo), TruncToInt32(hi));
    ActionVar2() = static_cast<int16_t>(b);
    const float a = static_cast<float>(b);
    if (held) {
        Spawn(801, mx, my, {a, 5.0f, 7.0f});
        Spawn(801, mx, my, {a, 5.0f, 4.0f});
        Spawn(801, mx, my, {a + 45.0f, 5.0f, 9.0f});
        Spawn(801, mx, my, {a - 45.0f, 5.0f, 9.0f});
    } else {
        Spawn(801, mx, my, {a, 5.0f, 0.0f});
        Spawn(801, mx, my, {a, 5.0f, 4.0f});
        Spawn(801, mx, my, {a + 15.0f, 5.0f, 8.0f});
        Spawn(801, mx, my, {a - 15.0f, 5.0f, 8.0f});
    }
    if (air) {
        PlayCharacterSe(3);
        speedX = -6.0f;
        speedY = 5.0f;
        gravity = 0.6f;
        AddCardGaugeScaled(50);
    } else {
        AddCardGaugeScaled(50);
        PlayCharacterSe(3);
    }
}

void Lisket::UpdateBurst() {
    const int16_t id = actionId;
    const bool air = id >= 414;
    const LisketBurstRow* row = &kLisketBursts[0];
    for (const LisketBurstRow& r : kLisketBursts)
        if (r.action == id) row = &r;
    if (!air && FirstTick()) {
        contactState = 1;
        ClearVelocity();
        ActionVar0() = ActionVar1() = ActionVar3() = 0;
        ButtonStillHeld() = 1;
    }
    UpClearsHeld(kC);
    if (air && sequenceIndex < 2) {
        ApplyGravity();
        if (HasLanded()) {
            SelectSequence(2);
            ClearVelocity();
            y = GetGroundHeight();
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredSequence(1) || (air && EnteredSequence(2))) {
        SetAction(air ? kActionFall : kActionStand);
        return;
    }
    if (FreshFrameOf(0, 3) && ButtonStillHeld()) {
        Effect(62, row->hx, row->hy);
        NextSequence();
        return;
    }
    if (FreshFrameOf(0, 4)) Burst4(row->mx, row->my, row->lo0, row->hi0, false, air);
    if (FreshFrameOf(1, 2)) Burst4(row->mx, row->my, row->lo1, row->hi1, true, air);
}

void Lisket::Update412() {
    if (AdvanceFrame()) {
        SetAction(kActionCrouch);
        return;
    }
    if (!FreshFrameOf(0, 3)) return;
    PlayCharacterSe(7);
    contactState = 1;
    SpawnAbs(802, x, y, facing, {});
    ConsumeSpirit(kOrbSpirit, 60);
    AddCardGaugeScaled(50);
}

void Lisket::Update418() {
    const int16_t s = sequenceIndex;
    if ((s >= 1 && s <= 4) || (s == 0 && frameIndex > 0)) {
        ApplyGravity();
        if (HasLanded()) {
            y = GetGroundHeight();
            ClearVelocity();
            SelectSequence(5);
            return;
        }
    }
    if (s == 1 && contactState != 0) {
        ClearVelocity();
        SelectSequence(4);
        return;
    }
    if (s == 0 && frameIndex == 0) SlowTo0(0.5f);
    if (s == 1 && actionTicks > 23) {
        NextSequence();
        return;
    }
    if (s == 4) speedX = std::min(speedX + 0.2f, 0.0f);
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredSequence(5)) SelectSequence(3);
    if (FreshFrameOf(0, 1)) {
        speedX = 12.0f;
        speedY = 6.0f;
        gravity = 0.35f;
        Spawn(848, 0.0f, 0.0f, {0.0f, 12.0f, 9.0f});
    }
    if (sequenceIndex == 0 && frameIndex >= 1 && frameIndex <= 3) fadeAlpha = 0;
    if (FreshFrameOf(0, 8)) PlaySystemSe(29);
    if (FreshFrameOf(4, 3)) {
        gravity = 0.5f;
        speedX = -10.0f;
        speedY = 7.0f;
    }
}

}  // namespace dorna
