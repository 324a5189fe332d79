// Elvask's normal attacks 300..418: the button-1 strikes and their chain,
// the button-2 shot fans whose shots wait for the release, and the button-3
// slash waves and spread balls.
#include <algorithm>

#include "battle/ActionTable.h"
#include "engine/MathUtil.h"
#include "fighters/elvask/Elvask.h"
#include "fighters/elvask/ElvaskData.h"

using namespace elvask;

// ---- Starts -------------------------------------------------------------------

bool Elvask::StartNormal() {
    const int16_t id = actionId;
    if (StartStandardNormal(10.0f)) return true;
    switch (id) {
        case 307:
        case 309:
            ArmHits(1);
            HoldFlag() = 1;
            return true;
        case 308: ArmHits(1); return true;
        case 400:
        case 401:
        case 402:
            StartInPlace();
            actionWork1 = actionWork2 = 0;
            floatWork1 = 0.0f;
            shotRelease = 0;
            HoldFlag() = 1;
            return true;
        case 404:
        case 406:
            gravity = 0.0f;
            shotRelease = 0;
            floatWork1 = 0.0f;
            actionWork1 = actionWork2 = 0;
            StartHeld();
            ScaleVelocity(0.2f);
            return true;
        case 408:
            speedX = 10.0f;
            ArmDroppingMomentum(3);
            return true;
        case 410:
        case 411: StartHeldInPlace(); return true;
        case 412:
            StartInPlace();
            spreadRelease = 0;
            HoldFlag() = 0;
            return true;
        case 414:
        case 415:
            contactState = 0;
            gravity = 0.0f;
            HoldFlag() = id == 414 ? 1 : 0;
            ScaleVelocity(0.2f);
            return true;
        case 416:
            gravity = 0.0f;
            contactState = 0;
            spreadRelease = 0;
            HoldFlag() = 0;
            ScaleVelocity(0.1f);
            return true;
        case 418:
            speedX = 8.0f;
            ArmHits(2);
            return true;
        default: return false;
    }
}

// ---- Updates ------------------------------------------------------------------

bool Elvask::UpdateNormal() {
    static constexpr ActionRow<Elvask> kRows[] = {
        {300, 305, &Elvask::UpdateGroundNormal}, {320, 322, &Elvask::UpdateGroundNormal},
        {330, 330, &Elvask::UpdateGroundNormal}, {306, 309, &Elvask::UpdateAirNormal},
        {400, 402, &Elvask::UpdateShotFan},      {404, 404, &Elvask::UpdateShotFan},
        {406, 406, &Elvask::UpdateShotFan},      {408, 408, &Elvask::UpdateDashNormal},
        {418, 418, &Elvask::UpdateDashNormal},   {410, 411, &Elvask::UpdateSlash},
        {414, 415, &Elvask::UpdateSlash},        {412, 412, &Elvask::UpdateSpread},
        {416, 416, &Elvask::UpdateSpread},
    };
    return RunActionRow(*this, kRows);
}

void Elvask::UpdateGroundNormal() {
    const int16_t id = actionId;
    if (StartFallIfUnsupported()) return;
    auto easeMomentum = [this](float step) {
        if (!keepMomentum) return;
        const float before = speedX;
        speedX = speedX > 0.0f ? speedX - step : speedX + step;
        if ((before > 0.0f) != (speedX > 0.0f) || speedX == 0.0f) {
            speedX = 0.0f;
            keepMomentum = 0;
        }
    };
    auto slow = [this](float step) { speedX = std::max(speedX - step, 0.0f); };
    if ((id == 302 || id == 304) && buttons[0] == 0) HoldFlag() = 0;
    switch (id) {
        case 300:
        case 330: easeMomentum(0.5f); break;
        case 301:
            easeMomentum(0.5f);
            if (frameIndex > 0) slow(1.5f);
            break;
        case 302:
            if (speedX > 0.0f) slow(1.25f);
            break;
        case 303:
            if (!keepMomentum) {
                if (frameIndex > 2) slow(0.75f);
            } else {
                slow(0.6f);
                if (speedX == 0.0f) keepMomentum = 0;
            }
            break;
        case 304:
            if (keepMomentum) slow(0.6f);
            break;
        case 305:
            if (frameIndex > 4) slow(1.0f);
            break;
        case 320:
            if (frameIndex > 1) slow(2.0f);
            break;
        case 321:
            if (frameIndex > 0) slow(0.5f);
            break;
        case 322:
            if (frameIndex > 5) slow(3.0f);
            break;
        default: break;
    }
    const bool crouching = id == 303 || id == 304;
    if (AdvanceFrame() || ((id == 302 || id == 304) && EnteredSequence(1))) {
        SetAction(crouching ? kActionCrouch : kActionStand);
        return;
    }
    switch (id) {
        case 300:
        case 330: SwingAt(2, 27); break;
        case 301:
        case 321:
            if (EnteredFrame(4)) {
                speedX = 10.0f;
                keepMomentum = 0;
            }
            if (EnteredFrame(5)) PlaySystemSe(28);
            break;
        case 302:
        case 304:
            if (EnteredFrame(0, 4)) {
                if (HoldFlag()) {
                    NextSequence();
                    SpawnEffect(62, x + facing * SpawnX(), y - SpawnY(), facing, 1);
                    return;
                }
                PlaySystemSe(29);
                if (id == 302) speedX = 10.0f;
            }
            if (EnteredFrame(1, 1)) {
                PlaySystemSe(29);
                if (id == 302) speedX = 15.0f;
            }
            break;
        case 303:
            if (EnteredFrame(3)) {
                PlaySystemSe(28);
                speedX = 7.5f;
            }
            break;
        case 305:
            if (EnteredFrame(5)) PlaySystemSe(28);
            break;
        case 320: SwingAt(2, 28); break;
        case 322:
            if (EnteredFrame(4)) {
                PlaySystemSe(29);
                speedX = 15.0f;
                keepMomentum = 0;
            }
            break;
        default: break;
    }
}

void Elvask::UpdateAirNormal() {
    const int16_t id = actionId;
    if (id == 307 && buttons[0] == 0) HoldFlag() = 0;
    speedY -= gravity;
    if (LandOnceLanded()) return;
    if (AdvanceFrame() || (id == 307 && EnteredSequence(1))) {
        SetAction(9);
        return;
    }
    switch (id) {
        case 306:
            if (EnteredFrame(0, 3)) PlaySystemSe(28);
            break;
        case 307:
            if (EnteredFrame(0, 4)) {
                PlaySystemSe(29);
                Launch(-8.0f, 6.0f, 0.5f);
            }
            break;
        case 308:
            if (EnteredFrame(6)) {
                PlaySystemSe(29);
                Launch(-3.0f, 5.0f, 0.5f);
            }
            break;
        case 309:
            if (EnteredFrame(4)) {
                Launch(2.0f, 15.0f, 0.85f);
            }
            if (EnteredFrame(5)) PlaySystemSe(29);
            break;
        default: break;
    }
}

void Elvask::FireFanShot() {
    const int16_t id = actionId;
    const bool second = sequenceIndex == 1;
    float& a = floatWork1;
    const float c = CosDeg(-a), s = SinDeg(-a);
    float ox = second ? c * 100.0f : c * 50.0f;
    float oy = second ? s * 200.0f : s * 100.0f;
    float t = 0.0f;
    if (id == 401 || id == 406) {
        const float u = ox, v = oy;
        ox = u * CosDeg(-45.0f) - v * SinDeg(-45.0f);
        oy = u * SinDeg(-45.0f) + v * CosDeg(-45.0f);
        t = 45.0f;
    } else if (id == 402) {
        ox = second ? c * 200.0f : c * 100.0f;
        oy = second ? s * 50.0f : s * 25.0f;
        t = (second ? 12.0f : 6.0f) * CosDeg(a) - 90.0f;
    }
    if (actionWork1 == 0 || actionWork1 == 8) PlayCharacterSe(0);
    Spawn(800, x + facing * (SpawnX() + ox), y - SpawnY() + oy, 1, {t, 0.0f, 0.0f, a});
    a += second ? 30.0f : 45.0f;
    ++actionWork1;
}

void Elvask::UpdateShotFan() {
    const int16_t id = actionId;
    const bool air = id == 404 || id == 406;
    if (sequenceIndex == 0 && buttons[1] == 0) HoldFlag() = 0;
    if (air ? FallInto(4) : StartFallIfUnsupported()) return;
    if (AdvanceInto(id == 402 ? kActionCrouch : kActionStand)) return;
    if (air && EnteredSequence(4)) {
        SetAction(9);
        return;
    }
    if (air && EnteredFrame(3, 3)) gravity = 0.5f;
    const bool held = HoldFlag() != 0;
    if (EnteredSequence(1)) {
        if (!held) {
            NextSequence();
            return;
        }
        if (id == 402)
            SpawnEffect(62, x - 37.0f * facing, y + 114.0f, facing, 1);
        else
            SpawnEffect(62, x + 37.0f * facing, y + 203.0f, facing, 1);
    }
    if (EnteredSequence(3)) {
        PlayCharacterSe(1);
        AddCardGaugeScaled(30);
        shotRelease = 1;
        ConsumeSpirit(200, 45);
        contactState = 1;
    }
    if (sequenceIndex == 0 && actionWork1 < 8) FireFanShot();
    if (sequenceIndex == 1) {
        if (held && actionWork1 < 20) FireFanShot();
        if (actionTicks > 20) NextSequence();
    }
}

void Elvask::UpdateDashNormal() {
    const int16_t id = actionId;
    if (StartFallIfUnsupported()) return;
    if (id == 408 && frameIndex > 4) speedX = std::max(speedX - 0.35f, 0.0f);
    if (id == 418) {
        if (frameIndex > 8) speedX -= 0.5f;
        if (speedX < 0.0f) speedX = 0.0f;
    }
    if (AdvanceInto(kActionStand)) return;
    if (id == 408 && EnteredFrame(0, 4)) PlaySystemSe(29);
    if (id == 418) {
        SwingAt(4, 29);
        if (EnteredFrame(9)) {
            PlaySystemSe(29);
            contactState = 0;
        }
    }
}

void Elvask::UpdateSlash() {
    const bool air = actionId == 414 || actionId == 415;
    if (air) {
        speedY -= gravity;
        if (sequenceIndex < 2 && HasLanded()) {
            SelectSequence(2);
            airActionCount = 0;
            SettleOnGround();
        }
        if (sequenceIndex == 2 && StartFallIfUnsupported()) return;
    } else if (StartFallIfUnsupported()) {
        return;
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1) || (air && EnteredSequence(2))) {
        SetAction(air ? 9 : kActionStand);
        return;
    }
    if (EnteredFrame(0, 5)) {
        PlayCharacterSe(2);
        Spawn(805, x + 65.0f * facing, y + 112.0f, 1, {0.0f, 20.0f, 0.0f});
        ConsumeSpirit(200, 60);
        contactState = 1;
        AddCardGaugeScaled(50);
    }
    if (air && EnteredFrame(0, 13)) gravity = 0.5f;
}

void Elvask::UpdateSpread() {
    const bool air = actionId == 416;
    if (air ? FallInto(3) : StartFallIfUnsupported()) return;
    if (AdvanceInto(air ? kActionStand : kActionCrouch)) return;
    if (air && EnteredSequence(3)) {
        SetAction(9);
        return;
    }
    if (EnteredSequence(1)) {
        PlayCharacterSe(2);
        Spawn(806, x + facing * SpawnX(), y - SpawnY(), 1, {0.0f, 0.0f, 0.0f});
    }
    if (sequenceIndex == 1 && actionTicks >= 10) NextSequence();
    if (EnteredFrame(2, 1)) {
        PlayCharacterSe(3);
        spreadRelease = 1;
        ConsumeSpirit(200, 60);
        AddCardGaugeScaled(50);
        contactState = 1;
    }
    if (air && EnteredFrame(2, 6)) gravity = 0.5f;
}
