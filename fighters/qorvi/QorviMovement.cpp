// Qorvi's movement: stand, crouch, walks, jumps, rolls, dashes, high jumps,
// the two flights and the guard cancels; and the notation the other action
// files share (spawns, landings, dust, easing, costs, held buttons).
#include <algorithm>
#include <cmath>

#include "battle/ActionTable.h"
#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/qorvi/Qorvi.h"
#include "fighters/qorvi/QorviData.h"

namespace {

constexpr uint32_t kDashSe = 31;

}  // namespace

// ---- Shared notation ----------------------------------------------------------

void Qorvi::Spawn(int16_t id, float px, float py, int8_t layer, std::initializer_list<float> values,
                  int8_t objectFacing) {
    SpawnObjectWith(id, px, py, objectFacing != 0 ? objectFacing : facing, layer, values, 4);
}

void Qorvi::Easing() {
    if (!keepMomentum) {
        ClearVelocity();
        return;
    }
    const float before = speedX;
    speedX = speedX > 0.0f ? speedX - 0.5f : speedX + 0.5f;
    if ((before > 0.0f && speedX <= 0.0f) || (before < 0.0f && speedX >= 0.0f) || before == 0.0f) {
        speedX = 0.0f;
        keepMomentum = 0;
    }
}

void Qorvi::Cost() {
    ConsumeSpirit(200, 120);
    AddCardGaugeScaled(50);
}

void Qorvi::Brake(float step, float floor) {
    if (speedX > floor)
        speedX = std::max(speedX - step, floor);
    else if (speedX < -floor)
        speedX = std::min(speedX + step, -floor);
}

void Qorvi::HoldStep() {
    for (const qorvi::HoldRule& r : qorvi::kHoldRules) {
        if (r.id != actionId) continue;
        if (buttons[r.button] == 0) HoldFlag() = 0;
        if (r.frame < 0 || !EnteredFrame(0, r.frame) || HoldFlag() == 0) return;
        SpawnEffect(62, x + r.ex * facing, y + r.ey, facing, 1);
        NextSequence();
        return;
    }
}

void Qorvi::Rearm(int32_t n) {
    if (contactState == 0) return;
    if (++actionWork1 >= n) {
        actionWork1 = 0;
        ArmHits(1);
    }
}

// ---- Starts -------------------------------------------------------------------

bool Qorvi::StartMovement() {
    switch (actionId) {
        case 4: speedX = 6.0f; return true;
        case 5: speedX = -5.0f; return true;
        default: return StartFlights(12.0f);
    }
}

// ---- Updates ------------------------------------------------------------------

void Qorvi::UpdateFlightStop() {
    if (StartFallIfUnsupported()) return;
    Brake(0.75f);
    AdvanceInto(kActionStand);
}

bool Qorvi::UpdateMovement() {
    static constexpr PlainMovement kPlain = {7.0f,  7.0f, 6.0f, 6.0f, 17.5f,
                                             0.85f, 0.5f, 0.0f, true};
    static constexpr ActionRow<Qorvi> kRows[] = {
        {0, 3, &Qorvi::UpdateStand},
        {217, 217, &Qorvi::UpdateFlight},
        {215, 215, &Qorvi::UpdateFlightStop},
    };
    return RunPlainMovement(kPlain) || RunActionRow(*this, kRows) || RunStandardMovementRows(*this);
}

void Qorvi::UpdateStand() {
    const int16_t id = actionId;
    if (StartFallIfUnsupported()) return;
    if (id == 0 && speedX == 0.0f) keepMomentum = 0;
    Easing();
    const bool ended = AdvanceFrame();
    if ((id == 1 || id == 3) && ended && frameIndex == 0)
        SetAction(id == 1 ? kActionCrouch : kActionStand);
}

void Qorvi::UpdateGetUp() {
    const int16_t id = actionId;
    const int16_t seq = sequenceIndex;
    auto faceOpponent = [this] {
        if (!target) return;
        if (x > target->x) facing = -1;
        if (x < target->x) facing = 1;
    };
    if (id == 199 || seq == 0 || seq == 3) {
        if (StartFallIfUnsupported()) return;
    }
    if (id != 199 && seq != 0 && seq != 3) {
        if (FallIntoSequence(3)) return;
    }
    if (AdvanceFrame()) {
        EndGetUp();
        return;
    }
    if (id == 199) {
        if (EnteredFrame(0, 7)) faceOpponent();
        return;
    }
    if (EnteredSequence(1)) {
        speedY = 6.0f;
        speedX = id == 197 ? 14.5f : -14.5f;
        gravity = 0.5f;
    }
    if (EnteredFrame(3, 1)) faceOpponent();
}

void Qorvi::UpdateForwardDash() {
    const bool guardCancel = actionId == 223;
    if (StartFallIfUnsupported()) return;
    keepMomentum = 1;
    if (!guardCancel && speedX > 13.5f) speedX = std::max(speedX - 0.5f, 13.5f);
    AdvanceFrame();
    if (EnteredSequence(1) && (!guardCancel || actionWork1 == 0)) {
        SetHorizontalSpeedScaled(guardCancel ? 7.5f : 15.0f);
        SpawnEffect(125, x + 80.0f * facing, y + 80.0f, facing, 1);
        SpawnEffect(126, x, y + 80.0f, facing, 1);
        PlaySystemSe(kDashSe);
    }
    if (sequenceIndex != 1) return;
    DashDust(facing);
    const bool notToward = facing * stickX < 1;
    if (!guardCancel && stickY < 0) {
        SetAction(notToward ? 211 : 212);
        return;
    }
    ++actionWork1;
    if ((actionWork1 >= (guardCancel ? 16 : 6) && notToward) || actionWork1 >= 46) SetAction(204);
}

void Qorvi::UpdateBackDash() {
    const bool cancel = actionId == 224;
    const int16_t seq = sequenceIndex;
    const int8_t back = static_cast<int8_t>(-facing);
    if (seq == 0 || seq == 3) {
        if (StartFallIfUnsupported()) return;
    }
    if (seq == 3) speedX = std::min(speedX + 2.0f, 0.0f);
    if (!IsOnGround()) DashDust(back);
    if (seq < 3) {
        speedY -= gravity;
        if (LandRunningIntoSequence(3)) return;
    }
    if (AdvanceInto(kActionStand)) {
        if (cancel) {
            speedX = gravity = 0.0f;
        } else {
            ClearVelocity();
        }
        return;
    }
    if (EnteredSequence(1) && (!cancel || actionWork1 == 0)) {
        if (cancel) actionWork1 = 1;
        if (actionId == 708) {
            // The story back jump takes the speeds its control chose.
            speedX = scriptJumpSpeedX;
            speedY = scriptJumpSpeedY;
            gravity = scriptJumpGravity;
        } else {
            SetHorizontalSpeedScaled(-15.0f);
            speedY = 5.0f;
            gravity = 0.5f;
        }
        SpawnEffect(125, x, y + 80.0f, back, 1);
        SpawnEffect(126, x, y + 80.0f, back, 1);
        PlaySystemSe(kDashSe);
    }
}

void Qorvi::UpdateAirDash() {
    const int16_t id = actionId;
    const bool forward = id == 202 || id == 226;
    const bool guardCancel = id >= 225;
    const int8_t back = static_cast<int8_t>(-facing);
    if (id != 225 || sequenceIndex >= 1) {
        speedY -= gravity;
        if (LandOnceLanded()) return;
    }
    if (forward && (sequenceIndex == 1 || (!guardCancel && sequenceIndex == 2))) DashDust(facing);
    if (!forward) {
        if (id == 203 ? sequenceIndex < 3 : sequenceIndex >= 2) DashDust(back);
    }
    if (AdvanceInto(9)) return;
    if (EnteredSequence(1)) {
        if (forward) actionWork1 = 0;
        LaunchAirDash(forward);
        speedY = 4.0f;
        gravity = 0.45f;
        PlaySystemSe(kDashSe);
    }
    if (EnteredSequence(2) && (id == 202 || id == 203 || id == 226)) TurnToOpponent();
}

void Qorvi::UpdateHighJump() {
    struct Launch {
        float speedX;
        bool scaled;
        float speedY;
        float gravity;
    };
    Launch l{0.0f, false, 22.5f, 0.8f};
    switch (actionId) {
        case 209:
        case 221: l = {10.0f, true, 18.0f, 0.8f}; break;
        case 210:
        case 222: l = {-10.0f, true, 18.0f, 0.8f}; break;
        case 211: l = {3.0f, true, 22.5f, 0.8f}; break;
        case 212: l = {10.0f, true, 17.5f, 0.85f}; break;
        default: break;
    }
    if (sequenceIndex == 0) {
        if (StartFallIfUnsupported()) return;
    }
    if (LandOnceLanded()) return;
    if (!IsOnGround() || speedY > 0.0f) grazeTimer = 2;
    if (sequenceIndex >= 1) {
        speedY = std::max(speedY - gravity, -20.0f);
        if (sequenceIndex == 1 && speedY < 4.0f) SelectSequence(2);
    }
    AdvanceFrame();
    if (EnteredSequence(1)) {
        if (l.scaled)
            SetHorizontalSpeedScaled(l.speedX);
        else
            speedX = l.speedX;
        speedY = l.speedY;
        gravity = l.gravity;
        keepMomentum = 0;
        SpawnEffect(63, x, y, facing, 1);
    }
}

void Qorvi::UpdateFlight() {
    const bool aimed = actionId == 217;
    if (AdvanceInto(9)) return;
    if (EnteredSequence(1)) PlaySystemSe(kDashSe);
    if (EnteredSequenceInto(6, 9)) return;
    // Target angle.
    if (!aimed) {
        const int32_t h = facing * stickX;
        if (stickY > 0)
            actionWork2 = h > 0 ? -45 : h == 0 ? -90 : -135;
        else if (stickY < 0)
            actionWork2 = h > 0 ? 45 : h == 0 ? 90 : 135;
        else if (h > 0)
            actionWork2 = 0;
        else if (h < 0)
            actionWork2 = 180;
    } else if (target) {
        actionWork2 = TruncToInt16(
            Atan2Deg(target->y + 100.0f - y, (target->x - x) * static_cast<float>(facing)));
    }
    const int16_t seq = sequenceIndex;
    if (seq == 5 || seq == 6) speedY -= gravity;
    if (seq >= 1 && seq <= 4) {
        const bool calm = weather == 0;
        TurnFlight(actionWork2, aimed ? (calm ? 0.75f : 0.25f) : (calm ? 1.5f : 0.5f));
        speedX = CosDeg(flightAngle) * floatWork1;
        speedY = SinDeg(flightAngle) * floatWork1;
        if (y > 680.0f && speedY > 0.0f) speedY = 0.0f;
        floatWork1 = std::min(floatWork1 + 0.3f, aimed ? 14.5f : 12.0f);
        if (aimed)
            calm ? ConsumeSpirit(10, 1) : ConsumeSpirit(15, 60);
        else
            ConsumeSpirit(calm ? 5 : 10, 1);
        rotationZ = speedX < 0.0f ? 180.0f - flightAngle : -flightAngle;
        if (speedX < 0.0f) {
            if (seq == 1) SelectSequence(3);
            if (seq == 2) SelectSequence(4);
        } else {
            if (seq == 3) SelectSequence(1);
            if (seq == 4) SelectSequence(2);
        }
        if (actionTicks % 5 == 1)
            SpawnEffect(125, x + 100.0f * CosDeg(flightAngle) * facing,
                        y + 100.0f + 100.0f * SinDeg(flightAngle), facing, 1);
        const bool goesOn = spirit >= 1 && (buttons[3] != 0 || actionWork4 < (aimed ? 21 : 11));
        if (!goesOn) {
            ResetParameters();
            const bool behind = target && (target->x - x) * static_cast<float>(facing) < 0.0f;
            const bool forwardSeq = sequenceIndex == 1 || sequenceIndex == 2;
            if (behind) {
                facing = static_cast<int8_t>(-facing);
                speedX = -speedX;
                SelectSequence(forwardSeq ? 6 : 5);
            } else {
                SelectSequence(forwardSeq ? 5 : 6);
            }
        }
    }
    if (HasLanded()) {
        y = GetGroundHeight();
        gravity = speedY = 0.0f;
        FlightTouchdown(sequenceIndex < 5);
    }
}
