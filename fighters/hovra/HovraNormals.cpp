// Hovra's normal attacks: button 1 strikes on the ground and in the air
// (300..330), the button 2 shots 800 and button 3 shells 801 (400..418),
// and the charged shot 500 of the first skill.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/hovra/Hovra.h"

namespace {

// The button 2 and button 3 shots: the action, the sequence and frame it
// fires on, where, and the shot's parameters (an aimed shot's angle comes
// from the aim in [aimLow, aimHigh]).
struct Shot {
    int16_t action, sequence, frame;
    int16_t object;
    float dx, dy;
    float p0, p1, p2;
    bool aimed;
    float aimLow, aimHigh;
    bool paid;
};
// clang-format off
constexpr Shot kShots[] = {
    {400, 0, 6, 800, 85.0f, 100.0f, 15.0f, 10.0f, 0.0f, false, 0.0f, 0.0f, true},
    {400, 1, 3, 800, 85.0f, 100.0f, 15.0f, 10.0f, 0.0f, false, 0.0f, 0.0f, true},
    {400, 1, 8, 800, 85.0f, 100.0f, 15.0f, 10.0f, 0.0f, false, 0.0f, 0.0f, false},
    {400, 1, 13, 800, 85.0f, 100.0f, 15.0f, 10.0f, 0.0f, false, 0.0f, 0.0f, false},
    {401, 0, 6, 800, 85.0f, 100.0f, 0.0f, 30.0f, 3.0f, true, -20.0f, 20.0f, true},
    {404, 0, 6, 800, 50.0f, 100.0f, 15.0f, 10.0f, 0.0f, false, 0.0f, 0.0f, true},
    {404, 1, 3, 800, 50.0f, 100.0f, 15.0f, 10.0f, 0.0f, false, 0.0f, 0.0f, true},
    {404, 1, 8, 800, 50.0f, 100.0f, 15.0f, 10.0f, 0.0f, false, 0.0f, 0.0f, false},
    {404, 1, 13, 800, 50.0f, 100.0f, 15.0f, 10.0f, 0.0f, false, 0.0f, 0.0f, false},
    {405, 0, 6, 800, 50.0f, 100.0f, 0.0f, 30.0f, 3.0f, true, -20.0f, 20.0f, true},
    {406, 0, 6, 800, 50.0f, 100.0f, 0.0f, 30.0f, 3.0f, true, 20.0f, 60.0f, true},
    {410, 0, 6, 801, 85.0f, 100.0f, 10.0f, 8.0f, 0.0f, false, 0.0f, 0.0f, true},
    {411, 0, 6, 801, 85.0f, 100.0f, 30.0f, 8.0f, 0.0f, false, 0.0f, 0.0f, true},
    {412, 0, 3, 801, 18.0f, 88.0f, 10.0f, 17.5f, 0.0f, false, 0.0f, 0.0f, true},
    {414, 0, 6, 801, 50.0f, 100.0f, 10.0f, 8.0f, 0.0f, false, 0.0f, 0.0f, true},
    {415, 0, 6, 801, 50.0f, 100.0f, 30.0f, 8.0f, 0.0f, false, 0.0f, 0.0f, true},
};
// clang-format on

}  // namespace

bool Hovra::StartNormal() {
    const auto keepOrClear = [this] {
        if (!keepMomentum) ClearVelocity();
    };
    const auto fresh = [this] {
        contactState = 0;
        ArmHits(1);
    };
    if (IsStandardGroundShot(actionId)) {
        // 400 and the button 3 shots take their one hit from the shot.
        contactState = 0;
        if (actionId == 402) ArmHits(1);
        ClearVelocity();
        actionWork1 = actionWork2 = actionWork3 = actionWork4 = 0;
        ButtonHeld() = 1;
        return true;
    }
    // 416 is not Hovra's.
    if (IsAirShot(actionId) && actionId != 416) {
        StartHangingShot();
        actionWork1 = actionWork2 = actionWork3 = 0;
        return true;
    }
    switch (actionId) {
        case 300:
        case 301:
        case 330:
        case 303:
            ButtonHeld() = 1;
            keepOrClear();
            fresh();
            return true;
        case 302:
        case 304:
            StopDroppingMomentum();
            fresh();
            ButtonHeld() = 1;
            return true;
        case 321:
        case 322:
            keepOrClear();
            fresh();
            return true;
        case 305:
            speedY = 0.0f;
            keepMomentum = 0;
            speedX = 9.0f;
            contactState = 0;
            ArmHits(2);
            return true;
        case 306:
            actionWork1 = 0;
            fresh();
            return true;
        case 307:
            fresh();
            gravity = 0.0f;
            ButtonHeld() = 1;
            ScaleVelocity(0.2f);
            return true;
        case 308:
            fresh();
            ButtonHeld() = 1;
            return true;
        case 309:
            ArmHits(1);
            speedX = std::clamp(speedX, -8.0f, 8.0f);
            contactState = 0;
            ButtonHeld() = 1;
            return true;
        case 320:
            keepMomentum = 0;
            fresh();
            return true;
        case 408:
            speedX = 10.0f;
            keepMomentum = 0;
            actionWork1 = 0;
            contactState = 0;
            speedY = 0.0f;
            ArmHits(3);
            return true;
        case 418:
            speedX = 17.5f;
            keepOrClear();
            fresh();
            return true;
        case 500:
        case 501:
            ButtonHeld() = 1;
            bonusIndex = 0;
            StartInPlace();
            armourFactor = 0.0f;
            keepMomentum = 0;
            actionWork1 = actionWork2 = 0;
            damageTally = 0;
            ArmHits(1);
            return true;
        default: return false;
    }
}

bool Hovra::UpdateNormal() {
    static constexpr ActionRow<Hovra> kRows[] = {
        {300, 305, &Hovra::UpdateGroundA}, {330, 330, &Hovra::UpdateGroundA},
        {320, 322, &Hovra::UpdateChainA},  {306, 309, &Hovra::UpdateAirA},
        {400, 401, &Hovra::UpdateGroundB}, {402, 402, &Hovra::UpdateGroundBurst},
        {404, 406, &Hovra::UpdateAirB},    {408, 408, &Hovra::UpdateDashB},
        {410, 412, &Hovra::UpdateGroundC}, {414, 415, &Hovra::UpdateAirC},
        {418, 418, &Hovra::UpdateDashC},   {500, 500, &Hovra::UpdateChargeShot},
    };
    return RunActionRow(*this, kRows);
}

// ---- Shared notation ----

bool Hovra::HeldBranch(int16_t s, int16_t f, float dx, float dy) {
    if (!EnteredFrame(s, f) || ButtonHeld() == 0) return false;
    NextSequence();
    Effect(62, dx, dy, facing);
    return true;
}

bool Hovra::AdvanceEnd(int32_t end, int32_t natural) {
    if (AdvanceInto(end)) return true;
    if (natural < 0 || !EnteredSequence(1)) return false;
    SetAction(natural);
    return true;
}

void Hovra::SlowAndSettle(float d) {
    speedX -= d;
    if (speedX < 0.0f) {
        speedX = 0.0f;
        keepMomentum = 0;
    }
}

void Hovra::CoastBy(float d) {
    if (keepMomentum) MomentumBrake(d);
}

float Hovra::AimBetween(float lo, float hi) {
    const float dy = target ? target->y - y : 0.0f;
    const float dx = target ? (target->x - x) * facing : 0.0f;
    floatWork3 = std::clamp(-Atan2Deg(dy, dx), lo, hi);
    return floatWork3;
}

void Hovra::ShotCost(int16_t delay, int32_t gauge) {
    ConsumeSpirit(200, delay);
    AddCardGaugeScaled(gauge);
}

// Fires the table's shots of this action entering this frame.
void Hovra::FireShots() {
    for (const Shot& s : kShots) {
        if (s.action != actionId || !EnteredFrame(s.sequence, s.frame)) continue;
        const bool shell = s.object == 801;
        if (s.paid) ShotCost(shell ? 60 : 45, shell ? 50 : 30);
        const float p0 = s.aimed ? AimBetween(s.aimLow, s.aimHigh) : s.p0;
        Spawn(s.object, s.dx, s.dy, 1, {p0, s.p1, s.p2});
        Disarm();
        PlayCharacterSe(s.aimed ? 3 : 2);
    }
}

bool Hovra::AirLanded() {
    speedY -= gravity;
    if (!HasLanded()) return false;
    SetAction(kActionLand);
    y = GetGroundHeight();
    speedY = 0.0f;
    gravity = 0.0f;
    return true;
}

// ---- Button 1 ----

void Hovra::UpdateGroundA() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    if (id == 301 || id == 302 || id == 303 || id == 304) ReleaseRule(0);
    switch (id) {
        case 300:
        case 301:
        case 330: SlowAndSettle(0.5f); break;
        case 303:
        case 304: CoastBy(0.6f); break;
        case 305:
            if (frameIndex > 16) SlowBy(0.6f);
            break;
        default: break;
    }
    const bool holds = id == 301 || id == 302 || id == 303 || id == 304;
    if (AdvanceEnd(id == 303 || id == 304 ? 2 : 0, holds ? (id >= 303 ? 2 : 0) : -1)) return;
    switch (id) {
        case 300:
        case 330:
            if (EnteredFrame(3)) speedX = 4.0f;
            SwingAt(4, 28);
            return;
        case 301:
            if (HeldBranch(0, 3, -43.0f, 150.0f)) return;
            if (sequenceIndex == 0) SwingAt(6, 29);
            if (EnteredFrame(1, 2)) speedX = 10.0f;
            if (sequenceIndex == 1) SwingAt(4, 29);
            return;
        case 302:
            if (HeldBranch(0, 3, -16.0f, 135.0f)) return;
            if (EnteredFrame(0, 6)) {
                PlayCharacterSe(0);
                Spawn(848, 0.0f, 0.0f, 1, {0.0f, 0.0f, 0.0f});
            }
            if (EnteredFrame(1, 4)) {
                PlayCharacterSe(0);
                Spawn(848, 0.0f, 0.0f, 1, {0.0f, 0.0f, 3.0f});
            }
            return;
        case 303:
            if (EnteredFrame(0, 3)) {
                PlaySystemSe(28);
                speedX = 8.0f;
                keepMomentum = 0;
            }
            if (sequenceIndex == 0 && frameIndex >= 3) SlowBy(0.8f);
            return;
        case 304:
            if (sequenceIndex == 0 && frameIndex >= 6) SlowBy(0.5f);
            if (HeldBranch(0, 4, 34.0f, 40.0f)) return;
            if (EnteredFrame(0, 4)) {
                speedX = 15.0f;
                keepMomentum = 0;
                PlaySystemSe(29);
            }
            if (sequenceIndex == 1 && frameIndex >= 3) SlowBy(0.5f);
            if (EnteredFrame(1, 1)) {
                speedX = 22.5f;
                keepMomentum = 0;
                PlaySystemSe(29);
            }
            return;
        case 305:
            if (EnteredFrame(5)) PlaySystemSe(28);
            if (EnteredFrame(16)) {
                PlaySystemSe(29);
                contactState = 0;
            }
            return;
        default: return;
    }
}

void Hovra::UpdateChainA() {
    const int16_t id = actionId;
    if (id != 322 || sequenceIndex == 0 || sequenceIndex == 3) StartFallIfUnsupported();
    if (id == 320 && frameIndex >= 5) SlowBy(2.0f);
    if (id == 321 && frameIndex > 3) SlowBy(0.5f);
    if (id == 322) {
        if (sequenceIndex < 3) {
            speedY -= gravity;
            LandRunningIntoSequence(3);
        }
        if (sequenceIndex == 3) SlowAndSettle(0.8f);
    }
    if (AdvanceInto(0)) return;
    switch (id) {
        case 320:
            if (EnteredFrame(3)) speedX = 12.5f;
            SwingAt(5, 29);
            return;
        case 321:
            if (EnteredFrame(3)) {
                keepMomentum = 0;
                speedX = 16.5f;
            }
            if (EnteredFrame(6)) {
                speedX = 0.0f;
                PlaySystemSe(29);
            }
            return;
        default:
            if (EnteredSequence(1)) {
                PlaySystemSe(29);
                Launch(15.0f, 6.0f, 0.9f);
            }
            return;
    }
}

void Hovra::UpdateAirA() {
    const int16_t id = actionId;
    if (id == 307 && frameIndex >= 3) speedX = std::min(speedX + 0.2f, -2.0f);
    if (AirLanded()) return;
    if (AdvanceEnd(9, id == 308 ? 9 : -1)) return;
    switch (id) {
        case 306:
            if (EnteredFrame(5)) PlaySystemSe(28);
            return;
        case 307:
            if (EnteredFrame(0, 3)) {
                PlayCharacterSe(1);
                ShakeCamera(5.0f);
                Spawn(848, 154.0f, 62.0f, 1, {0.0f, 0.0f, 1.0f});
                Spawn(848, 154.0f, 62.0f, 1, {10.0f, 0.0f, 2.0f});
                Launch(-12.5f, 6.0f, 0.5f);
            }
            return;
        case 308:
            if (EnteredFrame(6)) {
                Launch(-4.0f, 7.0f, 0.5f);
                PlaySystemSe(29);
            }
            return;
        default:
            if (EnteredFrame(0, 5)) {
                if (speedY < 0.0f) speedY = 0.0f;
                gravity = -0.2f;
            }
            for (int16_t f : {5, 7, 9, 11}) {
                if (!EnteredFrame(0, f)) continue;
                PlaySystemSe(27);
                contactState = 0;
                ArmHits(1);
            }
            if (EnteredFrame(13)) gravity = 0.5f;
            return;
    }
}

// ---- Button 2 ----

void Hovra::UpdateGroundB() {
    StartFallIfUnsupported();
    if (actionId == 400) ReleaseRule(1);
    if (AdvanceEnd(0, 0)) return;
    if (actionId == 400 && HeldBranch(0, 4, -40.0f, 70.0f)) return;
    FireShots();
}

void Hovra::UpdateGroundBurst() {
    StartFallIfUnsupported();
    ReleaseRule(1);
    CoastBy(0.6f);
    if (AdvanceEnd(2, 2)) return;
    if (HeldBranch(0, 2, 28.0f, 57.0f)) return;
    const auto burst = [this](float shake) {
        ShotCost(45, 30);
        PlayCharacterSe(1);
        SpawnEffect(58, x + 198.0f * facing, 0.0f, facing, -1);
        ShakeCamera(shake);
    };
    if (EnteredFrame(0, 3)) {
        PlaySystemSe(29);
        keepMomentum = 0;
    }
    if (EnteredFrame(0, 4)) burst(4.0f);
    if (EnteredFrame(1, 1)) speedX = 10.0f;
    if (EnteredFrame(1, 2)) {
        PlaySystemSe(29);
        keepMomentum = 0;
    }
    if (EnteredFrame(1, 3)) {
        speedX = 0.0f;
        burst(7.0f);
        Spawn(800, 210.0f, 0.0f, 1, {0.0f, 0.0f, 7.0f});
        Fan(811, 40.0f, 6, 60.0f, 30.0f, 8, 1.0f);
    }
    if (sequenceIndex == 1) SlowBy(0.7f);
}

Hovra::Fanned Hovra::Fan(int16_t object, float dx, int32_t count, float step, float speed,
                         int32_t speedRange, float kind) {
    Fanned last{};
    for (int32_t i = 0; i < count; ++i) {
        last.angle = static_cast<float>(i) * step - 20.0f + RandomFloat(40);
        last.speed =
            speedRange > 0 ? speed + RandomFloat(static_cast<uint32_t>(speedRange)) : speed;
        // The layer is left in actionWork1, as the fan's rule keeps it.
        actionWork1 = last.angle < 0.0f || last.angle > 180.0f ? -1 : 1;
        Spawn(object, dx, 0.0f, static_cast<int8_t>(actionWork1), {last.angle, last.speed, kind});
    }
    return last;
}

void Hovra::UpdateAirB() {
    if (sequenceIndex == 2) StartFallIfUnsupported();
    if (actionId == 404 && sequenceIndex <= 1) ReleaseRule(1);
    speedY -= gravity;
    if (sequenceIndex < 2 && HasLanded()) {
        SelectSequence(2);
        airActionCount = 0;
        SettleOnGround();
        return;
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1) || EnteredSequence(2)) {
        SetAction(9);
        return;
    }
    if (actionId == 404 && HeldBranch(0, 4, -35.0f, 80.0f)) return;
    FireShots();
    if (EnteredFrame(0, 9)) gravity = 0.5f;
    if (actionId == 404 && EnteredFrame(1, 16)) gravity = 0.5f;
}

void Hovra::UpdateDashB() {
    StartFallIfUnsupported();
    if (frameIndex < 9)
        speedX = std::max(speedX - 0.5f, 10.0f);
    else
        speedX -= 0.7f;
    if (speedX < 0.0f) speedX = 0.0f;
    if (AdvanceInto(0)) return;
    if (EnteredFrame(4)) speedX = 15.0f;
    if (EnteredFrame(6)) PlaySystemSe(29);
    if (EnteredFrame(7) || EnteredFrame(8) || EnteredFrame(9)) contactState = 0;
}

// ---- Button 3 ----

void Hovra::UpdateGroundC() {
    StartFallIfUnsupported();
    const int32_t end = actionId == 412 ? 2 : 0;
    if (AdvanceEnd(end, end)) return;
    FireShots();
}

void Hovra::UpdateAirC() {
    // The air shells move, land and end as the aimed air shots do.
    UpdateAirB();
}

void Hovra::UpdateDashC() {
    if (sequenceIndex == 0 || sequenceIndex == 5) StartFallIfUnsupported();
    if (sequenceIndex == 2 && actionTicks % 15 == 0) PlaySystemSe(28);
    if (sequenceIndex < 5) {
        speedY -= gravity;
        const bool connected = contactState != 0 && contactState != 3;
        if ((sequenceIndex == 1 || sequenceIndex == 2) && connected) {
            SelectSequence(3);
            Launch(-3.0f, 13.0f, 0.75f);
            contactState = 1;
            return;
        }
        if (LandRunningIntoSequence(5)) return;
    }
    if (sequenceIndex == 5) BrakeToZero(1.0f);
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1)) {
        Launch(12.0f, 9.0f, 0.5f);
    }
}

// ---- The charged shot 500 ----

int32_t Hovra::SkillLevel(int32_t k) const { return k >= 0 && k < 32 ? bonusTable[k] : 0; }

void Hovra::UpdateChargeShot() {
    StartFallIfUnsupported();
    bonusIndex = 0;
    ReleaseRule(1);
    if (AdvanceInto(0)) return;
    if (EnteredSequence(3) || EnteredSequence(4)) {
        SetAction(0);
        return;
    }
    const int32_t level = SkillLevel(0);
    if (sequenceIndex == 1) {
        if (actionWork1 >= 14 && (ButtonHeld() == 0 || actionWork1 >= 120)) {
            if (level <= 1)
                NextSequence();
            else
                SelectSequence(level <= 3 ? 3 : 4);
            return;
        }
        if (actionWork1 == 30) {
            Effect(62, -5.0f, 90.0f, facing);
            actionWork2 = 1;
        }
        ++actionWork1;
    }
    if (sequenceIndex >= 2 && EnteredFrame(2)) FireChargedShot(level);
}

void Hovra::FireChargedShot(int32_t level) {
    const bool charged = actionWork2 == 1;
    if (charged)
        Spawn(810, 140.0f, 70.0f, 1, {0.0f, 25.0f, 0.0f, 120.0f});
    else
        Spawn(810, 140.0f, 70.0f, 1, {0.0f, 8.0f, 0.0f, 5.0f * static_cast<float>(level) + 15.0f});
    Effect(128, 200.0f, 0.0f, facing, -1);
    ShotCost(120, 50);
    PlayCharacterSe(10);
    ShakeCamera(charged ? 12.0f : 8.0f);
}
