// Feldra's movement: standing, crouching, walks, jumps, falls, get-ups,
// dashes, high jumps, flight and the guard cancels (ids 0..226), and the
// small helpers her action scripts use.
#include <algorithm>
#include <cmath>

#include "battle/ActionTable.h"
#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/feldra/Feldra.h"

namespace {

constexpr float kCeiling = 680.0f;

}  // namespace

// ---- Helpers ------------------------------------------------------------------

void Feldra::Effect(int32_t id, float dx, float dy, int8_t effectFacing, int8_t layer) {
    SpawnEffect(id, x + dx * static_cast<float>(facing), y + dy,
                effectFacing != 0 ? effectFacing : facing, layer);
}

void Feldra::Spawn(int16_t id, float dx, float dy, float a, float b, float c, int8_t layer,
                   int8_t objectFacing) {
    const int32_t p[3] = {FloatParameter(a), FloatParameter(b), FloatParameter(c)};
    SpawnObject(id, x + dx * static_cast<float>(facing), y + dy,
                objectFacing != 0 ? objectFacing : facing, layer, p, 3);
}

// ---- Starts -------------------------------------------------------------------

// Feldra's numbers for the framework's plain movement steps.
constexpr CharacterEx::PlainMovement kPlain = {4.0f, 4.0f, 4.0f,  4.0f, 12.0f,
                                               0.4f, 0.5f, 0.75f, true};

bool Feldra::StartMovement() {
    if (StartPlainMovement(kPlain)) return true;
    switch (actionId) {
        case 214:
        case 217:
            if (actionId == 217) ResetParameters();
            StartFlightAtRest(9.0f);
            return true;
        default: return false;
    }
}

// ---- Scripts ------------------------------------------------------------------

void Feldra::UpdateStandCrouch() { StanceStep(SlideEnd::AlsoWhenStill, true); }

bool Feldra::UpdateMovement() {
    static constexpr ActionRow<Feldra> kRows[] = {
        {0, 3, &Feldra::UpdateStandCrouch},
        {217, 217, &Feldra::UpdateFlight217},
    };
    return RunPlainMovement(kPlain) || RunActionRow(*this, kRows) || RunStandardMovementRows(*this);
}

void Feldra::UpdateGetUp() {
    const bool inPlace = actionId == 199;
    const float sx = inPlace ? 0.0f : actionId == 197 ? 11.5f : -11.5f;
    const bool ended = [&] {
        if (inPlace) {
            if (StartFallIfUnsupported()) return false;
            const bool end = AdvanceFrame();
            if (EnteredFrame(0, 3)) FaceOpponent();
            return end;
        }
        if (sequenceIndex == 0 || sequenceIndex == 3) {
            if (StartFallIfUnsupported()) return false;
        }
        if (sequenceIndex <= 2) {
            if (FallIntoSequence(3)) return false;
        }
        const bool end = AdvanceFrame();
        if (EnteredSequence(1)) {
            speedY = 8.0f;
            speedX = sx;
            gravity = 0.5f;
        }
        if (EnteredFrame(3, 2)) FaceOpponent();
        return end;
    }();
    if (!ended) return;
    if (controlMode == 2) {
        SetAction(700);
        strikeInvulnerability = projectileInvulnerability = 3;
        return;
    }
    SetAction(inPlace ? 2 : 0);
    if (stickY > 0) SetAction(1);
}

void Feldra::UpdateForwardDash() {
    const bool guardCancel = actionId == 223;
    if (StartFallIfUnsupported()) return;
    keepMomentum = 1;
    if (speedX > 6.0f) speedX = std::max(speedX - 0.5f, 6.0f);
    AdvanceFrame();
    if (EnteredSequence(1)) {
        SetHorizontalSpeedScaled(guardCancel ? 7.5f : 15.0f);
        Effect(125, 80.0f, 80.0f);
        Effect(126, 0.0f, 80.0f);
        PlaySystemSe(31);
    }
    if (sequenceIndex != 1) return;
    DashDust(facing);
    const bool toward = stickX * facing >= 1;
    if (!guardCancel && stickY < 0) {
        SetAction(toward ? 212 : 211);
        return;
    }
    ++ActionFlag();
    const int16_t releasedAfter = guardCancel ? 15 : 5;
    if ((!toward && ActionFlag() > releasedAfter) || ActionFlag() > 60) SetAction(204);
}

void Feldra::UpdateBackDash() {
    if (sequenceIndex == 0 || sequenceIndex == 4) {
        if (StartFallIfUnsupported()) return;
    }
    if (!IsStandingOnGround()) DashDust(static_cast<int8_t>(-facing));
    if (sequenceIndex <= 3) {
        if (FallIntoSequence(4)) return;
    }
    if (AdvanceIntoStand()) return;
    if (EnteredSequence(1)) {
        SetHorizontalSpeedScaled(-10.0f);
        speedY = 2.0f;
        gravity = 0.2f;
        Effect(125, 0.0f, 80.0f, static_cast<int8_t>(-facing));
        Effect(126, 0.0f, 80.0f, static_cast<int8_t>(-facing));
        PlaySystemSe(31);
    }
}

// 202 and 226 forward, 203 and 225 backward; the guard-cancel forms end in a
// fall, the plain ones do not test the end.
void Feldra::UpdateAirDash() {
    const int16_t id = actionId;
    const bool back = id == 203 || id == 225;
    speedY -= gravity;
    if (HasLanded()) {
        SettleOnGround();
        SetAction(10);
        return;
    }
    const int16_t s = sequenceIndex;
    const bool dusty = back ? (s <= 1 || (id == 225 && s == 2)) : (s == 1 || s == 2);
    if (dusty) DashDust(back ? static_cast<int8_t>(-facing) : facing);
    const bool ended = AdvanceFrame();
    if ((id == 225 || id == 226) && ended) {
        SetAction(9);
        return;
    }
    if (!back && EnteredSequence(1)) {
        ActionFlag() = 0;
        SetHorizontalSpeedScaled(7.5f);
        speedY = 3.5f;
        gravity = 0.45f;
        Effect(125, 80.0f, 110.0f);
        Effect(126, 0.0f, 110.0f);
        PlaySystemSe(31);
    }
    if (back && EnteredFrame(0, 1)) {
        SetHorizontalSpeedScaled(-7.5f);
        speedY = 3.5f;
        gravity = 0.45f;
        Effect(125, 0.0f, 120.0f, static_cast<int8_t>(-facing));
        Effect(126, 0.0f, 120.0f, static_cast<int8_t>(-facing));
        PlaySystemSe(31);
    }
    const bool turn = id == 225 ? EnteredFrame(0, 9)
                      : back    ? EnteredFrame(1, 2)
                                : EnteredFrame(2, 5);
    if (turn) TurnToOpponent();
}

void Feldra::UpdateHighJump() {
    if (sequenceIndex == 0) {
        if (StartFallIfUnsupported()) return;
    }
    if (LandOnceLanded()) return;
    if (IsStandingOnGround() || speedY > 0.0f) grazeTimer = 2;
    if (sequenceIndex >= 1) speedY = std::max(speedY - gravity, -20.0f);
    if (sequenceIndex == 1 && speedY < 4.0f) SelectSequence(2);
    AdvanceFrame();
    if (!EnteredSequence(1)) return;
    float sx = 0.0f, sy = 13.5f, g = 0.5f;
    switch (actionId) {
        case 208:
        case 220:
            sy = 18.5f;
            g = 0.55f;
            break;
        case 211:
            sx = 2.0f;
            sy = 18.5f;
            g = 0.55f;
            break;
        case 210:
        case 222: sx = -10.0f; break;
        default: sx = 10.0f; break;
    }
    SetHorizontalSpeedScaled(sx);
    speedY = sy;
    gravity = g;
    keepMomentum = 0;
    Effect(63, 0.0f, 0.0f);
}

// The flight steered by the stick: the target angle comes from the stick
// relative to the facing, the heading turns toward it a few degrees a frame.
void Feldra::UpdateFlight() {
    if (AdvanceInto(9)) return;
    float& angle = flightAngle;
    FlightEntryLook(angle >= 135.0f || angle <= -135.0f);
    if (FlightEndTurns()) return;
    const int32_t toward = stickX * facing > 0 ? 1 : stickX * facing < 0 ? -1 : 0;
    if (stickY < 0)
        ActionCounter() = toward > 0 ? 45 : toward < 0 ? 135 : 90;
    else if (stickY > 0)
        ActionCounter() = toward > 0 ? -45 : toward < 0 ? -135 : -90;
    else if (toward != 0)
        ActionCounter() = toward > 0 ? 0 : 180;
    int16_t s = sequenceIndex;
    if (s >= 9) speedY -= gravity;
    if (s >= 1 && s <= 8) {
        ++actionWork4;
        ActionCounter2() =
            TruncToInt16(WrapDegrees(static_cast<float>(ActionCounter()) - std::trunc(angle)));
        angle = WrapDegrees(angle);
        const float turn = weather == 0 ? 6.0f : 5.0f;
        if (ActionCounter2() > 0)
            angle += turn;
        else if (ActionCounter2() < 0)
            angle -= turn;
        speedX = CosDeg(angle) * floatWork1;
        speedY = SinDeg(angle) * floatWork1;
        if (y > kCeiling && speedY > 0.0f) speedY = 0.0f;
        ConsumeSpirit(weather == 0 ? 4 : 8, 1);
        const float a = std::fabs(angle);
        if ((s == 1 || s == 2) && a > 60.0f) {
            SelectSequence(3);
        } else if (s == 4 || s == 5) {
            if (angle > -45.0f && angle <= 45.0f)
                SelectSequence(1);
            else if (a >= 135.0f)
                SelectSequence(6);
        } else if ((s == 6 || s == 7) && angle > -120.0f && angle < 120.0f) {
            SelectSequence(8);
        }
    }
    s = sequenceIndex;
    if ((buttons[3] == 0 && actionWork4 > 10) || spirit < 1) {
        if (target && (target->x - x) * static_cast<float>(facing) < 0.0f) {
            facing = static_cast<int8_t>(-facing);
            speedX = -speedX;
        }
        const int16_t frame = frameIndex;
        if (s == 1 || s == 2) {
            SelectSequence(9);
        } else if (s == 3) {
            SelectSequence(9);
            SetFrame(frame);
        } else if (s == 4 || s == 5) {
            SelectSequence(10);
        } else if (s == 6 || s == 7) {
            SelectSequence(11);
        } else if (s == 8) {
            SelectSequence(11);
            SetFrame(frame);
        }
    }
    FlightLanding(9);
}

// A landing from a flying sequence slides out in 215 with the sprite's
// rotation reset; from an end sequence it is a plain landing.
void Feldra::FlightLanding(int16_t firstEnd) {
    if (!HasLanded()) return;
    y = GetGroundHeight();
    speedY = 0.0f;
    gravity = 0.0f;
    FlightTouchdown(sequenceIndex < firstEnd);
}

// The flight that homes on the opponent's body from the angle it was given.
void Feldra::UpdateFlight217() {
    if (AdvanceInto(9)) return;
    if (EnteredSequence(1)) PlaySystemSe(31);
    if (EnteredSequenceInto(6, 9)) return;
    float& angle = flightAngle;
    if (target)
        ActionCounter() = TruncToInt16(std::trunc(
            Atan2Deg(target->y + 100.0f - y, static_cast<float>(facing) * (target->x - x))));
    const int16_t s = sequenceIndex;
    if (s == 5 || s == 6) speedY -= gravity;
    if (s >= 1 && s <= 4) {
        ++actionWork4;
        ActionCounter2() =
            TruncToInt16(WrapDegrees(static_cast<float>(ActionCounter()) - std::trunc(angle)));
        const float turn = weather == 0 ? 4.0f : 2.0f;
        if (ActionCounter2() > 0)
            angle += turn;
        else if (ActionCounter2() < 0)
            angle -= turn;
        speedX = CosDeg(angle) * floatWork1;
        speedY = SinDeg(angle) * floatWork1;
        if (y > kCeiling && speedY > 0.0f) speedY = 0.0f;
        floatWork1 = std::min(floatWork1 + 0.3f, 9.0f);
        if (weather == 0)
            ConsumeSpirit(4, 1);
        else
            ConsumeSpirit(8, 60);
        rotationZ = speedX < 0.0f ? 180.0f - angle : -angle;
        if (speedX < 0.0f) {
            if (s == 1) SelectSequence(3);
            if (s == 2) SelectSequence(4);
        } else {
            if (s == 3) SelectSequence(1);
            if (s == 4) SelectSequence(2);
        }
        if (actionTicks % 5 == 1)
            SpawnEffect(125, x + CosDeg(angle) * 100.0f, y + 100.0f + SinDeg(angle) * 100.0f,
                        facing, 1);
    }
    const int16_t now = sequenceIndex;
    if (now >= 1 && now <= 4 && ((buttons[3] == 0 && actionWork4 > 20) || spirit < 1)) {
        ResetParameters();
        const bool inFront = !target || (target->x - x) * static_cast<float>(facing) >= 0.0f;
        const bool flyingForward = now <= 2;
        if (inFront) {
            SelectSequence(flyingForward ? 5 : 6);
        } else {
            facing = static_cast<int8_t>(-facing);
            speedX = -speedX;
            SelectSequence(flyingForward ? 6 : 5);
        }
    }
    FlightLanding(5);
}
