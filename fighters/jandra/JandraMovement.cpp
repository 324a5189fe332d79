// Jandra's movement: stand, crouch, walk, the gliding jumps, falls, hops,
// dashes, high jumps, flight and the guard cancels, with the shared notation
// the other action files use.
#include <algorithm>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/jandra/Jandra.h"
#include "fighters/jandra/JandraData.h"

using namespace jandra;

namespace {

constexpr uint32_t kDashSe = 31;
constexpr float kFlightTopSpeed = 12.0f;
constexpr float kFlightCeiling = 680.0f;

// Take-off of the high jumps: horizontal (scaled), vertical, gravity, glide.
struct HighJump {
    int16_t id;
    float speedX;
    float speedY;
    float gravity;
    bool glide;
};
constexpr HighJump kHighJumps[] = {
    {208, 0.0f, 22.5f, 0.85f, true},    {209, 10.0f, 18.0f, 0.85f, true},
    {210, -10.0f, 18.0f, 0.85f, true},  {211, 3.0f, 22.5f, 0.85f, false},
    {212, 10.0f, 16.0f, 0.7f, false},   {220, 0.0f, 22.5f, 0.85f, false},
    {222, -10.0f, 18.0f, 0.85f, false},
};

const HighJump* FindHighJump(int16_t id) {
    for (const HighJump& h : kHighJumps)
        if (h.id == id) return &h;
    return nullptr;
}

}  // namespace

// ---- Shared notation ----------------------------------------------------------

void Jandra::Spawn(int16_t id, float px, float py, std::initializer_list<float> values,
                   int8_t layer, int8_t objectFacing) {
    SpawnObjectWith(id, px, py, objectFacing != 0 ? objectFacing : facing, layer, values, 4);
}

void Jandra::SpawnAtPoint(int16_t id, std::initializer_list<float> values) {
    Spawn(id, x + facing * SpawnX(), y - SpawnY(), values);
}

void Jandra::DashBurst(float x125, float x126, float height, int8_t effectFacing) {
    SpawnEffect(125, x125, y + height, effectFacing, 1);
    SpawnEffect(126, x126, y + height, effectFacing, 1);
    PlaySystemSe(kDashSe);
}

// ---- Starts -------------------------------------------------------------------

bool Jandra::StartMovement() {
    switch (actionId) {
        case 4: speedX = 6.0f; return true;
        case 5: speedX = -5.0f; return true;
        case 10: ClearVelocity(); return true;
        case 214:
            ResetParameters();
            StartFlightAtRest(12.0f);
            return true;
        default: return actionId < kActionFirstAttack ? (StartCommonAction(), true) : false;
    }
}

// ---- Updates ------------------------------------------------------------------

// Jandra's numbers for the framework's plain movement steps (her walks start
// at other speeds, her jumps glide: both her own).
constexpr CharacterEx::PlainMovement kPlain = {6.5f, 6.5f, 0.0f,  0.0f, 0.0f,
                                               0.0f, 0.5f, 0.75f, true};

bool Jandra::UpdateMovement() {
    const int16_t id = actionId;
    switch (id) {
        case 0:
        case 1:
        case 2:
        case 3: StanceStep(SlideEnd::AlsoWhenStill, true); return true;
        case 6:
        case 7:
        case 8: UpdateJump(); return true;
        case 11: FallStep(); return true;
        case 197:
        case 198: UpdateHop(); return true;
        case 199:
            if (StartFallIfUnsupported()) return true;
            if (sequenceIndex == 0 && EnteredFrame(8)) FaceOpponent();
            if (AdvanceFrame()) EndGetUp();
            return true;
        case 200:
        case 223: UpdateForwardDash(); return true;
        case 201: UpdateBackDash(); return true;
        case 202:
        case 203:
        case 225:
        case 226: UpdateAirDash(); return true;
        case 214: UpdateFlight(); return true;
        case 224: UpdateGuardBackStep(); return true;
        default:
            if (FindHighJump(id)) {
                UpdateHighJump();
                return true;
            }
            return RunPlainMovement(kPlain);
    }
}

void Jandra::UpdateJump() {
    const int16_t id = actionId;
    if (sequenceIndex == 0) {
        if (StartFallIfUnsupported()) return;
        if (sequenceIndex == 0 && !keepMomentum) ClearVelocity();
    } else {
        speedY -= gravity;
        ApplyJumpGlide();
        if (LandOnceLanded()) return;
    }
    AdvanceFrame();
    if (actionId == id && EnteredSequence(1)) {
        SetHorizontalSpeedScaled(id == 6 ? 0.0f : id == 7 ? 5.0f : -5.0f);
        speedY = 16.0f;
        gravity = 0.75f;
        keepMomentum = 0;
    }
}

void Jandra::UpdateHighJump() {
    const HighJump& jump = *FindHighJump(actionId);
    if (sequenceIndex == 0 && StartFallIfUnsupported()) return;
    if (LandOnceLanded()) return;
    if (IsStandingOnGround() || speedY > 0.0f) grazeTimer = 2;
    if (sequenceIndex >= 1) {
        if (jump.glide) ApplyJumpGlide();
        speedY = std::max(speedY - gravity, -20.0f);
        if (sequenceIndex == 1 && speedY < 4.0f) SelectSequence(2);
    }
    const int16_t id = actionId;
    AdvanceFrame();
    if (actionId == id && EnteredSequence(1)) {
        SetHorizontalSpeedScaled(jump.speedX);
        speedY = jump.speedY;
        gravity = jump.gravity;
        keepMomentum = 0;
        SpawnEffect(63, x, y, facing, 1);
    }
}

void Jandra::UpdateHop() {
    const int16_t id = actionId;
    const int16_t seq = sequenceIndex;
    if ((seq == 0 || seq == 3) && StartFallIfUnsupported()) return;
    if (seq == 1 || seq == 2) {
        speedY -= gravity;
        if (LandIntoSequence(3)) return;
    }
    if (AdvanceFrame()) {
        EndGetUp();
        return;
    }
    if (EnteredFrame(3, 2)) FaceOpponent();
    if (EnteredSequence(1)) {
        speedX = id == 197 ? 15.5f : -15.5f;
        speedY = 6.0f;
        gravity = 0.4f;
    }
}

void Jandra::UpdateForwardDash() {
    const bool guardCancel = actionId == 223;
    if (StartFallIfUnsupported()) return;
    keepMomentum = 1;
    if (sequenceIndex == 1) {
        DashDust(facing);
        if (DashHighJumpCancel(guardCancel)) return;
        ++actionWork1;
        const int16_t soft = guardCancel ? 15 : 5;
        const int16_t hard = guardCancel ? 45 : 60;
        if ((stickX * facing <= 0 && actionWork1 > soft) || actionWork1 > hard) {
            SetAction(204);
            return;
        }
    }
    AdvanceFrame();
    if (EnteredSequence(1) && (!guardCancel || actionWork1 == 0)) {
        SetHorizontalSpeedScaled(guardCancel ? 7.5f : 11.5f);
        DashBurst(x + 80.0f * facing, x, 80.0f, facing);
    }
}

void Jandra::UpdateBackDash() {
    const int8_t back = static_cast<int8_t>(-facing);
    if ((sequenceIndex == 0 || sequenceIndex == 3) && StartFallIfUnsupported()) return;
    if (sequenceIndex == 3) speedX = std::min(speedX + 0.75f, 0.0f);
    if (!IsStandingOnGround()) DashDust(back);
    if (sequenceIndex == 2 && actionTicks > 11) {
        NextSequence();
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        ClearVelocity();
        return;
    }
    if (EnteredSequence(1)) {
        SetHorizontalSpeedScaled(-11.5f);
        DashBurst(x, x, 80.0f, back);
    }
}

void Jandra::UpdateAirDash() {
    const int16_t id = actionId;
    const bool forward = id == 202 || id == 226;
    const int8_t dustFacing = forward ? facing : static_cast<int8_t>(-facing);
    if (id != 225 || sequenceIndex >= 1) {
        speedY -= gravity;
        if (LandOnceLanded()) return;
    }
    const int16_t seq = sequenceIndex;
    const bool dust = id == 202   ? (seq == 1 || seq == 2)
                      : id == 203 ? seq <= 2
                      : id == 225 ? seq >= 2
                                  : seq == 1;
    if (dust) DashDust(dustFacing);
    if (AdvanceFrame()) {
        if (id == 225 || id == 226) SetAction(kActionFallPlain);
        return;
    }
    if (EnteredSequence(1)) {
        if (id == 226) actionWork1 = 0;
        SetHorizontalSpeedScaled(forward ? 11.0f + (id == 202 ? 0.5f : 0.0f)
                                         : -11.0f - (id == 203 ? 0.5f : 0.0f));
        speedY = 4.0f;
        gravity = 0.5f;
        if (forward)
            DashBurst(x + 80.0f * facing, x, 110.0f, facing);
        else
            DashBurst(x, x, 120.0f, dustFacing);
    }
    if (EnteredSequence(2) && forward) TurnToOpponent();
}

void Jandra::UpdateGuardBackStep() {
    const int8_t back = static_cast<int8_t>(-facing);
    const int16_t seq = sequenceIndex;
    if ((seq == 0 || seq == 3) && StartFallIfUnsupported()) return;
    if (seq == 3) speedX = std::min(speedX + 2.0f, 0.0f);
    if (!IsStandingOnGround()) DashDust(back);
    if (seq <= 2) {
        speedY -= gravity;
        LandRunningIntoSequence(3);
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        speedX = gravity = 0.0f;
        return;
    }
    if (EnteredSequence(1) && actionWork1 == 0) {
        actionWork1 = 1;
        SetHorizontalSpeedScaled(-14.0f);
        speedY = 4.0f;
        gravity = 0.5f;
        DashBurst(x, x, 80.0f, back);
    }
}

void Jandra::UpdateFlight() {
    if (AdvanceFrame() || EnteredSequence(6)) {
        SetAction(kActionFallPlain);
        return;
    }
    if (EnteredSequence(1)) PlaySystemSe(kDashSe);
    int16_t& targetAngle = actionWork2;
    const int32_t f = stickX * facing;
    const int column = f > 0 ? 0 : f == 0 ? 1 : 2;
    static constexpr int16_t kUp[3] = {45, 90, 135};
    if (stickY < 0)
        targetAngle = kUp[column];
    else if (stickY > 0)
        targetAngle = static_cast<int16_t>(-kUp[column]);
    else if (column != 1)
        targetAngle = column == 0 ? 0 : 180;

    const int16_t seq = sequenceIndex;
    if (seq == 5 || seq == 6) speedY -= gravity;
    if (seq >= 1 && seq <= 4) {
        float& angle = flightAngle;
        float& speed = floatWork1;
        ++actionWork4;
        int32_t diff = targetAngle - TruncToInt32(angle);
        if (diff > 180) diff -= 360;
        if (diff < -180) diff += 360;
        actionWork3 = static_cast<int16_t>(diff);
        const float step = weather == 0 ? 1.5f : 0.5f;
        if (diff > 0) angle += step;
        if (diff < 0) angle -= step;
        speedX = CosDeg(angle) * speed;
        speedY = SinDeg(angle) * speed;
        if (y > kFlightCeiling && speedY > 0.0f) speedY = 0.0f;
        speed = std::min(speed + 0.3f, kFlightTopSpeed);
        ConsumeSpirit(weather == 0 ? 5 : 10, 1);
        rotationZ = speedX < 0.0f ? 180.0f - angle : -angle;
        static constexpr int16_t kFlip[5] = {0, 3, 4, 1, 2};
        const bool backward = speedX < 0.0f;
        if ((seq <= 2 && backward) || (seq >= 3 && !backward)) SelectSequence(kFlip[seq]);
        if (actionTicks % 5 == 1)
            SpawnEffect(125, x + facing * CosDeg(angle) * 100.0f,
                        y + 100.0f + SinDeg(angle) * 100.0f, facing, 1);
        if ((buttons[3] == 0 && actionWork4 > 10) || spirit <= 0) {
            ResetParameters();
            const bool behind = target && (facing == 1 ? target->x < x : target->x > x);
            if (behind) {
                facing = static_cast<int8_t>(-facing);
                speedX = -speedX;
            }
            const bool low = sequenceIndex == 1 || sequenceIndex == 2;
            SelectSequence(low != behind ? 5 : 6);
            return;
        }
    }
    if (HasLanded()) {
        y = GetGroundHeight();
        gravity = speedY = 0.0f;
        FlightTouchdown(sequenceIndex < 5);
    }
}
