// Vashel's normal attacks: the melee normals 300..330, the rush 310 and the
// shots 400..418, which spend one orb and send a doll.
#include <algorithm>

#include "battle/ActionTable.h"
#include "fighters/vashel/Vashel.h"
#include "fighters/vashel/VashelData.h"

using namespace vashel;

bool Vashel::StartNormal() {
    if (IsStandardGroundShot(actionId)) {
        StartInPlace();
        ClearCounters();
        if (actionId != 402) HoldFlag() = 1;
        return true;
    }
    // 405 is not Vashel's; the air shots keep a gravity.
    if (IsAirShot(actionId) && actionId != 405) {
        StartHeld();
        ScaleVelocity(0.2f);
        ClearCounters();
        gravity = actionId <= 406 ? 0.6f : 0.5f;
        return true;
    }
    switch (actionId) {
        case 300:
        case 303:
        case 321:
        case 330: StartGroundStrike(1); return true;
        case 301:
        case 302:
            StopUnlessMomentum();
            contactState = 0;
            return true;
        case 304:
            ArmDroppingMomentum(0);
            ClearVelocity();
            actionWork1 = actionWork2 = 0;
            return true;
        case 305: StartDashAttack(15.0f); return true;
        case 306:
            actionWork1 = 0;
            ArmHits(1);
            return true;
        case 307:
            contactState = 0;
            ScaleVelocity(0.25f);
            return true;
        case 308:
        case 309:
            contactState = 0;
            actionWork1 = actionWork2 = 0;
            remainingHits = 4;
            if (actionId == 309) {
                HangInAir();
            }
            return true;
        case 310: StartRush(99); return true;
        case 320: ArmDroppingMomentum(1); return true;
        case 322:
            ClearVelocity();
            ArmDroppingMomentum(1);
            HoldFlag() = 1;
            return true;
        case 408:
        case 418:
            contactState = 0;
            keepMomentum = 0;
            speedX = std::max(speedX, actionId == 408 ? 7.5f : 10.0f);
            return true;
        case 409: StartAirShot(); return true;
        default: return false;
    }
}

void Vashel::Release(int16_t id, float dx, float dy, std::initializer_list<float> values,
                     int16_t delay) {
    Spawn(id, dx, dy, 1, values);
    PlayCharacterSe(2);
    ConsumeSpirit(200, delay);
    contactState = 1;
    AddCardGaugeScaled(30);
}

bool Vashel::UpdateNormal() {
    static constexpr ActionRow<Vashel> kRows[] = {
        {300, 305, &Vashel::UpdateQuickNormal},      {320, 321, &Vashel::UpdateQuickNormal},
        {330, 330, &Vashel::UpdateQuickNormal},      {408, 408, &Vashel::UpdateQuickNormal},
        {306, 306, &Vashel::UpdateAirNormal},        {308, 308, &Vashel::UpdateAirNormal},
        {409, 409, &Vashel::UpdateAirNormal},        {307, 307, &Vashel::UpdateAirLandingNormal},
        {309, 309, &Vashel::UpdateAirLandingNormal}, {310, 310, &Vashel::UpdateRush},
        {322, 322, &Vashel::UpdateHeldFollowUp},     {400, 402, &Vashel::UpdateGroundShot},
        {404, 404, &Vashel::UpdateAirShot},          {406, 406, &Vashel::UpdateAirShot},
        {410, 412, &Vashel::UpdateRelayShot},        {414, 416, &Vashel::UpdateAirRelayShot},
        {418, 418, &Vashel::UpdateSpin418},
    };
    return RunActionRow(*this, kRows);
}

// The ground normals that run one advance and end standing (303 and 304
// crouching).
void Vashel::UpdateQuickNormal() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    switch (id) {
        case 303:
            if (keepMomentum || speedX > 0.0f) {
                speedX -= 0.6f;
                if (speedX < 0.0f) {
                    speedX = 0.0f;
                    keepMomentum = 0;
                }
            }
            break;
        case 304:
            BrakeForward(1.0f);
            if (frameIndex >= 4 && frameIndex <= 6) {
                if (actionWork1 % 4 == 0 && actionWork2 < 5) {
                    // The offset does not follow the facing.
                    int32_t raw[3] = {FloatParameter(-10.0f - 13.0f * actionWork2),
                                      FloatParameter(30.0f), FloatParameter(11.0f)};
                    SpawnObject(849, x + 30.0f, y + 100.0f, facing, 1, raw, 3);
                    ++actionWork2;
                }
                ++actionWork1;
            }
            break;
        case 305:
            if (frameIndex >= 4) speedX = std::max(speedX - 0.75f, 0.0f);
            break;
        case 320:
            if (frameIndex >= 2) speedX = std::max(speedX - 2.0f, 0.0f);
            break;
        case 321:
            if (frameIndex >= 4) speedX = std::max(speedX - 1.0f, 0.0f);
            break;
        case 408:
            speedX -= 0.25f;
            if (speedX < 0.0f) {
                speedX = 0.0f;
                keepMomentum = 0;
            }
            break;
        default: MomentumBrake(0.5f); break;
    }
    if (AdvanceInto(id == 303 || id == 304 ? kActionCrouch : kActionStand)) return;
    switch (id) {
        case 300:
        case 330: SwingAt(2, 27); break;
        case 301:
            if (EnteredFrame(2)) Spawn(849, 30.0f, 100.0f, 1, {0.0f, 0.0f, 1.0f});
            break;
        case 302:
            if (EnteredFrame(3)) {
                PlaySystemSe(29);
                Spawn(849, 110.0f, 105.0f, 1, {0.0f, 0.0f, 8.0f});
            }
            break;
        case 303:
            if (EnteredFrame(2)) speedX = 6.0f;
            if (EnteredFrame(3)) PlaySystemSe(28);
            break;
        case 305:
            if (EnteredFrame(2)) PlaySystemSe(29);
            break;
        case 320: SwingAt(2, 28); break;
        case 321:
            if (EnteredFrame(3)) {
                PlaySystemSe(28);
                speedX = 10.0f;
                keepMomentum = 0;
            }
            break;
        case 408:
            if (EnteredFrame(4)) Spawn(849, 30.0f, 100.0f, 1, {0.0f, 0.0f, 19.0f});
            break;
        default: break;
    }
}

// 306, 308 and 409: air normals that land into 10 and end falling.
void Vashel::UpdateAirNormal() {
    const int16_t id = actionId;
    ApplyGravity();
    if (LandInto(kActionLand)) return;
    if (AdvanceInto(9)) return;
    if (id == 306 && EnteredFrame(4)) PlaySystemSe(27);
    if (id != 308) return;
    if (sequenceIndex == 0) {
        if (EnteredFrame(4))
            for (int32_t i = 0; i <= 5; ++i) {
                Spawn(849, 25.0f, 95.0f, 1, {-60.0f * static_cast<float>(i), 13.0f, 17.0f});
                ++actionWork2;
            }
        if (EnteredFrame(5)) {
            speedX = -4.0f;
            speedY = 8.0f;
        }
        if (EnteredFrame(7)) PlaySystemSe(29);
    } else if (sequenceIndex == 1 && frameTimer == 0) {
        contactState = 0;
    }
}

// 307 and 309: air normals with a landing sequence of their own.
void Vashel::UpdateAirLandingNormal() {
    const bool fan = actionId == 309;
    const int16_t landing = fan ? 4 : 1;
    if (sequenceIndex == landing) {
        StartFallIfUnsupported();
    } else if (fan || frameIndex >= 11) {
        ApplyGravity();
        if (LandIntoSequence(landing)) return;
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequenceInto(landing, 9)) return;
    if (!fan) {
        if (EnteredFrame(0, 3)) {
            PlaySystemSe(29);
            Spawn(849, 50.0f, 140.0f, 1, {0.0f, 0.0f, 16.0f});
        }
        return;
    }
    if (EnteredFrame(0, 3))
        for (int32_t i = 0; i <= 5; ++i) {
            Spawn(849, 30.0f, 120.0f, 1, {-60.0f * static_cast<float>(i), 13.0f, 24.0f});
            ++actionWork2;
        }
    if (EnteredFrame(1, 1)) PlaySystemSe(29);
    if (EnteredFrame(2, 4)) gravity = 0.5f;
    if (sequenceIndex == 1 && frameTimer == 0) contactState = 0;
}

void Vashel::UpdateRush() {
    RearmAfter(5, actionWork1);
    if (sequenceIndex == 1) {
        RushRunStep(15.0f);
    } else if (sequenceIndex == 2 && RushLeapLands()) {
        return;
    }
    AdvanceInto(9);
}

void Vashel::UpdateHeldFollowUp() {
    StartFallIfUnsupported();
    speedX = std::max(speedX - 1.5f, 0.0f);
    ReleaseHold(kButtonA);
    if (AdvanceInto(kActionStand) || EnteredSequenceInto(1, kActionStand)) return;
    if (sequenceIndex == 0) {
        if (EnteredFrame(7)) {
            if (HoldFlag() == 1) {
                NextSequence();
                Effect(62, -33.0f, 112.0f, -1);
                return;
            }
            speedX = 15.0f;
        }
        SwingAt(9, 29);
    } else if (sequenceIndex == 1) {
        if (EnteredFrame(11)) speedX = 19.0f;
        if (EnteredFrame(12)) PlaySystemSe(29);
    }
}

void Vashel::UpdateGroundShot() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    if (id == 402) {
        if (AdvanceInto(kActionCrouch)) return;
        if (EnteredFrame(4)) Release(801, 20.0f, 90.0f, {0.0f, 0.0f, 7.0f}, 45);
        return;
    }
    ReleaseHold(kButtonB);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequenceInto(4, kActionStand)) return;
    if (EnteredSequence(1)) {
        if (id == 400 && HoldFlag() == 1) {
            SelectSequence(4);
            Effect(62, 25.0f, 148.0f, 1);
            Release(802, -74.0f, 104.0f, {-74.0f, 100.0f, 0.0f}, 45);
        } else {
            Release(id == 400 ? 801 : 803, -74.0f, 104.0f, {-74.0f, 100.0f, 0.0f}, 45);
        }
    }
    const int32_t t = actionTicks;
    if ((sequenceIndex == 2 && t > (id == 400 ? 19 : 29)) || (sequenceIndex == 4 && t > 24) ||
        (sequenceIndex == 6 && t >= (id == 400 ? 40 : 45)))
        NextSequence();
}

void Vashel::UpdateAirShot() {
    const float variant = actionId == 406 ? 1.0f : 0.0f;
    if (sequenceIndex == 8) StartFallIfUnsupported();
    if (sequenceIndex == 3 || sequenceIndex == 7) ApplyGravity();
    if (sequenceIndex < 8 && LandIntoSequence(8)) return;
    ReleaseHold(kButtonB);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(4) || EnteredSequence(8)) {
        SetAction(9);
        return;
    }
    if (EnteredSequence(1)) {
        if (HoldFlag() == 1) {
            SelectSequence(4);
            Effect(62, 25.0f, 148.0f, 1);
            Release(802, -74.0f, 104.0f, {-74.0f, 100.0f, variant}, 45);
        } else {
            Release(801, -74.0f, 104.0f, {-74.0f, 100.0f, variant}, 45);
        }
    }
    const int32_t t = actionTicks;
    if ((sequenceIndex == 2 && t > 19) || (sequenceIndex == 4 && t > 24) ||
        (sequenceIndex == 6 && t >= 40))
        NextSequence();
}

void Vashel::UpdateRelayShot() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    ReleaseHold(kButtonC);
    if (id == 412 && sequenceIndex == 0 && frameIndex == 10 && frameTimer == 0) speedX = 0.0f;
    if (AdvanceInto(kActionStand)) return;
    if (id == 412) {
        if (EnteredFrame(0, 9)) Release(805, 5.0f, 108.0f, {-80.0f, 40.0f, 0.0f}, 60);
        if (EnteredFrame(0, 10)) speedX = 34.0f;
    } else if (EnteredFrame(0, 3)) {
        Release(805, 5.0f, 108.0f, {id == 410 ? -45.0f : 0.0f, 40.0f, 0.0f}, 60);
    }
    if (EnteredSequence(1)) {
        if (HoldFlag())
            Effect(62, -66.0f, 148.0f, 1);
        else
            SetAction(kActionStand);
    }
}

void Vashel::UpdateAirRelayShot() {
    const int16_t id = actionId;
    if (sequenceIndex == 2) StartFallIfUnsupported();
    ReleaseHold(kButtonC);
    const bool late = sequenceIndex == 1 && frameIndex >= 12;
    if (late) ApplyGravity();
    if ((sequenceIndex == 0 || late) && LandIntoSequence(2)) return;
    if (AdvanceInto(kActionStand)) return;
    if (sequenceIndex == 0) {
        if (EnteredFrame(id == 416 ? 5 : 6)) {
            const float a = id == 414 ? 45.0f : id == 415 ? 0.0f : 80.0f;
            Release(805, 20.0f, 100.0f, {a, 40.0f, 0.0f}, 60);
        }
        if (EnteredFrame(id == 416 ? 8 : 11) && HoldFlag() == 1) {
            Effect(62, -47.0f, 185.0f, 1);
            NextSequence();
            return;
        }
    }
    if (EnteredSequence(1) || EnteredSequence(2)) SetAction(9);
}

void Vashel::UpdateSpin418() {
    StartFallIfUnsupported();
    speedX -= 0.35f;
    if (speedX < 0.0f) {
        speedX = 0.0f;
        keepMomentum = 0;
    }
    if (AdvanceInto(kActionStand)) return;
    for (int16_t f = 2; f <= 5; ++f)
        if (EnteredFrame(f)) {
            const bool front = f == 3 || f == 5;
            Spawn(849, 0.0f, 50.0f, front ? 1 : -1, {0.0f, 0.0f, front ? 23.0f : 21.0f});
            PlaySystemSe(29);
        }
}
