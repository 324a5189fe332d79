// Ulmeth's movement: stand and crouch, the hopping walk, jumps, dashes, the
// second stance's hops and high jumps, the flight hop and the dive, the guard
// cancels, and the hit reactions it handles itself; and the notation the
// action files share.
#include <algorithm>

#include "battle/ActionTable.h"
#include "engine/MathUtil.h"
#include "fighters/ulmeth/Ulmeth.h"

namespace {

// Decays toward 0 by d; a value that crosses 0 becomes 0.
float Decay(float v, float d) { return v > 0.0f ? std::max(v - d, 0.0f) : std::min(v + d, 0.0f); }

}  // namespace

// ---- Shared notation ----------------------------------------------------------

bool Ulmeth::LandToAction10() {
    ApplyGravity();
    if (!HasLanded()) return false;
    Land();
    return true;
}

void Ulmeth::AirSparks(int8_t f) { DashDust(f); }

void Ulmeth::Burst(float h, int8_t f, bool atBody) { DashBurst(atBody ? 0.0f : 80.0f, h, f); }

void Ulmeth::TakeOff(float vx, float vy, float g) {
    PlayCharacterSe(17);
    SetHorizontalSpeedScaled(vx);
    speedY = vy;
    gravity = g;
    keepMomentum = 0;
}

void Ulmeth::HeldBranch() {
    SpawnEffect(62, AnchorStageX(), AnchorStageY(), facing, 1);
    NextSequence();
}

void Ulmeth::SpiritShot(int32_t delay, int32_t points) {
    contactState = 1;
    ConsumeSpirit(200, static_cast<int16_t>(delay));
    AddCardGaugeScaled(points);
}

void Ulmeth::RedrawCurse() {
    if (CardLevel(111) > 0) curseCondition = 1 + static_cast<int32_t>(RandomInt(4));
}

// ---- Starts -------------------------------------------------------------------

bool Ulmeth::StartMovement() {
    switch (actionId) {
        case 4:
        case 5: speedX = 0.0f; return true;
        case 206:
        case 207:
        case 218:
            ClearVelocity();
            Counter0() = Counter1() = Counter2() = 0;
            return true;
        case 214: return true;
        default: return false;
    }
}

// ---- Updates ------------------------------------------------------------------

bool Ulmeth::UpdateMovement() {
    static constexpr ActionRow<Ulmeth> kRows[] = {
        {0, 3, &Ulmeth::UpdateStandCrouch},
        {4, 4, &Ulmeth::UpdateHopForward},
        {5, 5, &Ulmeth::UpdateHopBack},
        {6, 8, &Ulmeth::UpdateJump},
        {9, 9, &Ulmeth::UpdateFall},
        {10, 10, &Ulmeth::UpdateLanding},
        {197, 199, &Ulmeth::UpdateGetUp},
        {200, 201, &Ulmeth::UpdateDash},
        {202, 203, &Ulmeth::UpdateAirDash},
        {204, 204, &Ulmeth::UpdateDashBrake},
        {206, 207, &Ulmeth::UpdateStanceHop},
        {208, 210, &Ulmeth::UpdateHighJump},
        {214, 214, &Ulmeth::UpdateFlightHop},
        {215, 215, &Ulmeth::UpdateFlightStop},
        {218, 218, &Ulmeth::UpdateDive},
        {220, 220, &Ulmeth::UpdateHighJump},
        {222, 222, &Ulmeth::UpdateHighJump},
        {223, 223, &Ulmeth::UpdateGuardDash},
        {224, 224, &Ulmeth::UpdateGuardBackDash},
        {225, 226, &Ulmeth::UpdateAirGuardCancel},
    };
    return RunActionRow(*this, kRows) || UpdateOwnReaction();
}

void Ulmeth::UpdateStandCrouch() {
    if (actionId != 2) {
        StanceStep(SlideEnd::OnReachingZero, true);
        return;
    }
    if (StartFallIfUnsupported()) return;
    if (stickY <= 0) {
        SetAction(3);
        return;
    }
    AdvanceFrame();
}

void Ulmeth::UpdateHopForward() {
    const int16_t seq = sequenceIndex;
    if (seq == 0) {
        if (StartFallIfUnsupported()) return;
        speedX = Decay(speedX, 0.75f);
        if (stickY < 0) {
            TurnToOpponent();
            const int32_t toward = facing * stickX;
            SetAction(toward > 0 ? 7 : toward < 0 ? 8 : 6);
            return;
        }
    } else if (seq == 1 || seq == 2) {
        speedY -= gravity;
        if (HasLanded()) {
            ClearVelocity();
            y = GetGroundHeight();
            SelectSequence(facing * stickX > 0 && stickY == 0 ? 0 : 3);
            return;
        }
    } else if (seq == 3) {
        speedX = std::max(speedX - 0.35f, 0.0f);
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1)) {
        PlayCharacterSe(15);
        speedY = 8.5f;
        SetHorizontalSpeedScaled(6.0f);
        gravity = 0.5f;
    }
}

void Ulmeth::UpdateHopBack() {
    if (stickY < 0) {
        TurnToOpponent();
        const int32_t toward = facing * stickX;
        SetAction(toward > 0 ? 7 : toward < 0 ? 8 : 6);
        return;
    }
    switch (sequenceIndex) {
        case 0: speedX = Decay(speedX, 0.75f); break;
        case 1: speedX = std::min(speedX + 0.2f, 0.0f); break;
        case 2: speedX = std::min(speedX + 0.75f, 0.0f); break;
        default: break;
    }
    if (AdvanceFrame()) {
        // The hop repeats from its sequence 1, selected here: no entry of
        // the sequence, so no new sound and speed.
        if (facing * stickX < 0 && stickY == 0)
            SelectSequence(1);
        else
            SetAction(kActionStand);
        return;
    }
    if (EnteredSequence(1)) {
        PlayCharacterSe(16);
        SetHorizontalSpeedScaled(-11.0f);
    }
}

void Ulmeth::UpdateJump() {
    static constexpr float kJump[3][3] = {
        {0.0f, 17.0f, 0.7f}, {6.5f, 15.5f, 0.65f}, {-6.5f, 15.5f, 0.65f}};
    if (sequenceIndex == 0) {
        if (StartFallIfUnsupported()) return;
        if (!keepMomentum) ClearVelocity();
    } else if (LandToAction10()) {
        return;
    }
    AdvanceFrame();
    if (EnteredSequence(1)) {
        const float* j = kJump[actionId - 6];
        TakeOff(j[0], j[1], j[2]);
    }
}

void Ulmeth::UpdateFall() {
    if (gravity == 0.0f) gravity = 0.6f;
    if (LandToAction10()) return;
    AdvanceFrame();
}

void Ulmeth::UpdateLanding() {
    if (StartFallIfUnsupported()) return;
    ClearVelocity();
    AdvanceInto(kActionStand);
}

void Ulmeth::UpdateGetUp() {
    const int16_t id = actionId;
    if (id == 199 || (sequenceIndex == 2 && frameIndex >= 10)) {
        if (StartFallIfUnsupported()) return;
    } else {
        y = GetGroundHeight();
    }
    if (AdvanceFrame()) {
        EndGetUp();
        return;
    }
    const auto face = [this] {
        if (!target) return;
        if (x > target->x) facing = -1;
        if (x < target->x) facing = 1;
    };
    if (id == 199) {
        if (EnteredFrame(0, 5)) face();
        return;
    }
    if (EnteredFrame(2, 10)) face();
    if (EnteredSequence(1)) speedX = id == 197 ? 25.0f : -25.0f;
    if (EnteredSequence(2)) speedX = 0.0f;
}

void Ulmeth::UpdateDash() {
    if (StartFallIfUnsupported()) return;
    const float sign = actionId == 200 ? 1.0f : -1.0f;
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        ClearVelocity();
        return;
    }
    if (EnteredSequence(1)) {
        PlayCharacterSe(19);
        const bool held = actionId == 200 ? facing * stickX > 0 : facing * stickX < 0;
        SetHorizontalSpeedScaled(sign * (held ? 13.0f : 9.0f));
        contactState = 1;
    }
    if (EnteredSequence(2)) SetHorizontalSpeedScaled(0.0f);
}

void Ulmeth::UpdateDashBrake() {
    if (StartFallIfUnsupported()) return;
    speedX -= 0.5f;
    if (speedX < 0.0f) {
        speedX = 0.0f;
        keepMomentum = 0;
    }
    if (AdvanceInto(kActionStand)) keepMomentum = 0;
}

void Ulmeth::UpdateAirDash() {
    const bool forward = actionId == 202;
    const int8_t f = forward ? facing : static_cast<int8_t>(-facing);
    speedY -= gravity;
    if (HasLanded()) {
        ClearVelocity();
        y = GetGroundHeight();
        SetAction(10);
        return;
    }
    if (sequenceIndex == 1 || sequenceIndex == 2) AirSparks(f);
    AdvanceFrame();
    if (EnteredSequence(1)) {
        SetHorizontalSpeedScaled(forward ? 10.0f : -10.0f);
        speedY = 3.0f;
        gravity = 0.35f;
        Burst(forward ? 110.0f : 120.0f, f, !forward);
    }
    if (EnteredSequence(2)) TurnToOpponent();
}

void Ulmeth::UpdateStanceHop() {
    const bool forward = actionId == 206;
    const int16_t seq = sequenceIndex;
    if (seq == 0) {
        if (StartFallIfUnsupported()) return;
        speedX = Decay(speedX, 0.75f);
    } else if (seq == 1 || seq == 2) {
        speedY -= gravity;
        if (LandIntoSequence(3)) return;
    } else if (seq == 3) {
        speedX = forward ? std::max(speedX - 0.35f, 0.0f) : std::min(speedX + 0.35f, 0.0f);
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1)) {
        PlayCharacterSe(forward ? 15 : 16);
        speedY = 4.5f;
        SetHorizontalSpeedScaled(forward ? 10.0f : -10.0f);
        gravity = 0.5f;
        y += 80.0f;
    }
}

void Ulmeth::UpdateHighJump() {
    struct Launch {
        int16_t id;
        float vx, vy, g;
    };
    static constexpr Launch kLaunches[] = {{208, 0.0f, 18.5f, 0.55f},
                                           {209, 8.0f, 16.0f, 0.65f},
                                           {210, -10.0f, 16.0f, 0.65f},
                                           {220, 0.0f, 18.5f, 0.55f},
                                           {222, -8.0f, 16.0f, 0.65f}};
    const Launch* l = &kLaunches[0];
    for (const Launch& c : kLaunches)
        if (c.id == actionId) l = &c;
    const int16_t seq = sequenceIndex;
    if (seq == 0 || (actionId == 210 && seq == 4)) {
        if (StartFallIfUnsupported()) return;
    }
    if (HasLanded()) {
        SetAction(10);
        y = GetGroundHeight();
        ClearVelocity();
        return;
    }
    if (IsStandingOnGround() || speedY > 0.0f) grazeTimer = 2;
    if (seq >= 1) speedY = std::max(speedY - gravity, -20.0f);
    if (seq == 1 && speedY < 4.0f) SelectSequence(2);
    const bool ended = AdvanceFrame();
    const bool stanceStart = ended && actionId <= 210;
    if (EnteredSequence(1) || stanceStart) {
        if (stanceStart) SelectSequence(1);
        TakeOff(l->vx, l->vy, l->g);
        if (stanceStart) y += 100.0f;
        SpawnEffect(63, x, y, facing, 1);
    }
}

void Ulmeth::UpdateFlightHop() {
    const auto launch = [this] {
        speedY = 6.0f;
        gravity = 0.3f;
        speedX = std::clamp(speedX + 6.0f * floatWork1, -8.0f, 8.0f);
        ConsumeSpirit(50, weather == 0 ? 30 : 60);
    };
    speedY -= gravity;
    if (HasLanded()) {
        y = GetGroundHeight();
        gravity = speedY = 0.0f;
        if (sequenceIndex == 0) {
            SetAction(215);
        } else {
            SetAction(10);
            ClearVelocity();
        }
        return;
    }
    if (AdvanceFrame()) {
        TurnToOpponent();
        SetAction(9);
        return;
    }
    if (EnteredSequence(1)) launch();
    const bool dash = buttons[3] != 0;
    const bool paid = spirit >= (weather == 0 ? 30 : 60);
    if (dash && paid && ((sequenceIndex == 1 && frameIndex >= 5) || sequenceIndex == 2)) {
        SelectSequence(1);
        launch();
        return;
    }
    if (EnteredSequence(2)) {
        gravity = 0.5f;
        TurnToOpponent();
    }
    if (sequenceIndex == 1 && frameTimer == 0) PlaySystemSe(27);
}

void Ulmeth::UpdateFlightStop() {
    if (StartFallIfUnsupported()) return;
    speedX = Decay(speedX, 0.75f);
    AdvanceInto(kActionStand);
}

void Ulmeth::UpdateDive() {
    if (sequenceIndex <= 1) {
        speedY -= gravity;
        if (HasLanded()) {
            contactState = 1;
            SelectSequence(2);
            PlayCharacterSe(8);
            ShakeCamera(8.0f);
            y = GetGroundHeight();
            ClearVelocity();
            for (int i = 0; i < 10; ++i) {
                const float a = 36.0f * static_cast<float>(i) + RandomFloat(20);
                const float s = 15.0f + RandomFloat(5);
                Spawn(820, x, y, SinDeg(a) < 0.0f ? 1 : -1, {a, s, 4.0f});
            }
            return;
        }
    } else if (StartFallIfUnsupported()) {
        return;
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1)) {
        ConsumeSpirit(200, 60);
        Launch(0.0f, -25.0f, 0.5f);
    }
    if (EnteredSequence(3)) {
        SetActionSequence(200, 1);
        PlayCharacterSe(19);
        SetHorizontalSpeedScaled(facing * stickX > 0 ? 13.0f : 9.0f);
        contactState = 1;
    }
}

void Ulmeth::UpdateGuardDash() {
    if (StartFallIfUnsupported()) return;
    keepMomentum = 1;
    AdvanceFrame();
    if (EnteredSequence(1) && Counter0() == 0) {
        SetHorizontalSpeedScaled(6.0f);
        Burst(80.0f, facing, false);
    }
    if (sequenceIndex != 1) return;
    AirSparks(facing);
    ++Counter0();
    if (Counter0() > (facing * stickX > 0 ? 45 : 15)) SetAction(204);
}

void Ulmeth::UpdateGuardBackDash() {
    const int16_t seq = sequenceIndex;
    if (seq == 0 || seq == 3) {
        if (StartFallIfUnsupported()) return;
    }
    if (seq == 3) speedX = std::min(speedX + 2.0f, 0.0f);
    if (!IsOnGround()) AirSparks(static_cast<int8_t>(-facing));
    if (seq < 3) {
        speedY -= gravity;
        if (LandRunningIntoSequence(3)) return;
    }
    if (AdvanceInto(kActionStand)) {
        speedX = gravity = 0.0f;
        return;
    }
    if (EnteredSequence(1)) SetHorizontalSpeedScaled(-14.0f);
    if (EnteredSequence(2)) SetHorizontalSpeedScaled(0.0f);
}

void Ulmeth::UpdateAirGuardCancel() {
    const bool back = actionId == 225;
    const int8_t f = back ? static_cast<int8_t>(-facing) : facing;
    if (!back || sequenceIndex >= 1) speedY -= gravity;
    if (HasLanded()) {
        ClearVelocity();
        y = GetGroundHeight();
        SetAction(10);
        return;
    }
    if ((back && sequenceIndex >= 2) || (!back && sequenceIndex == 1)) AirSparks(f);
    if (AdvanceInto(9)) return;
    if (EnteredSequence(1)) {
        SetHorizontalSpeedScaled(back ? -9.0f : 9.0f);
        if (!back) Counter0() = 0;
        speedY = 3.0f;
        gravity = 0.35f;
        Burst(back ? 120.0f : 110.0f, f, back);
    }
    if (!back && EnteredSequence(2)) TurnToOpponent();
}

// ---- Hit reactions --------------------------------------------------------------

bool Ulmeth::UpdateOwnReaction() {
    const int16_t id = actionId;
    const bool redraws = (id >= 71 && id <= 75) || id == 77 || id == 88;
    if (redraws) {
        // The common rule runs; a switch to the next reaction (a landing or
        // the stage edge) draws the curse's condition anew first.
        const int16_t before = id;
        const int32_t condition = curseCondition;
        HandleCommonAction();
        if (actionId != before && CardLevel(111) > 0) {
            curseCondition = condition;
            RedrawCurse();
        }
        return true;
    }
    if (id != 99) return false;
    // The common knock-down runs; on entering its sequence 2 a card-driven
    // Ulmeth with three or one card left takes its own way instead, undoing
    // what the common rule did there.
    const uint8_t shadowBefore = shadow, downBefore = down, readyBefore = ready;
    const uint8_t holdBefore = holdDown, scriptHoldBefore = scriptHold;
    const int16_t healthBefore = health;
    const bool fading = sequenceIndex == 3;
    HandleCommonAction();
    if (fading) shadow = shadowBefore;
    const bool entered2 = actionId == 199 || (actionId == 99 && EnteredSequence(2));
    if (!entered2 || controlMode != 2 || (handCount != 3 && handCount != 1)) return true;
    down = downBefore;
    ready = readyBefore;
    holdDown = holdBefore;
    scriptHold = scriptHoldBefore;
    health = healthBefore;
    if (handCount == 3) {
        SetAction(199);
        down = 0;
        ready = 1;
        Spawn(948, x, y, 1, {0.0f, 0.0f, 0.0f});
        ShakeCamera(15.0f);
        PlayCharacterSe(110);
    } else {
        SetAction(772);
    }
    return true;
}
