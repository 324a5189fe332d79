// Grobb's movement actions 0..226, its own knock-back, knock-down, phase
// break, bounce and lying-down reactions, and the notation the other action
// files share.
#include <algorithm>
#include <cmath>

#include "common/battle/BattleCamera.h"
#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/grobb/Grobb.h"

namespace {

constexpr CharacterEx::HighJumpNumbers kHighJump = {{0.0f, 18.5f, 0.55f},  {10.0f, 13.5f, 0.5f},
                                                    {-10.0f, 13.5f, 0.5f}, {2.0f, 18.5f, 0.55f},
                                                    {10.0f, 13.5f, 0.5f},  -20.0f};

}  // namespace

// ---- Shared notation ---------------------------------------------------------

float Grobb::Coin(float base) { return base + (RandomInt(100) >= 50 ? 1.0f : 0.0f); }

void Grobb::DebrisRing() {
    for (int32_t i = 0; i < 15; ++i) {
        const float a = 24.0f * i + RandomFloat(10);
        const float speed = 10.0f + 0.1f * RandomFloat(20);
        const float s = SinDeg(-a);
        SpawnAt(971, x + facing * CosDeg(-a) * 100.0f, y + s * 20.0f, {a, speed, 0.0f},
                s > 0.0f ? int8_t{-1} : int8_t{1});
    }
}

void Grobb::HeavyLanding(float shake, bool keepSpeeds) {
    PlayCharacterSe(0);
    if (keepSpeeds) {
        floatWork1 = speedX;
        flightAngle = speedY;
    }
    ClearVelocity();
    y = GetGroundHeight();
    ShakeCamera(shake);
    DebrisRing();
}

void Grobb::TurnAngle(int32_t targetAngle, float step) {
    flightAngle = WrapDegrees(flightAngle);
    TurnFlight(targetAngle, step);
}

void Grobb::FlyAlongAngle() {
    speedX = CosDeg(flightAngle) * floatWork1;
    speedY = SinDeg(flightAngle) * floatWork1;
    if (y > 680.0f && speedY > 0.0f) speedY = 0.0f;
}

int16_t Grobb::AimAtOpponent(int32_t limit) const {
    if (!target) return 0;
    const int32_t a = TruncToInt32(-Atan2Deg(target->y - y, facing * (target->x - x)));
    return static_cast<int16_t>(a < -limit ? -limit : a > limit ? limit : a);
}

// ---- Starts ----------------------------------------------------------------------

bool Grobb::StartMovement() {
    switch (actionId) {
        case 4: speedX = 4.0f; return true;
        case 5: speedX = -4.0f; return true;
        case 217: ResetParameters(); [[fallthrough]];
        case 214:
            actionWork4 = 0;
            speedX = speedY = 0.0f;
            gravity = 0.6f;
            centreX = 0.0f;
            centreY = 95.0f;
            floatWork1 = 9.0f;
            floatWork5 = 0.0f;
            return true;
        default: return false;
    }
}

bool Grobb::StartReaction() {
    const int16_t id = actionId;
    if (id >= 50 && id <= 67) {
        knockBackX = knockBackY = 0.0f;
        actionWork1 = actionWork2 = 0;
        rotationZ = 0.0f;
        groundAwareMovement = snapToGround = 1;
        Launch(-6.0f, 6.0f, 0.2f);
        return true;
    }
    if ((id >= 70 && id <= 79) || id == 88 || id == 89) {
        groundAwareMovement = snapToGround = 1;
        speedX = -knockBackX;
        speedY = knockBackY * 0.5f;
        gravity = 0.2f;
        actionWork1 = speedX > 0.0f ? 1 : speedX < 0.0f ? -1 : 0;
        rotationZ = 0.0f;
        return true;
    }
    return false;
}

// ---- Dispatch ----------------------------------------------------------------------

bool Grobb::UpdateMovement() {
    static constexpr ActionRow<Grobb> kRows[] = {
        {0, 3, &Grobb::UpdateStance},
        {4, 5, &Grobb::UpdateWalk},
        {6, 8, &Grobb::UpdateJump},
        {199, 199, &Grobb::UpdateGetUpEnd},
        {200, 200, &Grobb::UpdateGroundDash},
        {223, 223, &Grobb::UpdateGroundDash},
        {201, 201, &Grobb::UpdateBackStep},
        {224, 224, &Grobb::UpdateBackStep},
        {202, 202, &Grobb::UpdateAirDashForward},
        {226, 226, &Grobb::UpdateAirDashForward},
        {203, 203, &Grobb::UpdateAirDashBack},
        {225, 225, &Grobb::UpdateAirDashBack},
        {204, 204, &Grobb::UpdateDashStop},
        {208, 212, &Grobb::UpdateHighJump},
        {220, 222, &Grobb::UpdateHighJump},
        {214, 214, &Grobb::UpdateFlight},
        {215, 215, &Grobb::UpdateFlightStop},
        {217, 217, &Grobb::UpdateHomingFlight},
    };
    if (actionId == 9) {
        FallStep();
        return true;
    }
    if (actionId == kActionLand) {
        StartFallIfUnsupported();
        ClearVelocity();
        AdvanceInto(kActionStand);
        return true;
    }
    return RunActionRow(*this, kRows);
}

void Grobb::UpdateStance() { StanceStep(SlideEnd::OnReachingZero, false); }

void Grobb::UpdateWalk() { WalkStep(4.0f, 4.0f, false); }

void Grobb::UpdateJump() {
    const int16_t id = actionId;
    if (sequenceIndex == 0) {
        StartFallIfUnsupported();
        if (!keepMomentum) ClearVelocity();
    } else {
        ApplyGravity();
        if (LandOnceLanded()) return;
    }
    AdvanceFrame();
    if (!EnteredSequence(1)) return;
    if (id == kActionJump) {
        // The prepared jump (the card-driven control's hop).
        speedX = scriptJumpSpeedX;
        speedY = scriptJumpSpeedY;
        gravity = scriptJumpGravity;
        return;
    }
    SetHorizontalSpeedScaled(id == kActionJumpForward ? 4.0f : -4.0f);
    speedY = 12.0f;
    gravity = 0.4f;
    keepMomentum = 0;
}

void Grobb::UpdateGetUpEnd() {
    StartFallIfUnsupported();
    if (health < 1) strikeInvulnerability = throwInvulnerability = 3;
    if (!AdvanceFrame()) return;
    strikeInvulnerability = throwInvulnerability = 3;
    SetAction(kActionStand);
    FaceOpponent();
}

void Grobb::UpdateGroundDash() {
    const bool plain = actionId == 200;
    StartFallIfUnsupported();
    keepMomentum = 1;
    if (speedX > 6.0f) speedX = std::max(speedX - 0.5f, 6.0f);
    AdvanceFrame();
    if (sequenceIndex == 1) {
        DashDust(facing);
        const bool forward = stickX * facing > 0;
        if (plain && stickY < 0) {
            SetAction(forward ? 212 : 211);
            return;
        }
        ++actionWork1;
        if ((!forward && actionWork1 > (plain ? 5 : 15)) || actionWork1 > 60) {
            SetAction(204);
            return;
        }
    }
    if (EnteredSequence(1)) {
        SetHorizontalSpeedScaled(plain ? 15.0f : 7.5f);
        DashBurst(80.0f, 80.0f, facing);
    }
}

void Grobb::UpdateBackStep() {
    const int8_t away = static_cast<int8_t>(-facing);
    if (sequenceIndex == 0 || sequenceIndex == 4) StartFallIfUnsupported();
    if (!IsStandingOnGround()) DashDust(away);
    if (sequenceIndex < 4) {
        FallIntoSequence(4);
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        speedX = 0.0f;
        return;
    }
    if (EnteredSequence(1)) {
        SetHorizontalSpeedScaled(-10.0f);
        speedY = 2.0f;
        gravity = 0.2f;
        DashBurst(0.0f, 80.0f, away);
    }
}

void Grobb::UpdateAirDashForward() {
    ApplyGravity();
    if (LandOnceLanded()) return;
    if (sequenceIndex == 1 || sequenceIndex == 2) DashDust(facing);
    const bool ended = AdvanceFrame();
    if (EnteredSequence(1)) {
        actionWork1 = 0;
        SetHorizontalSpeedScaled(7.5f);
        speedY = 3.5f;
        gravity = 0.45f;
        DashBurst(80.0f, 110.0f, facing);
    }
    if (EnteredFrame(2, 5)) TurnToOpponent();
    if (ended && actionId == 226) SetAction(9);
}

void Grobb::UpdateAirDashBack() {
    const bool guard = actionId == 225;
    const int8_t away = static_cast<int8_t>(-facing);
    ApplyGravity();
    if (LandOnceLanded()) return;
    if (sequenceIndex < (guard ? 3 : 2)) DashDust(away);
    const bool ended = AdvanceFrame();
    if (EnteredFrame(0, 1)) {
        SetHorizontalSpeedScaled(-7.5f);
        speedY = 3.5f;
        gravity = 0.45f;
        DashBurst(0.0f, 120.0f, away);
    }
    if (guard ? EnteredFrame(0, 9) : EnteredFrame(1, 2)) TurnToOpponent();
    if (ended && guard) SetAction(9);
}

void Grobb::UpdateDashStop() { DashStopStep(0.5f, false); }

void Grobb::UpdateHighJump() { HighJumpStep(kHighJump); }

void Grobb::UpdateFlightStop() { FlightStopStep(0.75f, false); }

void Grobb::UpdateFlight() {
    const int16_t s = sequenceIndex;
    if (HasLanded()) {
        y = GetGroundHeight();
        speedY = gravity = 0.0f;
        if (s > 8) {
            SetAction(kActionLand);
            ClearVelocity();
        } else {
            ResetParameters();
            SetAction(215);
        }
        return;
    }
    FlightHeadingFromStick();
    if (AdvanceFrame()) {
        SetAction(9);
        return;
    }
    if (FlightEntryLook(flightAngle > 135.0f || flightAngle <= -135.0f)) return;
    if (FlightEndTurns()) return;
    if (sequenceIndex >= 9) ApplyGravity();
    if (sequenceIndex < 1 || sequenceIndex > 8) return;
    const bool calm = weather == 0;
    TurnAngle(actionWork2, calm ? 6.0f : 5.0f);
    FlyAlongAngle();
    ConsumeSpirit(calm ? 4 : 8, 1);
    const float a = flightAngle;
    const int16_t seq = sequenceIndex;
    if ((seq == 1 || seq == 2) && std::fabs(a) > 60.0f) SelectSequence(3);
    if (seq == 4 || seq == 5) {
        if (a > -45.0f && a <= 45.0f)
            SelectSequence(1);
        else if (a > 135.0f || a <= -135.0f)
            SelectSequence(6);
    }
    if ((seq == 6 || seq == 7) && a > -120.0f && a < 120.0f) SelectSequence(8);
    if (!((buttons[3] == 0 && actionWork4 > 10) || spirit < 1)) return;
    if (OpponentBehind()) {
        facing = static_cast<int8_t>(-facing);
        speedX = -speedX;
    }
    const int16_t now = sequenceIndex;
    const int16_t frame = frameIndex;
    if (now == 1 || now == 2) SelectSequence(9);
    if (now == 3) {
        SelectSequence(9);
        SetFrame(frame);
    }
    if (now == 4 || now == 5) SelectSequence(10);
    if (now == 6 || now == 7) SelectSequence(11);
    if (now == 8) {
        SelectSequence(11);
        SetFrame(frame);
    }
}

void Grobb::UpdateHomingFlight() {
    if (HasLanded()) {
        y = GetGroundHeight();
        speedY = gravity = 0.0f;
        if (sequenceIndex > 4) {
            SetAction(kActionLand);
            ClearVelocity();
        } else {
            ResetParameters();
            SetAction(215);
        }
        return;
    }
    if (AdvanceFrame()) {
        SetAction(9);
        return;
    }
    if (EnteredSequence(1)) PlaySystemSe(31);
    if (EnteredSequenceInto(6, 9)) return;
    if (target)
        actionWork2 = static_cast<int16_t>(
            TruncToInt32(Atan2Deg(target->y + 100.0f - y, facing * (target->x - x))));
    if (sequenceIndex == 5 || sequenceIndex == 6) ApplyGravity();
    if (sequenceIndex < 1 || sequenceIndex > 4) return;
    const bool calm = weather == 0;
    TurnAngle(actionWork2, calm ? 4.0f : 2.0f);
    FlyAlongAngle();
    floatWork1 = std::min(floatWork1 + 0.3f, 9.0f);
    if (calm)
        ConsumeSpirit(4, 1);
    else
        ConsumeSpirit(8, 60);
    ShowFlightHeading(flightAngle);
    if (!((buttons[3] == 0 && actionWork4 > 20) || spirit < 1)) return;
    ResetParameters();
    const bool front = sequenceIndex <= 2;
    if (!OpponentBehind()) {
        SelectSequence(front ? 5 : 6);
    } else {
        facing = static_cast<int8_t>(-facing);
        speedX = -speedX;
        SelectSequence(front ? 6 : 5);
    }
}

// ---- Grobb's own hit reactions ----------------------------------------------------

bool Grobb::UpdateReaction() {
    const int16_t id = actionId;
    if (id >= 50 && id <= 67)
        UpdateKnockBack();
    else if (id >= 70 && id <= 88)
        UpdateKnockDown();
    else if (id == 149)
        UpdatePhaseBreak();
    else if (id == 96)
        UpdateBounce();
    else if (id == 99)
        UpdateLyingDown();
    else
        return false;
    return true;
}

void Grobb::UpdateKnockBack() {
    speedY -= 0.35f;
    speedX = std::min(speedX + 0.1f, -1.0f);
    shadow = 1;
    if (HasLanded()) {
        HeavyLanding(2.0f, false);
        SetAction(kActionLand);
        return;
    }
    if (AdvanceFrame()) SetAction(kActionStand);
}

void Grobb::UpdateKnockDown() {
    speedY -= 0.3f;
    speedX = std::min(speedX + 0.1f, -1.0f);
    shadow = 1;
    if (HasLanded()) {
        HeavyLanding(10.0f, true);
        SetAction(96);
        return;
    }
    if (AdvanceFrame()) SetAction(199);
}

void Grobb::UpdatePhaseBreak() {
    speedY -= speedY <= 0.0f ? gravity * 0.25f : gravity;
    if (HasLanded()) {
        HeavyLanding(10.0f, true);
        SetAction(96);
        rotationZ = 0.0f;
        ShakeCamera(2.0f);
        ResetParameters();
        return;
    }
    AdvanceFrame();
}

void Grobb::UpdateBounce() {
    if (sequenceIndex == 1) {
        speedY -= 0.2f;
        speedX = std::min(speedX + 0.1f, 0.0f);
        if (HasLanded()) {
            y = GetGroundHeight();
            PlayCharacterSe(0);
            ClearVelocity();
            ShakeCamera(2.0f);
            SetAction(99);
            NextSequence();
            return;
        }
    } else {
        StartFallIfUnsupported();
        if (AdvanceInto(kActionStand)) return;
    }
    if (sequenceIndex == 1) {
        AdvanceFrame();
    }
    if (EnteredSequence(1)) {
        speedX = floatWork1 * 0.2f;
        speedY = -flightAngle * 0.2f;
        gravity = 0.2f;
    }
}

void Grobb::UpdateLyingDown() {
    StartFallIfUnsupported();
    if (sequenceIndex == 3) {
        shadow = 0;
        const uint8_t alpha = Alpha();
        SetAlpha(alpha < 4 ? 0 : static_cast<uint8_t>(alpha - 3));
    }
    if (health < 1) strikeInvulnerability = throwInvulnerability = 3;
    AdvanceFrame();
    if (!EnteredSequence(2)) return;
    if (!lost && !holdDown) {
        if (controlMode == 2 && !hand.empty() && hand.front().id >= 248) {
            RestoreHealth();
            scriptHold = 0;
        }
        strikeInvulnerability = throwInvulnerability = 3;
        SetAction(199);
        down = 0;
        ready = 1;
    }
    holdDown = 0;
}
