// Tulva's shots of button 3: the orb shots 410, 411 and 414..417 with their
// charged volleys, the disc 412 and the dash's hop 418.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/tulva/Tulva.h"

bool Tulva::StartShot() {
    switch (actionId) {
        case 410:
        case 411:
        case 412:
            StartInPlace();
            actionWork1 = actionWork2 = actionWork4 = 0;
            if (actionId != 411) actionWork5 = 0;
            if (actionId != 412) HoldFlag() = 1;
            return true;
        case 414:
        case 415:
        case 416:
        case 417: {
            const float k = actionId >= 416 ? 0.15f : 0.2f;
            gravity = 0.0f;
            contactState = 0;
            actionWork1 = actionWork2 = actionWork4 = 0;
            if (actionId == 414) actionWork5 = 0;
            HoldFlag() = 1;
            speedX *= k;
            speedY *= k;
            return true;
        }
        case 418:
            ArmHits(1);
            speedX = 10.5f;
            return true;
        default: return false;
    }
}

bool Tulva::UpdateShot() {
    switch (actionId) {
        case 410:
        case 411: UpdateOrbShot(); return true;
        case 412: UpdateDiscShot(); return true;
        case 414:
        case 415:
        case 416:
        case 417: UpdateAirOrbShot(); return true;
        case 418: UpdateDashHop(); return true;
        default: return false;
    }
}

void Tulva::FireOrbs(float dx, float dy, std::initializer_list<float> angles, float speed,
                     float sequence) {
    contactState = 1;
    ConsumeSpirit(200, 60);
    AddCardGaugeScaled(50);
    PlayCharacterSe(1);
    for (float a : angles) Spawn(801, dx, dy, {a, speed, sequence});
}

void Tulva::UpdateOrbShot() {
    StartFallIfUnsupported();
    ReleaseHold(2);
    if (AdvanceIntoStand()) return;
    if (EnteredSequenceInto(1, 0)) return;
    ChargePoint(5, 0.0f, 160.0f);
    const bool fan = actionId == 411;
    if (EnteredFrame(0, 6)) {
        if (fan)
            FireOrbs(70.0f, 140.0f, {10.0f, -10.0f, 20.0f, -20.0f}, 35.0f, 3.0f);
        else
            FireOrbs(130.0f, 140.0f, {0.0f}, 15.0f, 0.0f);
    }
    if (EnteredFrame(1, 2)) {
        if (fan)
            FireOrbs(70.0f, 140.0f, {15.0f, 0.0f, -15.0f, 35.0f, -35.0f}, 35.0f, 3.0f);
        else
            FireOrbs(130.0f, 140.0f, {0.0f}, 22.5f, 0.0f);
    }
}

void Tulva::UpdateDiscShot() {
    if ((sequenceIndex == 0 && frameIndex >= 2) || sequenceIndex == 1) {
        speedY -= gravity;
        SlowTo(0.1f, 1.0f);
        if (LandIntoSequence(2)) return;
    } else {
        StartFallIfUnsupported();
    }
    if (AdvanceIntoStand()) return;
    if (EnteredFrame(0, 2)) {
        speedX = speedY = 6.0f;
        gravity = 0.2f;
    }
    if (!EnteredFrame(0, 9)) return;
    ConsumeSpirit(200, 60);
    AddCardGaugeScaled(50);
    contactState = 1;
    PlayCharacterSe(16);
    Spawn(802, 75.0f, 168.0f, {-20.0f, 13.0f, 0.0f});
    const float ground = GetGroundHeight();
    for (int32_t i = 0; i < 360; i += 60) {
        const float a = static_cast<float>(i + 30 + RandomInt(30));
        SpawnObjectWith(802, x, ground, facing, a >= 0.0f && a <= 180.0f ? 1 : -1, {a, 15.0f, 2.0f},
                        3);
    }
}

void Tulva::UpdateAirOrbShot() {
    const int16_t id = actionId;
    if (sequenceIndex == 2) StartFallIfUnsupported();
    ReleaseHold(2);
    if (sequenceIndex < 2) {
        speedY -= gravity;
        if (LandIntoSequence(2)) return;
    }
    if (AdvanceIntoStand()) return;
    if (EnteredSequence(1) || EnteredSequence(2)) {
        SetAction(9);
        return;
    }
    static constexpr int16_t kCharge[4] = {5, 5, 3, 3}, kFire[4] = {6, 6, 4, 4},
                             kFall[4] = {9, 9, 7, 7}, kChargedFall[4] = {5, 5, 6, 6};
    const int32_t k = id - 414;
    if (id >= 416)
        ChargePoint(kCharge[k], -47.0f, 132.0f);
    else
        ChargePoint(kCharge[k], 0.0f, 155.0f);
    if (EnteredFrame(0, kFall[k]) || EnteredFrame(1, kChargedFall[k])) gravity = 0.5f;
    const bool first = EnteredFrame(0, kFire[k]);
    if (!first && !EnteredFrame(1, 2)) return;
    switch (id) {
        case 414: FireOrbs(130.0f, 145.0f, {0.0f}, first ? 15.0f : 22.5f, 0.0f); return;
        case 415:
            if (first)
                FireOrbs(70.0f, 140.0f, {10.0f, -10.0f, 20.0f, -20.0f}, 35.0f, 3.0f);
            else
                FireOrbs(70.0f, 140.0f, {15.0f, 0.0f, -15.0f, 35.0f, -35.0f}, 35.0f, 3.0f);
            return;
        default: {
            const float a = id == 416 ? 30.0f : 50.0f;
            const float dx = id == 416 ? 62.0f : 46.0f, dy = id == 416 ? 114.0f : 106.0f;
            if (first)
                FireOrbs(dx, dy, {a}, 15.0f, 5.0f);
            else
                FireOrbs(dx, dy, {a, a + 20.0f}, 15.0f, 5.0f);
            return;
        }
    }
}

void Tulva::UpdateDashHop() {
    if (sequenceIndex == 2) StartFallIfUnsupported();
    if (IsStandingOnGround()) speedX -= 0.5f;
    if (speedX < 0.0f) speedX = 0.0f;
    if (sequenceIndex < 2) speedY -= gravity;
    if (LandIntoSequence(2)) return;
    if (AdvanceIntoStand()) return;
    if (EnteredFrame(0, 2)) {
        Launch(7.5f, 5.0f, 0.3f);
    }
    if (EnteredFrame(0, 9)) PlaySystemSe(29);
}
