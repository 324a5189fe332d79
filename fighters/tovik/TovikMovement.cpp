// Tovik's movement: stand, crouch, walk, jumps, falls, get-ups, dashes, high
// jumps, flight and the guard-cancel moves, with the notation the other
// action files share.
#include <algorithm>
#include <cmath>

#include "common/battle/JumpSteps.h"
#include "engine/MathUtil.h"
#include "fighters/tovik/Tovik.h"

namespace {

constexpr uint32_t kWhoosh = 31;

struct HighJump {
    int16_t id;
    float vx, vy, g;
};
constexpr HighJump kHighJumps[] = {
    {208, 0.0f, 22.5f, 0.85f},  {220, 0.0f, 22.5f, 0.85f},   {209, 10.0f, 18.0f, 0.85f},
    {221, 10.0f, 18.0f, 0.85f}, {210, -10.0f, 18.0f, 0.85f}, {222, -10.0f, 18.0f, 0.85f},
    {211, 3.0f, 22.5f, 0.85f},  {212, 10.0f, 16.0f, 0.7f},
};

}  // namespace

// ---- Shared notation ----------------------------------------------------------

void Tovik::Spawn(int16_t id, float dx, float dy, std::initializer_list<float> values,
                  int8_t layer) {
    SpawnAt(id, x + facing * dx, y + dy, facing, layer, values);
}

void Tovik::SpawnAt(int16_t id, float sx, float sy, int8_t f, int8_t layer,
                    std::initializer_list<float> values) {
    SpawnObjectWith(id, sx, sy, f, layer, values, 4);
}

float Tovik::AnchorX() const {
    return attackFrame ? static_cast<float>(attackFrame->anchorPoints[0].x) : 0.0f;
}

float Tovik::AnchorY() const {
    return attackFrame ? static_cast<float>(attackFrame->anchorPoints[0].y) : 0.0f;
}

void Tovik::Burst(float dx1, float dy1, float dx2, float dy2, int8_t burstFacing) {
    SpawnEffect(125, x + facing * dx1, y + dy1, burstFacing, 1);
    SpawnEffect(126, x + facing * dx2, y + dy2, burstFacing, 1);
    PlaySystemSe(kWhoosh);
}

// ---- Starts -------------------------------------------------------------------

bool Tovik::StartMovement() {
    switch (actionId) {
        case 4: speedX = 6.0f; return true;
        case 5: speedX = -5.0f; return true;
        default: return StartFlights(12.0f);
    }
}

// ---- Updates ------------------------------------------------------------------

bool Tovik::UpdateMovement() {
    static constexpr ActionRow<Tovik> kRows[] = {
        {197, 199, &Tovik::UpdateGetUp},    {202, 203, &Tovik::UpdateAirDash},
        {225, 226, &Tovik::UpdateAirDash},  {208, 212, &Tovik::UpdateHighJump},
        {220, 222, &Tovik::UpdateHighJump}, {214, 214, &Tovik::UpdateFlight},
        {217, 217, &Tovik::UpdateFlight},
    };
    if (RunActionRow(*this, kRows)) return true;
    const int16_t id = actionId;
    switch (id) {
        case 0:
        case 1:
        case 2:
        case 3: StanceStep(SlideEnd::PastZero, false); return true;
        case 4:
        case 5:
            StartFallIfUnsupported();
            SetHorizontalSpeedScaled(id == 4 ? 6.0f : -5.0f);
            AdvanceFrame();
            return true;
        case 6:
        case 7:
        case 8:
            if (!battle_steps::JumpTakingOff(*this)) {
                ApplyGravity();
                if (HasLanded()) {
                    Land();
                    return true;
                }
            }
            AdvanceFrame();
            if (EnteredSequence(1)) {
                SetHorizontalSpeedScaled(id == 6 ? 0.0f : id == 7 ? 5.0f : -4.0f);
                speedY = 16.0f;
                gravity = 0.75f;
                keepMomentum = 0;
            }
            return true;
        case 9:
            if (gravity == 0.0f) gravity = 0.6f;
            ApplyGravity();
            if (HasLanded()) {
                Land();
                return true;
            }
            AdvanceFrame();
            return true;
        case 10:
            StartFallIfUnsupported();
            ClearVelocity();
            if (AdvanceFrame()) SetAction(stickY == 0 ? 0 : 2);
            return true;
        case 200: UpdateForwardDash(false); return true;
        case 223: UpdateForwardDash(true); return true;
        case 201: UpdateBackDash(false); return true;
        case 224: UpdateBackDash(true); return true;
        case 204: DashStopStep(0.5f, false); return true;
        case 215:
            StartFallIfUnsupported();
            speedX =
                speedX > 0.0f ? std::max(speedX - 0.75f, 0.0f) : std::min(speedX + 0.75f, 0.0f);
            if (AdvanceFrame()) SetAction(0);
            return true;
        default: return false;
    }
}

void Tovik::UpdateGetUp() {
    const int16_t id = actionId;
    const bool support = id == 199 || sequenceIndex == 2 ||
                         (sequenceIndex == 0 && frameIndex <= (id == 197 ? 4 : 3));
    if (support) StartFallIfUnsupported();
    if (id != 199 && sequenceIndex <= 1) {
        ApplyGravity();
        if (HasLanded() && sequenceIndex <= 1) {
            SettleOnGround();
            SelectSequence(2);
            return;
        }
    }
    if (AdvanceFrame()) {
        if (controlMode == 2) {
            SetAction(kActionStoryCardPhase);
            strikeInvulnerability = 3;
            projectileInvulnerability = 3;
            return;
        }
        SetAction(0);
        if (stickY > 0) SetAction(1);
        return;
    }
    if ((id != 199 && EnteredFrame(2, 3)) || (id == 199 && EnteredFrame(0, 12))) FaceOpponent();
    if ((id == 197 && EnteredFrame(0, 5)) || (id == 198 && EnteredFrame(0, 4))) {
        speedY = 6.0f;
        speedX = id == 197 ? 14.5f : -14.5f;
        gravity = 0.5f;
    }
}

void Tovik::UpdateForwardDash(bool guardCancel) {
    StartFallIfUnsupported();
    keepMomentum = 1;
    if (!guardCancel && speedX > 12.0f) speedX = std::max(speedX - 0.5f, 12.0f);
    AdvanceFrame();
    if (guardCancel && EnteredSequence(1) && actionWork1 == 0) {
        SetHorizontalSpeedScaled(7.5f);
        Burst(80.0f, 80.0f, 0.0f, 80.0f, facing);
    }
    if (sequenceIndex == 1) {
        DashDust(facing);
        if (DashHighJumpCancel(guardCancel)) return;
        ++actionWork1;
        const int16_t released = guardCancel ? 15 : 5;
        if ((facing * stickX <= 0 && actionWork1 > released) || actionWork1 > 45) {
            SetAction(204);
            return;
        }
    }
    if (!guardCancel && EnteredFrame(0, 3)) {
        SetHorizontalSpeedScaled(15.0f);
        Burst(80.0f, 80.0f, 0.0f, 80.0f, facing);
    }
}

void Tovik::UpdateBackDash(bool guardCancel) {
    if (sequenceIndex == 0 || sequenceIndex == 3) StartFallIfUnsupported();
    if (sequenceIndex == 3) speedX = std::min(speedX + 2.0f, 0.0f);
    if (!IsStandingOnGround()) DashDust(static_cast<int8_t>(-facing));
    if (sequenceIndex <= 2) {
        ApplyGravity();
        if (LandRunningIntoSequence(3)) return;
    }
    if (AdvanceFrame()) {
        SetAction(0);
        if (guardCancel) {
            speedX = 0.0f;
            gravity = 0.0f;
        } else {
            ClearVelocity();
        }
        return;
    }
    if (EnteredSequence(1) && (!guardCancel || actionWork1 == 0)) {
        if (guardCancel) actionWork1 = 1;
        SetHorizontalSpeedScaled(-14.0f);
        speedY = 4.0f;
        gravity = 0.5f;
        Burst(0.0f, 80.0f, 0.0f, 80.0f, static_cast<int8_t>(-facing));
    }
}

void Tovik::UpdateAirDash() {
    const int16_t id = actionId;
    const bool forward = id == 202 || id == 226;
    if (id != 225 || sequenceIndex >= 1) ApplyGravity();
    if (HasLanded()) {
        SettleOnGround();
        SetAction(kActionLand);
        return;
    }
    const int8_t back = static_cast<int8_t>(-facing);
    switch (id) {
        case 202:
            if (sequenceIndex == 1 || sequenceIndex == 2) DashDust(facing);
            break;
        case 226:
            if (sequenceIndex == 1) DashDust(facing);
            break;
        case 203:
            if (sequenceIndex <= 2) DashDust(back);
            break;
        default:
            if (sequenceIndex >= 2) DashDust(back);
            break;
    }
    if (AdvanceFrame() && (id == 225 || id == 226)) {
        SetAction(9);
        return;
    }
    const bool takeoff = id == 202   ? EnteredFrame(0, 2)
                         : id == 203 ? EnteredFrame(0, 3)
                                     : EnteredSequence(1);
    if (takeoff) {
        if (forward) {
            actionWork1 = 0;
            SetHorizontalSpeedScaled(11.0f);
            speedY = 4.0f;
            gravity = 0.5f;
            Burst(80.0f, 110.0f, 0.0f, 110.0f, facing);
        } else {
            SetHorizontalSpeedScaled(-11.0f);
            speedY = 4.0f;
            gravity = 0.5f;
            Burst(0.0f, 120.0f, 0.0f, 120.0f, back);
        }
    }
    if (EnteredSequence(2) && id != 225) TurnToOpponent();
}

void Tovik::UpdateHighJump() {
    if (sequenceIndex == 0) StartFallIfUnsupported();
    if (LandOnceLanded()) return;
    if (IsStandingOnGround() || speedY > 0.0f) grazeTimer = 2;
    if (sequenceIndex > 0) {
        ApplyGravity();
        if (speedY < -20.0f) speedY = -20.0f;
        if (sequenceIndex == 1 && speedY < 4.0f) SelectSequence(2);
    }
    AdvanceFrame();
    if (!EnteredSequence(1)) return;
    for (const HighJump& h : kHighJumps) {
        if (h.id != actionId) continue;
        SetHorizontalSpeedScaled(h.vx);
        speedY = h.vy;
        gravity = h.g;
        keepMomentum = 0;
        Effect(63, 0.0f, 0.0f);
        return;
    }
}

void Tovik::UpdateFlight() {
    const bool steered = actionId == 214;
    if (AdvanceInto(9)) return;
    if (EnteredSequence(1)) PlaySystemSe(kWhoosh);
    if (EnteredSequenceInto(6, 9)) return;
    int16_t& target = actionWork2;
    int16_t& flown = actionWork4;
    float& speed = floatWork1;
    float& angle = flightAngle;
    if (steered) {
        const int32_t toward = facing * stickX;
        if (stickY < 0)
            target = toward > 0 ? 45 : toward < 0 ? 135 : 90;
        else if (stickY > 0)
            target = toward > 0 ? -45 : toward < 0 ? -135 : -90;
        else if (toward > 0)
            target = 0;
        else if (toward < 0)
            target = 180;
    } else if (this->target) {
        const float a = Atan2Deg(this->target->y + 100.0f - y, facing * (this->target->x - x));
        target = static_cast<int16_t>(std::trunc(a));
    }
    if (sequenceIndex == 5 || sequenceIndex == 6) ApplyGravity();
    bool ended = false;
    if (sequenceIndex >= 1 && sequenceIndex <= 4) {
        const bool calm = weather == 0;
        TurnFlight(target, steered ? (calm ? 1.5f : 0.5f) : (calm ? 0.75f : 0.25f));
        speedX = CosDeg(angle) * speed;
        speedY = SinDeg(angle) * speed;
        if (y > 680.0f && speedY > 0.0f) speedY = 0.0f;
        speed = std::min(speed + 0.3f, 12.0f);
        if (steered)
            calm ? ConsumeSpirit(5, 1) : ConsumeSpirit(10, 1);
        else
            calm ? ConsumeSpirit(10, 1) : ConsumeSpirit(15, 60);
        ShowFlightHeading(angle);
        const int16_t minimum = steered ? 10 : 20;
        if ((buttons[3] == 0 && flown > minimum) || spirit <= 0) {
            ResetParameters();
            const bool behind = OpponentBehind();
            const bool early = sequenceIndex <= 2;
            if (behind) {
                facing = static_cast<int8_t>(-facing);
                speedX = -speedX;
            }
            SelectSequence(early != behind ? 5 : 6);
            ended = true;
        }
    }
    if (ended) return;
    if (HasLanded()) FlightLanding();
}
