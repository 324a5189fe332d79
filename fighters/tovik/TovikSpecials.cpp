// Tovik's skill-card specials beyond the charge 500: the star throw
// 505/506, the spinning flame 510..513, the rising star 520/521, the rising
// aura 525/526, the thrown field 530/531, the charged flask 540..543, the
// geyser flask 545/547, the bomb 550/551, and the row of ground bursts 599.
// Each update writes its skill slot again before anything else, so the
// combo damage scale always reads the running card's level.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/tovik/Tovik.h"

namespace {

// The skill slot of each special (card id minus 100).
int32_t SlotOf(int32_t action) {
    switch (action) {
        case 505:
        case 506: return 4;
        case 510:
        case 511:
        case 512:
        case 513: return 8;
        case 520:
        case 521: return 1;
        case 525:
        case 526: return 5;
        case 530:
        case 531: return 9;
        case 540:
        case 541:
        case 542:
        case 543: return 2;
        case 545:
        case 547: return 6;
        case 550:
        case 551: return 10;
        case 560:
        case 561:
        case 562:
        case 563: return 3;
        case 565:
        case 566:
        case 567:
        case 568: return 7;
        case 570:
        case 571:
        case 572:
        case 573: return 11;
        default: return -1;
    }
}

}  // namespace

bool Tovik::StartSpecial() {
    if (actionId == 599) {
        StartStillContact();
        return true;
    }
    const int32_t slot = SlotOf(actionId);
    if (slot < 0) return false;
    const bool keep = actionId == 547;  // the air flask keeps its drift
    const float keptX = speedX, keptY = speedY, keptGravity = gravity;
    // The air shots of family 3 hang: a fifth of the drift, no gravity.
    const bool hang = actionId == 562 || actionId == 563 || actionId == 567 || actionId == 568 ||
                      actionId == 572 || actionId == 573;
    bonusIndex = static_cast<int8_t>(slot);
    StopDroppingMomentum();
    actionWork1 = 0;
    ArmHits(0);
    switch (actionId) {
        case 505:
        case 506:
            remainingHits = 1;
            contactState = 1;  // the body deals no hit of its own
            break;
        case 510:
        case 511:
        case 512:
        case 513: floatWork1 = 0.0f; break;
        case 520:
        case 521:
            remainingHits = 99;
            if (actionId == 520 && SlotLevel(1) >= 1) strikeInvulnerability = 2;
            break;
        case 540:
        case 541:
        case 542:
        case 543:
            HoldFlag() = 1;
            floatWork1 = 0.0f;
            actionWork2 = actionWork4 = actionWork5 = 0;
            if (actionId >= 542) Spawn(820, 0.0f, 0.0f, {0.0f, 0.0f, 11.0f}, -1);
            break;
        case 545:
        case 547:
            actionWork2 = actionWork4 = actionWork5 = 0;
            HoldFlag() = 0;
            if (keep) {
                speedX = keptX;
                speedY = keptY;
                gravity = keptGravity;
            }
            break;
        case 550:
        case 551: HoldFlag() = 0; break;
        case 560:
        case 561:
        case 562:
        case 563:
            HoldFlag() = 1;
            floatWork1 = 0.0f;
            actionWork2 = actionWork4 = 0;
            break;
        case 565:
        case 566:
        case 567:
        case 568:
        case 570:
        case 571:
        case 572:
        case 573:
            HoldFlag() = 1;
            actionWork2 = actionWork4 = 0;
            break;
        default: break;
    }
    if (hang) {
        speedX = keptX * 0.2f;
        speedY = keptY * 0.2f;
        gravity = 0.0f;
    }
    return true;
}

bool Tovik::UpdateSpecial() {
    if (actionId == 599) {
        UpdateBurstRow599();
        return true;
    }
    const int32_t slot = SlotOf(actionId);
    if (slot < 0) return false;
    bonusIndex = static_cast<int8_t>(slot);
    switch (actionId) {
        case 505:
        case 506: UpdateStarThrow(); break;
        case 510:
        case 511:
        case 512:
        case 513: UpdateFlameSpin(); break;
        case 520:
        case 521:
        case 525:
        case 526: UpdateRisingStar(); break;
        case 530:
        case 531: UpdateFieldThrow(); break;
        case 540:
        case 541:
        case 542:
        case 543: UpdateChargedFlask(); break;
        case 545:
        case 547: UpdateGeyserFlask(); break;
        case 560:
        case 561:
        case 562:
        case 563: UpdateWeavingVolley(); break;
        case 570:
        case 571:
        case 572:
        case 573: UpdateStarFan(); break;
        case 565:
        case 566:
        case 567:
        case 568: UpdateAimedBeam(); break;
        default: UpdateBombThrow(); break;
    }
    return true;
}

// Lands into sequence s when the ground is reached; true when it did.
bool Tovik::LandInto(int16_t s) {
    if (!HasLanded()) return false;
    SettleOnGround();
    SelectSequence(s);
    return true;
}

void Tovik::UpdateStarThrow() {
    if (sequenceIndex == 3 && StartFallIfUnsupported()) return;
    if (sequenceIndex == 1 || sequenceIndex == 2) {
        ApplyGravity();
        LandInto(3);
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1)) {
        AddCardGaugeScaled(50);
        float angle = 0.0f;
        if (actionId == 506) angle = GetGroundHeight() < y ? 30.0f : -20.0f;
        const float speed = SlotLevel(4) >= 3 ? 35.0f : 27.5f;
        Spawn(811, 109.0f, 84.0f, {angle, speed, 0.0f});
        Effect(127, 200.0f, 0.0f, -1);
        Launch(-7.5f, 10.0f, 0.55f);
        OrbCost(120);
        PlayCharacterSe(26);
    }
}

void Tovik::UpdateFlameSpin() {
    const bool strong = actionId == 511 || actionId == 513;
    if (sequenceIndex == 4 && StartFallIfUnsupported()) return;
    if (sequenceIndex >= 1 && sequenceIndex <= 3) {
        speedX = std::max(speedX - 0.75f, 2.0f);
        ApplyGravity();
        if (LandInto(4)) rotationZ = 0.0f;
    }
    if (sequenceIndex == 1) {
        floatWork1 += 2.0f;
        rotationZ -= 25.0f;
        if (rotationZ < -1080.0f) {
            NextSequence();
            rotationZ = 0.0f;
            return;
        }
    }
    if (sequenceIndex == 3 && actionTicks > 23) {
        SetAction(9);
        return;
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1)) {
        Spawn(812, 50.0f, 50.0f, {0.0f, 0.0f, SlotLevel(8) == 4 ? 2.0f : 0.0f});
        Spawn(812, 50.0f, 50.0f, {0.0f, 0.0f, 1.0f});
        speedX = strong ? 25.0f : 17.5f;
        speedY = strong ? 12.5f : 11.0f;
        gravity = 0.45f;
        OrbCost(120);
        AddCardGaugeScaled(50);
        PlayCharacterSe(6);
        centreX = 0.0f;
        centreY = 100.0f;  // the spin turns about a point 100 above the feet
    }
}

// 520/521 (rising star) and 525/526 (rising aura) share their shape.
void Tovik::UpdateRisingStar() {
    const int16_t id = actionId;
    const bool star = id == 520 || id == 521;
    if ((sequenceIndex == 0 || sequenceIndex == 4) && StartFallIfUnsupported()) return;
    if (id == 520 && sequenceIndex == 0 && SlotLevel(1) >= 1) strikeInvulnerability = 2;
    if (sequenceIndex == 1) {
        const int32_t rise = id == 526 ? 30 : 20;
        if (actionTicks > rise) {
            NextSequence();
            if (id == 525) speedY *= 0.5f;
        }
        if (actionTicks % 3 == 0) {
            const uint32_t angle = RandomUInt32() % 60u;
            const int32_t speed = RandomInt(100);
            const uint32_t look = RandomUInt32() & 3u;
            Spawn(810, 40.0f, 51.0f,
                  {65.0f + static_cast<float>(angle), 10.0f + static_cast<float>(speed) * 0.1f,
                   static_cast<float>(look)});
        }
    }
    if (sequenceIndex >= 1 && sequenceIndex <= 3) {
        speedY -= star ? 0.75f : 0.55f;
        speedX = std::max(speedX - (id == 521 ? 0.4f : 0.5f), 0.0f);
    }
    if (sequenceIndex == 3 && HasLanded()) {
        SettleOnGround();
        NextSequence();
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1)) {
        float aura = 1.0f;
        if (id == 525) {
            const int32_t level = SlotLevel(5);
            aura = level >= 4 ? 5.0f : level >= 2 ? 4.0f : 3.0f;
        } else if (id == 526) {
            aura = 3.0f;
        }
        Spawn(849, 61.0f, 232.0f, {-85.0f, 0.0f, aura});
        Effect(127, 0.0f, 0.0f, -1);
        PlayCharacterSe(star ? 5 : 28);
        OrbCost(120);
        AddCardGaugeScaled(50);
        switch (id) {
            case 520: speedX = 12.5f, speedY = 17.5f; break;
            case 521: speedX = 15.0f, speedY = 25.0f; break;
            case 525: speedX = 7.0f, speedY = 17.5f; break;
            default: speedX = 25.0f, speedY = 20.0f; break;
        }
        gravity = star ? 0.6f : 0.5f;
        if (id == 520) strikeInvulnerability = 0;
        if (!star) contactState = 1;
    }
    if (!star && EnteredSequence(3)) contactState = 1;
}

void Tovik::UpdateFieldThrow() {
    if (StartFallIfUnsupported()) return;
    if (AdvanceInto(0)) return;
    if (EnteredFrame(0, 5)) {
        if (actionId == 530)
            Spawn(817, 18.0f, 164.0f, {-70.0f, 30.0f, 0.0f});
        else
            Spawn(817, 74.0f, 164.0f, {-40.0f, 50.0f, 0.0f});
        Effect(127, 0.0f, 0.0f, -1);
        PlayCharacterSe(30);
        OrbCost(120);
        AddCardGaugeScaled(50);
        contactState = 1;
    }
}

void Tovik::UpdateChargedFlask() {
    const bool air = actionId >= 542;
    const bool buttonC = actionId == 541 || actionId == 543;
    if (!air || sequenceIndex == 3) {
        if (StartFallIfUnsupported()) return;
    } else {
        ApplyGravity();
        if (LandInto(3)) return;
    }
    if (buttons[buttonC ? 2 : 1] == 0) HoldFlag() = 0;
    if (AdvanceInto(0)) return;
    if (air && EnteredSequence(3)) {
        SetAction(9);
        return;
    }
    if (EnteredFrame(2, 1)) {
        AddCardGaugeScaled(50);
        OrbCost(120);
        contactState = 1;
        Spawn(820, 70.0f, 165.0f, {4.0f, floatWork1 / 40.0f, 0.0f});
        PlayCharacterSe(7);
    }
    if (air && EnteredFrame(2, 4)) gravity = 0.5f;
    if (sequenceIndex == 1) {
        // The charge lasts while the button is held, at most 60 frames.
        if (HoldFlag() && actionTicks < 60)
            floatWork1 += buttonC ? 2.0f : 1.0f;
        else
            NextSequence();
    }
}

void Tovik::UpdateGeyserFlask() {
    const bool air = actionId == 547;
    if (!air || sequenceIndex == 1) {
        if (StartFallIfUnsupported()) return;
    } else {
        ApplyGravity();
        if (LandInto(1)) return;
    }
    if (AdvanceInto(0) || EnteredSequenceInto(1, air ? 9 : 0)) return;
    if (!air && EnteredFrame(0, 5)) {
        AddCardGaugeScaled(50);
        OrbCost(120);
        contactState = 1;
        Spawn(821, 70.0f, 165.0f, {0.0f, 6.0f, 4.5f});
        PlayCharacterSe(7);
    }
    if (air && EnteredFrame(0, 6)) {
        PlayCharacterSe(7);
        HopBack();
        contactState = 1;
        Spawn(821, 30.0f, 62.0f, {0.0f, 3.0f, -20.0f});
        OrbCost(120);
        AddCardGaugeScaled(50);
    }
}

bool Tovik::AirShotLanding() {
    if (sequenceIndex == 5) return StartFallIfUnsupported();
    ApplyGravity();
    return AirLandInto(5);
}

bool Tovik::AirShotAfterTick() {
    if (EnteredSequence(5)) {
        SetAction(9);
        return true;
    }
    if (EnteredFrame(4, 5)) gravity = 0.6f;
    return false;
}

void Tovik::UpdateWeavingVolley() {
    const bool air = actionId >= 562;
    const bool buttonC = actionId == 561 || actionId == 563;
    if (air ? AirShotLanding() : StartFallIfUnsupported()) return;
    if (sequenceIndex == 0 || (sequenceIndex == 1 && actionTicks < 10))
        ReleaseHold(buttonC ? 2 : 1);
    if (actionWork1 > 0 && (sequenceIndex == 2 || sequenceIndex == 3)) {
        if (actionWork1 % 4 == 1) {
            contactState = 1;
            PlayCharacterSe(9);
            if (!air) Effect(129, 0.0f, 0.0f, -1);
            const float swing = (buttonC ? 30.0f : 20.0f) * SinDeg(floatWork1) + aimAngle;
            Spawn(825, 44.0f, 85.0f, {swing, 15.0f, static_cast<float>(RandomInt(4))});
            // The weave: 0, -30, 60, -90, 120, ...
            floatWork1 = floatWork1 >= 0.0f ? -(floatWork1 + 30.0f) : -(floatWork1 - 30.0f);
        }
        ++actionWork1;
    }
    if (AdvanceInto(0)) return;
    if (air && AirShotAfterTick()) return;
    const float handY = air ? 107.0f : 95.0f;
    if (sequenceIndex == 1) {
        if (actionTicks >= 4 && actionTicks <= 10 && !HoldFlag()) {
            NextSequence();
            return;
        }
        if (actionTicks == 10 && HoldFlag()) Effect(62, -23.0f, handY);
        if (actionTicks > 24) {
            NextSequence();
            return;
        }
    }
    if (EnteredSequence(1)) Spawn(825, air ? -23.0f : -24.0f, handY, {0.0f, 0.0f, 4.0f});
    if (EnteredFrame(2, 2)) {
        actionWork1 = 1;
        OrbCost(120);
        AddCardGaugeScaled(50);
        ClampOpponentAngle(10.0f, -10.0f);
    }
    if (sequenceIndex == 3 && ((actionTicks > 10 && !HoldFlag()) || actionTicks > 20))
        NextSequence();
}

void Tovik::UpdateStarFan() {
    const bool air = actionId >= 572;
    const bool wide = actionId == 571 || actionId == 573;
    if (air ? AirShotLanding() : StartFallIfUnsupported()) return;
    if (sequenceIndex <= 1) ReleaseHold(2);  // every version reads button C
    if (sequenceIndex == 2 && frameIndex == 2 && frameTimer == 0) {
        AddCardGaugeScaled(50);
        contactState = 1;
        PlayCharacterSe(34);
        OrbCost(120);
        const float hop = wide ? 45.0f : 30.0f;
        const float rise = wide ? 20.0f : 10.0f;
        const float wave = SlotLevel(11) == 4 ? 6.0f : 0.0f;
        Spawn(827, 44.0f, 85.0f, {hop, 0.0f, 4.0f});
        const float sideX = air ? 48.0f : 44.0f, sideY = air ? 104.0f : 85.0f;
        for (int i = 0; i < 3; ++i)
            Spawn(827, sideX, sideY, {hop, rise + 5.0f * static_cast<float>(i), wave});
        for (int i = 0; i < 3; ++i)
            Spawn(827, sideX, sideY, {hop, -(rise + 5.0f * static_cast<float>(i)), wave});
    }
    if (AdvanceInto(0)) return;
    if (air && AirShotAfterTick()) return;
    if (sequenceIndex == 1 && actionTicks > 2) NextSequence();
    if (sequenceIndex == 3 && actionTicks > (wide ? 20 : 10)) NextSequence();
}

void Tovik::UpdateAimedBeam() {
    const bool air = actionId >= 567;
    const bool buttonC = actionId == 566 || actionId == 568;
    if (air ? AirShotLanding() : StartFallIfUnsupported()) return;
    if (sequenceIndex <= 1) ReleaseHold(buttonC ? 2 : 1);
    if (sequenceIndex == 2 && frameIndex == 2 && frameTimer == 0) {
        AddCardGaugeScaled(50);
        contactState = 1;
        PlayCharacterSe(29);
        actionWork3 = static_cast<int16_t>(OpponentAngle(10));
        PlayCharacterSe(4);
        OrbCost(120);
        const int32_t level = SlotLevel(7);
        const float thickness = level == 4 ? 1.75f : 1.5f;
        const float growth = 25.0f + static_cast<float>((air ? 5 : 10) * level);
        Spawn(826, 44.0f, air ? 104.0f : 85.0f, {thickness, growth, 10.0f});
    }
    if (AdvanceInto(0)) return;
    if (air && AirShotAfterTick()) return;
    if (EnteredSequence(1))
        Spawn(826, air ? -48.0f : -24.0f, air ? 104.0f : 95.0f, {0.0f, 0.0f, 4.0f});
    if (sequenceIndex == 1 && actionTicks > 10 && (!HoldFlag() || actionTicks > 25)) NextSequence();
    if (sequenceIndex == 3 && actionTicks > 40) NextSequence();
}

void Tovik::UpdateBombThrow() {
    if (StartFallIfUnsupported()) return;
    if (AdvanceInto(0)) return;
    if (EnteredFrame(2, 3)) {
        AddCardGaugeScaled(50);
        OrbCost(120);
        contactState = 1;
        const AnchorPoint a = attackFrame ? attackFrame->anchorPoints[0] : AnchorPoint{};
        const float ax = static_cast<float>(a.x), ay = -static_cast<float>(a.y);
        if (actionId == 550)
            Spawn(822, ax, ay, {3.0f, 6.0f, 0.0f});
        else
            Spawn(822, ax, ay, {7.0f, 8.0f, 0.0f});
        PlayCharacterSe(36);
    }
    if (sequenceIndex == 1 && actionTicks > (actionId == 550 ? 3 : 9)) NextSequence();
}

void Tovik::UpdateBurstRow599() {
    ThrowScatterKnife(actionWork1, 807, 801);
    if (AdvanceInto(0)) return;
    if (EnteredFrame(5)) actionWork1 = 1;
}
