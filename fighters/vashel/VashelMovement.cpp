// Vashel's movement: stand, crouch, walk, jumps, fall and landing, getting
// up, the dashes, the high jumps, the two flights and the guard cancels; and
// the notation every action script of hers is written in.
#include <algorithm>

#include "battle/ActionTable.h"
#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/vashel/Vashel.h"

namespace {

constexpr uint32_t kDashSe = 31;

// The flight's wanted angle from the stick (h along the facing).
int16_t StickAngle(int32_t stickY, int32_t h, int16_t current) {
    if (stickY > 0) return h > 0 ? -45 : h == 0 ? -90 : -135;
    if (stickY < 0) return h > 0 ? 45 : h == 0 ? 90 : 135;
    return h > 0 ? 0 : h < 0 ? 180 : current;
}

}  // namespace

// ---- Notation -------------------------------------------------------------------

bool Vashel::LandInto(int16_t action) {
    if (!HasLanded()) return false;
    SetAction(action);
    SettleOnGround();
    return true;
}

void Vashel::Effect(int32_t id, float dx, float dy, int8_t layer, bool reversed) {
    const int8_t f = reversed ? static_cast<int8_t>(-facing) : facing;
    SpawnEffect(id, x + dx * facing, y + dy, f, layer);
}

CharacterObject* Vashel::Spawn(int16_t id, float dx, float dy, int8_t layer,
                               std::initializer_list<float> values, bool reversed) {
    const int8_t f = reversed ? static_cast<int8_t>(-facing) : facing;
    return SpawnObjectWith(id, x + dx * facing, y + dy, f, layer, values, 5);
}

float Vashel::HoldX() const {
    return attackFrame ? static_cast<float>(attackFrame->anchorPoints[0].x) : 0.0f;
}
float Vashel::HoldY() const {
    return attackFrame ? static_cast<float>(attackFrame->anchorPoints[0].y) : 0.0f;
}

void Vashel::DashDust(bool reversed) {
    if (actionTicks % 5 != 0) return;
    // The height is drawn first; neither offset follows the facing.
    const float dy = static_cast<float>(RandomUInt32() % 200u);
    const float dx = 50.0f - static_cast<float>(RandomUInt32() % 100u);
    SpawnEffect(124, x + dx, y + dy, reversed ? static_cast<int8_t>(-facing) : facing, 1);
}

// ---- Starts ---------------------------------------------------------------------

// Vashel's numbers for the framework's plain movement steps.
constexpr CharacterEx::PlainMovement kPlain = {6.0f, 6.0f, 0.0f,  0.0f, 0.0f,
                                               0.0f, 0.5f, 0.75f, false};

bool Vashel::StartMovement() {
    if (StartPlainMovement(kPlain)) return true;
    switch (actionId) {
        case 197:
        case 198:
            ClearVelocity();
            speedX = actionId == 197 ? 15.0f : -15.0f;
            return true;
        default: return StartFlights(12.0f);
    }
}

// ---- Updates --------------------------------------------------------------------

bool Vashel::UpdateMovement() {
    static constexpr ActionRow<Vashel> kRows[] = {
        {0, 3, &Vashel::UpdateStandCrouch},         {6, 8, &Vashel::UpdateJump},
        {197, 199, &Vashel::UpdateGetUp},           {200, 200, &Vashel::UpdateForwardDash},
        {201, 201, &Vashel::UpdateBackDash},        {224, 224, &Vashel::UpdateBackDash},
        {202, 203, &Vashel::UpdateAirDash},         {225, 226, &Vashel::UpdateAirDash},
        {208, 212, &Vashel::UpdateHighJump},        {220, 222, &Vashel::UpdateHighJump},
        {214, 214, &Vashel::UpdateFlight},          {217, 217, &Vashel::UpdateFlight},
        {223, 223, &Vashel::UpdateGuardCancelDash},
    };
    return RunPlainMovement(kPlain) || RunActionRow(*this, kRows);
}

void Vashel::UpdateStandCrouch() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    if (id == 0 && speedX == 0.0f) keepMomentum = 0;
    if (keepMomentum) {
        const float before = speedX;
        BrakeToZero(0.5f);
        if (before != 0.0f && speedX == 0.0f) {
            StopDroppingMomentum();
        }
    } else {
        ClearVelocity();
    }
    const bool ended = AdvanceFrame();
    if (ended && id == 1) SetAction(kActionCrouch);
    if (ended && id == 3) SetAction(kActionStand);
}

void Vashel::UpdateJump() {
    if (sequenceIndex == 0) {
        StartFallIfUnsupported();
        StopUnlessMomentum();
    } else {
        ApplyGravity();
        if (LandInto(kActionLand)) return;
    }
    AdvanceFrame();
    if (EnteredSequence(1)) {
        SetHorizontalSpeedScaled(actionId == 6 ? 0.0f : actionId == 7 ? 5.0f : -5.0f);
        speedY = 15.0f;
        gravity = 0.65f;
        keepMomentum = 0;
    }
}

void Vashel::UpdateGetUp() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    if (AdvanceFrame()) {
        EndGetUp();
        return;
    }
    if ((id == 197 || id == 198) && EnteredFrame(8)) ClearVelocity();
    if (((id == 197 || id == 198) && EnteredFrame(13)) || (id == 199 && EnteredFrame(5)))
        FaceOpponent();
}

void Vashel::UpdateForwardDash() {
    StartFallIfUnsupported();
    keepMomentum = 1;
    if (speedX > 9.0f) speedX = std::max(speedX - 0.5f, 9.0f);
    AdvanceFrame();
    if (sequenceIndex == 1) {
        DashDust(false);
        if (stickY < 0) {
            SetAction(stickX * facing > 0 ? 212 : 211);
            return;
        }
        ++actionWork1;
        if ((stickX * facing < 1 && actionWork1 > 5) || actionWork1 > 45) {
            SetAction(204);
            return;
        }
    }
    if (EnteredFrame(0, 2)) {
        SetHorizontalSpeedScaled(10.0f);
        Effect(125, 80.0f, 80.0f, 1);
        Effect(126, 0.0f, 80.0f, 1);
        PlaySystemSe(kDashSe);
    }
}

void Vashel::UpdateBackDash() {
    const bool guardCancel = actionId == 224;
    if (sequenceIndex == 0 && (frameIndex == 0 || (frameIndex == 1 && !guardCancel)))
        StartFallIfUnsupported();
    if (sequenceIndex == 3) {
        StartFallIfUnsupported();
        speedX = std::min(speedX + 2.0f, 0.0f);
    }
    if (!IsStandingOnGround()) DashDust(true);
    if (sequenceIndex <= 2) {
        ApplyGravity();
        if (HasLanded()) {
            speedY = 0.0f;
            y = GetGroundHeight();
            SelectSequence(3);
            return;
        }
    }
    if (AdvanceIntoStand()) return;
    if (EnteredFrame(0, 2)) {
        SetHorizontalSpeedScaled(-10.0f);
        speedY = 4.5f;
        gravity = 0.6f;
        Effect(125, 0.0f, 80.0f, 1, true);
        Effect(126, 0.0f, 80.0f, 1, true);
        PlaySystemSe(kDashSe);
    }
}

// 202, 203 and the air guard cancels 225 and 226.
void Vashel::UpdateAirDash() {
    const int16_t id = actionId;
    const bool forward = id == 202 || id == 226;
    ApplyGravity();
    if (HasLanded()) {
        SettleOnGround();
        SetAction(kActionLand);
        return;
    }
    const bool dusty = id == 203 ? sequenceIndex <= 2 : sequenceIndex == 1 || sequenceIndex == 2;
    if (dusty) DashDust(!forward);
    if (AdvanceFrame()) {
        if (id == 225 || id == 226) SetAction(9);
        return;
    }
    const bool takeOff = id == 202   ? EnteredFrame(0, 2)
                         : id == 203 ? EnteredFrame(0, 1)
                                     : EnteredSequence(1);
    if (takeOff) {
        if (forward) actionWork1 = 0;
        SetHorizontalSpeedScaled(forward ? 8.5f : -8.5f);
        speedY = 5.0f;
        gravity = 0.6f;
        const float h = forward ? 110.0f : 120.0f;
        Effect(125, forward ? 80.0f : 0.0f, h, 1, !forward);
        Effect(126, 0.0f, h, 1, !forward);
        PlaySystemSe(kDashSe);
    }
    if ((id == 202 || id == 203) && EnteredSequence(2)) TurnToOpponent();
    if (id == 226 && EnteredSequence(3)) TurnToOpponent();
}

void Vashel::UpdateHighJump() {
    int16_t id = actionId;
    if (id == 221) id = 209;
    if (id == 222) id = 210;
    if (sequenceIndex == 0) StartFallIfUnsupported();
    if (LandInto(kActionLand)) return;
    if (!IsStandingOnGround() || speedY > 0.0f) grazeTimer = 2;
    if (sequenceIndex >= 1) {
        ApplyGravity();
        speedY = std::max(speedY, -20.0f);
    }
    AdvanceFrame();
    if (EnteredSequence(1)) {
        float vx = 0.0f;
        float vy = 15.0f;
        switch (id) {
            case 208:
            case 220: vy = 19.0f; break;
            case 209:
            case 212: vx = 9.0f; break;
            case 210: vx = -9.0f; break;
            case 211:
                vx = 2.0f;
                vy = 19.0f;
                break;
            default: break;
        }
        SetHorizontalSpeedScaled(vx);
        speedY = vy;
        gravity = 0.65f;
        keepMomentum = 0;
        Effect(63, 0.0f, 0.0f, 1);
    }
}

void Vashel::UpdateFlight() {
    const bool homing = actionId == 217;
    if (AdvanceInto(9)) return;
    if (EnteredSequence(1)) PlaySystemSe(kDashSe);
    if (EnteredSequenceInto(6, 9)) return;
    const int16_t s = sequenceIndex;
    if (homing) {
        if (target)
            actionWork2 = static_cast<int16_t>(TruncToInt32(
                Atan2Deg(target->y + 100.0f - y, (target->x - x) * static_cast<float>(facing))));
    } else {
        actionWork2 = StickAngle(stickY, stickX * facing, actionWork2);
    }
    if (s == 5 || s == 6) ApplyGravity();
    if (s >= 1 && s <= 4) {
        const bool calm = weather == 0;
        TurnFlight(actionWork2, homing ? (calm ? 0.75f : 0.25f) : (calm ? 1.5f : 0.5f));
        speedX = CosDeg(flightAngle) * floatWork1;
        speedY = SinDeg(flightAngle) * floatWork1;
        if (y > 680.0f && speedY > 0.0f) speedY = 0.0f;
        floatWork1 = std::min(floatWork1 + 0.3f, 12.0f);
        if (homing)
            ConsumeSpirit(calm ? 10 : 15, calm ? 1 : 60);
        else
            ConsumeSpirit(calm ? 5 : 10, 1);
        ShowFlightHeading(flightAngle);
        const int32_t minimum = homing ? 20 : 10;
        if ((buttons[3] == 0 && actionWork4 > minimum) || spirit < 1) {
            ResetParameters();
            const bool facesOpponent =
                target && ((facing == 1 && x <= target->x) || (facing == -1 && x >= target->x));
            const bool facesAway =
                target && ((facing == 1 && x > target->x) || (facing == -1 && x < target->x));
            const bool firstPair = sequenceIndex == 1 || sequenceIndex == 2;
            bool flip = firstPair ? !facesOpponent : facesAway;
            int16_t next = firstPair ? (facesOpponent ? 5 : 6) : (facesAway ? 5 : 6);
            if (flip) {
                facing = static_cast<int8_t>(-facing);
                speedX = -speedX;
            }
            SelectSequence(next);
            return;
        }
    }
    if (HasLanded()) {
        y = GetGroundHeight();
        speedY = 0.0f;
        gravity = 0.0f;
        if (sequenceIndex <= 4) {
            ResetParameters();
            SetAction(215);
        } else {
            SetAction(kActionLand);
            ClearVelocity();
        }
    }
}

void Vashel::UpdateGuardCancelDash() {
    StartFallIfUnsupported();
    keepMomentum = 1;
    AdvanceFrame();
    if (sequenceIndex == 1) {
        DashDust(false);
        ++actionWork1;
        if ((stickX * facing < 1 && actionWork1 > 12) || actionWork1 > 45) {
            SetAction(204);
            return;
        }
    }
    if (EnteredFrame(0, 4)) {
        SetHorizontalSpeedScaled(5.0f);
        Effect(125, 80.0f, 80.0f, 1);
        Effect(126, 0.0f, 80.0f, 1);
        PlaySystemSe(kDashSe);
    }
}
