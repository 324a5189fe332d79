// Bexla's normal attacks: the A attacks on the ground (with the A chain) and
// in the air, the B volleys and the C shots. The held versions are chosen
// once, by whether the attack's button is still down at the named tick.
#include <algorithm>

#include "common/battle/Saturate.h"
#include "common/fighters/bexla/BexlaSteps.h"
#include "earlier/fighters/bexla/Bexla.h"
#include "earlier/fighters/bexla/BexlaData.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace bexla;

namespace {

constexpr int16_t kShot = 800;
constexpr int16_t kHeavyShot = 801;
constexpr int16_t kWave = 807;
constexpr int16_t kPillar = 808;
constexpr int16_t kSlash = 848;

struct AttackPoint {
    float x, y;
};

// The B volleys: muzzle, flash, aim range.
struct BVolley {
    int16_t id;
    AttackPoint muzzle, flash;
    int16_t aimLo, aimHi;
};
constexpr BVolley kVolleys[4] = {
    {400, {114.0f, 96.0f}, {65.0f, 55.0f}, -30, 30},
    {401, {90.0f, 158.0f}, {65.0f, 55.0f}, -60, -40},
    {404, {83.0f, 117.0f}, {-35.0f, 135.0f}, -30, 30},
    {406, {67.0f, 75.0f}, {-35.0f, 135.0f}, 40, 60},
};

// The C shots: flash frame and point, firing frame of the tap and of the
// held version, muzzle.
struct CShot {
    int16_t id;
    int16_t flashFrame;
    AttackPoint flash;
    int16_t tapFrame, heldFrame;
    AttackPoint muzzle;
    // From these frames of sequences 0 and 2 on the shot falls.
    int16_t fallFrame0, fallFrame2;
};
constexpr CShot kShots[3] = {
    {410, 6, {67.0f, 57.0f}, 8, 2, {48.0f, 100.0f}, 0, 0},
    {414, 4, {62.0f, 108.0f}, 5, 1, {62.0f, 108.0f}, 8, 4},
    {416, 3, {14.0f, 197.0f}, 4, 1, {55.0f, 80.0f}, 4, 1},
};

}  // namespace

bool Bexla::UpdateNormal() {
    const int16_t id = actionId;
    if ((id >= 300 && id <= 305) || (id >= 320 && id <= 322)) {
        if (id == 302)
            UpdateLunge302();
        else if (id == 304)
            UpdateKick304();
        else
            UpdateGroundA();
        return true;
    }
    switch (id) {
        case 306:
        case 307:
        case 308:
        case 309: return UpdateAirA();
        case 310: UpdateDive310(); return true;
        case 400:
        case 401:
        case 404:
        case 406: UpdateVolley(); return true;
        case 402: UpdateDownB402(); return true;
        case 408: UpdateDashB408(); return true;
        case 410:
        case 414:
        case 416: UpdateShotC(); return true;
        case 412: UpdateDownC412(); return true;
        case 418: UpdateDashC418(); return true;
        default: return false;
    }
}

int16_t Bexla::AimAt(int16_t lo, int16_t hi) const {
    int32_t aim = 0;
    if (opponent)
        aim = -TruncToInt32(
            Atan2Deg(opponent->y - y, (opponent->x - x) * static_cast<float>(facing)));
    return static_cast<int16_t>(std::clamp<int32_t>(aim, lo, hi));
}

// ---- Ground A ---------------------------------------------------------------------

void Bexla::UpdateGroundA() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    if (CheckWeatherHighJump(id == 305 || id == 322 ? 1 : 0)) return;
    if (id == 300 || id == 301 || id == 320 || id == 303) {
        if (keepMomentum) {
            speedX -= id == 303 ? 0.6f : 0.5f;
            if (speedX < 0.0f) {
                speedX = 0.0f;
                keepMomentum = 0;
            }
        }
    }
    switch (id) {
        case 321:
            if (frameIndex >= 2) speedX = std::max(speedX - 2.0f, 0.0f);
            break;
        case 322:
            if (speedX > 0.0f) speedX -= 0.75f;
            if (speedX < 0.0f) speedX = 0.0f;
            break;
        case 301:
            if (frameIndex >= 5) speedX = std::max(speedX - 1.5f, 0.0f);
            break;
        case 305:
            if (frameIndex >= 5 && speedX > 0.0f) speedX = std::max(speedX - 1.0f, 0.0f);
            break;
        default: break;
    }
    if (AdvanceFrame()) {
        SetAction(id == 303 ? kActionCrouch : kActionStand);
        return;
    }
    switch (id) {
        case 300:
        case 320:
            if (EnteredFrame(3)) {
                PlaySystemSe(27);
                keepMomentum = 0;
            }
            return;
        case 321:
            if (EnteredFrame(2)) {
                PlaySystemSe(28);
                keepMomentum = 0;
            }
            return;
        case 322:
            if (EnteredSequence(1)) {
                SetAction(kActionStand);
                return;
            }
            if (EnteredFrame(0, 3)) speedX = 17.5f;
            if (EnteredFrame(0, 5)) PlaySystemSe(28);
            return;
        case 301:
            if (EnteredFrame(4)) {
                PlaySystemSe(27);
                speedX = 5.0f;
                keepMomentum = 0;
            }
            return;
        case 303:
            // Each new frame below 12 rearms the hit (six in all).
            if (frameTimer == 0 && frameIndex < 12) contactState = 0;
            if (frameTimer == 0 &&
                (frameIndex == 3 || frameIndex == 5 || frameIndex == 7 || frameIndex == 9))
                PlaySystemSe(27);
            return;
        case 305:
            if (EnteredFrame(3)) speedX = 10.0f;
            if (EnteredFrame(4)) PlaySystemSe(27);
            return;
        default: return;
    }
}

void Bexla::UpdateLunge302() {
    StartFallIfUnsupported();
    if (CheckWeatherHighJump(1)) return;
    if (frameIndex < 4 && buttons[kA] == 0) CancelReady() = 0;
    if (speedX > 0.0f) speedX -= 1.5f;
    if (speedX < 0.0f) speedX = 0.0f;
    if (AdvanceFrame() || EnteredSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredFrame(0, 3)) {
        if (CancelReady() == 1) {
            NextSequence();
            Effect(kChargeFlash, 40.0f, 70.0f, facing);
            return;
        }
        speedX = 20.0f;
    }
    if (EnteredFrame(0, 4)) {
        PlaySystemSe(28);
        Spawn(kSlash, 130.0f, 80.0f, 1, {0.0f, 0.0f, 1.0f});
    }
    if (EnteredFrame(1, 1)) {
        speedX = 20.0f;
        PlaySystemSe(28);
        Spawn(kSlash, 130.0f, 80.0f, 1, {0.0f, 0.0f, 1.0f});
    }
}

void Bexla::UpdateKick304() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 2 || s == 5 || s == 6) StartFallIfUnsupported();
    if (buttons[kA] == 0) CancelReady() = 0;
    switch (s) {
        case 1:
            ApplyGravity();
            if (HasLanded()) {
                speedY = gravity = 0.0f;
                Land();
                SelectSequence(2);
                return;
            }
            break;
        case 2: speedX = std::max(speedX - 1.5f, 0.0f); break;
        case 4:
            ApplyGravity();
            if (HasLanded()) {
                speedY = 0.0f;
                Land();
                SelectSequence(5);
                PlaySystemSe(29);
                return;
            }
            break;
        default: break;
    }
    if (HopSkidStep(*this, s)) return;
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredSequence(1)) {
        if (CancelReady() == 1) {
            SelectSequence(3);
            Effect(kChargeFlash, 0.0f, 50.0f, facing);
            return;
        }
        keepMomentum = 0;
        PlaySystemSe(28);
        speedX = 10.0f;
        speedY = 12.0f;
        gravity = 0.75f;
    }
    if (EnteredSequence(3)) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredSequence(4)) {
        speedX = 18.0f;
        speedY = 5.0f;
        gravity = 1.0f;
    }
}

// ---- Air A -------------------------------------------------------------------------

bool Bexla::UpdateAirA() {
    const int16_t id = actionId;
    ApplyGravity();
    if (HasLanded()) {
        LandTo10();
        return true;
    }
    if (id == 307 && frameIndex >= 3) speedX = std::max(speedX - 0.5f, 6.0f);
    if (sequenceIndex == 1 &&
        ((id == 306 && actionTicks > 12) || (id == 308 && actionTicks > 10))) {
        NextSequence();
        return true;
    }
    if (AdvanceFrame()) {
        SetAction(kActionFall);
        return true;
    }
    switch (id) {
        case 306:
            if (EnteredFrame(0, 1)) {
                PlaySystemSe(27);
                Spawn(kSlash, 150.0f, 65.0f, 1, {0.0f, 0.0f, 3.0f});
            }
            break;
        case 307:
            if (EnteredFrame(2)) {
                PlaySystemSe(29);
                speedX = 15.0f;
                speedY = 5.0f;
                gravity = 0.35f;
            }
            break;
        case 308:
            if (EnteredFrame(4)) {
                PlaySystemSe(29);
                Spawn(kSlash, 0.0f, 0.0f, 1, {0.0f, 0.0f, 5.0f});
            }
            break;
        case 309:
            if (EnteredFrame(2)) {
                PlaySystemSe(29);
                speedX = 5.0f;
                speedY = 15.0f;
                gravity = 0.9f;
            }
            break;
        default: break;
    }
    return true;
}

void Bexla::UpdateDive310() {
    // The dive may hit again every sixth tick, up to its three hits.
    if (contactState != 0 && ++ActionCounter() > 5) {
        contactState = 0;
        ActionCounter() = 0;
    }
    if (sequenceIndex == 1) {
        if (DiveSpinLands(*this)) {
            speedY = 0.0f;
            Land();
            NextSequence();
            rotationZ = 0.0f;
            return;
        }
    }
    if (sequenceIndex == 2) speedX = std::max(speedX - 1.0f, 0.0f);
    if (AdvanceFrame()) SetAction(kActionStand);
}

// ---- B ---------------------------------------------------------------------------------

void Bexla::FireVolley(float mx, float my) {
    int16_t& fired = ActionCounter2();
    contactState = 1;
    if (fired == 0) ConsumeSpirit(kOrbSpirit, 45);
    AddCardGaugeScaled(10);
    const float aim = static_cast<float>(ActionCounter3());
    if (CancelReady() == 0) {
        Spawn(kShot, mx, my, 1, {static_cast<float>(fired - 2) * 5.0f + aim, 15.0f, 0.0f});
    } else {
        for (int i = 0; i < 2; ++i) {
            const float angle = static_cast<float>(RandomRange(0, 30)) + aim - 15.0f;
            const float speed = 15.0f - static_cast<float>(RandomRange(0, 5));
            Spawn(kShot, mx, my, 1, {angle, speed, 0.0f});
        }
    }
    PlayCharacterSe(0);
    ++fired;
}

void Bexla::UpdateVolley() {
    const int16_t id = actionId;
    const BVolley& v = *std::find_if(std::begin(kVolleys), std::end(kVolleys),
                                     [id](const BVolley& row) { return row.id == id; });
    const bool air = id == 404 || id == 406;
    if (!air) {
        StartFallIfUnsupported();
    } else {
        if (sequenceIndex == 8) StartFallIfUnsupported();
        ApplyGravity();
        if (sequenceIndex < 8 && HasLanded()) {
            SelectSequence(8);
            airActions[0] = 0;
            Land();
            ClearVelocity();
            ActionCounter() = 0;  // no further volleys
            return;
        }
    }
    if (sequenceIndex == 0 && buttons[kB] == 0) CancelReady() = 0;
    int16_t& clock = ActionCounter();
    if (clock > 0) {
        clock = static_cast<int16_t>(std::min<int32_t>(clock + 1, INT16_MAX));
        if (clock % 3 == 1 && ActionCounter2() < 5) FireVolley(v.muzzle.x, v.muzzle.y);
    }
    const int32_t heldLimit = air ? 28 : 20;
    if ((sequenceIndex == 2 && actionTicks > 20) || (sequenceIndex == 4 && actionTicks > 15) ||
        (sequenceIndex == 6 && actionTicks > heldLimit)) {
        const bool outOfAim = sequenceIndex != 4;
        NextSequence();
        if (air && outOfAim) gravity = 0.35f;
        return;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredSequence(1) && CancelReady() == 1) {
        SelectSequence(4);
        Effect(kChargeFlash, v.flash.x, v.flash.y, facing);
        return;
    }
    if (EnteredSequence(2) || EnteredSequence(6)) {
        ActionCounter3() = AimAt(v.aimLo, v.aimHi);
        clock = 1;
    }
    if (EnteredSequence(4) || (air && EnteredSequence(8)))
        SetAction(air ? kActionFall : kActionStand);
}

void Bexla::UpdateDownB402() {
    StartFallIfUnsupported();
    if (sequenceIndex == 2 && actionTicks > 10) {
        NextSequence();
        return;
    }
    if (AdvanceFrame()) {
        SetAction(kActionCrouch);
        return;
    }
    if (EnteredSequence(2)) {
        contactState = 1;
        AddCardGaugeScaled(30);
        Spawn(kWave, 94.0f, 0.0f, 1, {0.0f, 0.0f, 0.0f});
        Spawn(kWave, 94.0f, 0.0f, 1, {0.0f, 0.0f, 1.0f});
        PlayCharacterSe(1);
        ConsumeSpirit(kOrbSpirit, 45);
    }
    if (EnteredSequence(4)) SetAction(kActionCrouch);
}

void Bexla::UpdateDashB408() {
    if (sequenceIndex == 1 || sequenceIndex == 2) StartFallIfUnsupported();
    if (sequenceIndex == 0 && frameIndex == 2) {
        ApplyGravity();
        if (HasLanded()) {
            Land();
            gravity = speedY = 0.0f;
            NextSequence();
            PlaySystemSe(29);
            return;
        }
    }
    if (sequenceIndex == 1 && actionTicks > 10) {
        NextSequence();
        return;
    }
    if (sequenceIndex == 2) speedX = std::max(speedX - 1.0f, 0.0f);
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredFrame(0, 2)) {
        speedY = 3.5f;
        gravity = 0.75f;
    }
    if (EnteredSequence(1)) PlaySystemSe(28);
}

// ---- C -----------------------------------------------------------------------------------

void Bexla::UpdateShotC() {
    const int16_t id = actionId;
    const CShot& shot = *std::find_if(std::begin(kShots), std::end(kShots),
                                      [id](const CShot& row) { return row.id == id; });
    if (id == 410) {
        StartFallIfUnsupported();
    } else {
        const bool falling = (sequenceIndex == 0 && frameIndex >= shot.fallFrame0) ||
                             (sequenceIndex == 2 && frameIndex >= shot.fallFrame2);
        if (falling) {
            gravity = 0.6f;
            speedY -= 0.6f;
            if (HasLanded()) {
                ClearVelocity();
                Land();
                SelectSequence(3);
                return;
            }
        }
        if (sequenceIndex == 3) StartFallIfUnsupported();
    }
    if (buttons[kC] == 0) CancelReady() = 0;
    if (sequenceIndex == 1 && actionTicks > 24) {
        NextSequence();
        return;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredFrame(0, shot.flashFrame) && CancelReady() == 1) {
        Effect(kChargeFlash, shot.flash.x, shot.flash.y, facing);
        NextSequence();
        return;
    }
    const bool held = sequenceIndex == 2;
    if (EnteredFrame(0, shot.tapFrame) || EnteredFrame(2, shot.heldFrame)) {
        const float angle = id == 416 ? 45.0f : static_cast<float>(AimAt(-10, 10));
        Spawn(kHeavyShot, shot.muzzle.x, shot.muzzle.y, 1,
              {angle, 10.0f, 1.0f, held ? 1.0f : 0.0f});
        PlayCharacterSe(2);
        ConsumeSpirit(kOrbSpirit, 60);
        contactState = 1;
        AddCardGaugeScaled(50);
        if (id == 416) {
            speedX = -5.0f;
            speedY = 6.5f;
            gravity = 0.6f;
            ActionValue4() = 45.0f;
        }
    }
    if (EnteredSequence(1)) {
        SetAction(id == 410 ? kActionStand : kActionFall);
        return;
    }
    if (id != 410 && EnteredSequence(3)) SetAction(kActionFall);
}

void Bexla::UpdateDownC412() {
    StartFallIfUnsupported();
    if (buttons[kC] == 0) CancelReady() = 0;
    if (sequenceIndex == 1 && actionTicks > 20) {
        NextSequence();
        return;
    }
    if (AdvanceFrame() || EnteredSequence(3)) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredFrame(0, 5)) {
        ConsumeSpirit(kOrbSpirit, 60);
        contactState = 1;
        AddCardGaugeScaled(50);
        PlayCharacterSe(3);
        Spawn(kPillar, 0.0f, 0.0f, -1, {0.0f, 0.0f, 0.0f});
        Spawn(kPillar, 0.0f, 0.0f, -1, {0.0f, 0.0f, 1.0f});
    }
}

void Bexla::UpdateDashC418() {
    if ((sequenceIndex == 0 && frameIndex <= 2) || sequenceIndex == 2) StartFallIfUnsupported();
    ApplyGravity();
    if (sequenceIndex < 2 && HasLanded()) {
        Land();
        gravity = speedY = 0.0f;
        SelectSequence(2);
        return;
    }
    if (sequenceIndex == 2) speedX = std::max(speedX - 2.0f, 0.0f);
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredFrame(0, 3)) {
        speedY = 10.0f;
        gravity = 0.85f;
        PlaySystemSe(29);
    }
}

}  // namespace dorna
