// Kessin's special moves 500..573: four skills in three versions each. Skill
// 0 throws slashes, skill 1 rises, throws or counters, skill 2 cuts forward
// or leaps and dives, skill 3 orders the companion.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/kessin/Kessin.h"

namespace {}  // namespace

int32_t Kessin::SkillLevel(int32_t index) const {
    return index >= 0 && index < 32 ? bonusTable[index] : 0;
}

float Kessin::FramePointX() const {
    return attackFrame ? static_cast<float>(attackFrame->anchorPoints[0].x) : 0.0f;
}

float Kessin::FramePointY() const {
    return attackFrame ? static_cast<float>(attackFrame->anchorPoints[0].y) : 0.0f;
}

// The common frame of the projectile specials, after the object itself.
void Kessin::FireSpecial(int32_t voice) {
    contactState = 1;
    PlayCharacterSe(voice);
    SpawnEffect(127, x, y, facing, -1);
    ConsumeSpirit(200, 120);
    AddCardGaugeScaled(50);
}

bool Kessin::StartSpecial() {
    if (IsGroundSkillForm(actionId, 0) || IsGroundSkillForm(actionId, 3)) {
        StartHeldInPlace();
        if (actionId != 500 && actionId != 501 && actionId != 510 && actionId != 511)
            actionWork1 = 0;
        return true;
    }
    switch (actionId) {
        case 520:
        case 521:
        case 540:
        case 541:
        case 545:
        case 550:
        case 551:
        case 525:
        case 526:
            Arm(1);
            ClearVelocity();
            HoldFlag() = 1;
            // Levels 2 to 4 of the throw play their own attempt sequences.
            if ((actionId == 525 || actionId == 526) && SkillLevel(5) >= 2)
                SelectSequence(std::min(SkillLevel(5), 4));
            return true;
        case 529:
            keepMomentum = 0;
            Arm(1);
            ClearVelocity();
            HoldFlag() = 1;
            return true;
        case 530:
        case 531:
            ArmInPlace(0);
            HoldFlag() = 1;
            return true;
        case 546:
            Arm(3);
            ClearVelocity();
            actionWork1 = 0;
            HoldFlag() = 1;
            return true;
        case 572:
        case 573:
            gravity = 0.0f;
            contactState = 0;
            ScaleVelocity(0.1f);
            actionWork1 = 0;
            HoldFlag() = 1;
            return true;
        default: return false;
    }
}

bool Kessin::UpdateSpecial() {
    switch (actionId) {
        case 500:
        case 501:
        case 505:
        case 506:
        case 510:
        case 511: UpdateSlash(); return true;
        case 520:
        case 521: UpdateRisingCut(); return true;
        case 525:
        case 526: UpdateThrow(); return true;
        case 529: UpdateThrowLeap(); return true;
        case 530:
        case 531: UpdateCounter(); return true;
        case 540: UpdateThreeStage(); return true;
        case 545:
        case 546: UpdateDashCut(); return true;
        case 550:
        case 551: UpdateLeapDive(); return true;
        case 560:
        case 561: UpdateGroundOrder(4, 0, 5, 1, 15, true); return true;
        case 565:
        case 566:
        case 570:
        case 571:
            UpdateGroundOrder(static_cast<int16_t>(actionId >= 570 ? 6 : 5), 1, 0, 2, 24, true);
            return true;
        case 572:
        case 573: UpdateAirCompanionOrder(); return true;
        default: return false;
    }
}

void Kessin::UpdateSlash() {
    StartFallIfUnsupported();
    bonusIndex = static_cast<int8_t>(actionId <= 501 ? 0 : actionId <= 506 ? 4 : 8);
    if ((actionId == 510 || actionId == 511) && sequenceIndex == 0 && frameIndex == 6 &&
        frameTimer == 0) {
        // After entering frame 6: checked before the step.
        ConsumeSpirit(200, 120);
        contactState = 1;
        PlayCharacterSe(8);
        const float px = x + facing * FramePointX(), py = y - FramePointY();
        const float two[] = {30.0f, -30.0f}, four[] = {60.0f, 20.0f, -20.0f, -60.0f};
        const float* angles = actionId == 510 ? two : four;
        const int n = actionId == 510 ? 2 : 4;
        for (int i = 0; i < n; ++i) {
            const int32_t values[2] = {FloatParameter(angles[i]), FloatParameter(20.0f)};
            SpawnObject(820, px, py, facing, 1, values, 2);
        }
    }
    if (AnimateOrLeave()) return;
    if ((actionId == 500 || actionId == 501) && EnteredFrame(3)) {
        const int32_t values[1] = {FloatParameter(0.0f)};
        SpawnObject(810, x + 30.0f * facing, y + 150.0f, facing, 1, values, 1);
        FireSpecial(3);
    }
    if ((actionId == 505 || actionId == 506) && EnteredFrame(6)) {
        const float speed = actionId == 505 ? 10.0f : 17.5f;
        Spawn(815, 80.0f, -25.0f, facing, 1, {speed, 0.0f, SkillLevel(4) > 1 ? 3.0f : 0.0f});
        FireSpecial(7);
    }
}

void Kessin::UpdateRisingCut() {
    const bool c = actionId == 521;
    if (sequenceIndex == 0 || sequenceIndex == 3) StartFallIfUnsupported();
    bonusIndex = 1;
    if (c && EnteredSequence(0)) {
        ConsumeSpirit(200, 120);
        AddCardGaugeScaled(50);
        speedX = 15.0f;
        SpawnEffect(128, x + 200.0f * facing, y, facing, -1);
    }
    if (c && sequenceIndex == 0) {
        speedX -= 0.75f;
        StopAtZero();
    }
    if (sequenceIndex == 1 || sequenceIndex == 2) {
        speedX -= 0.4f;
        StopAtZero();
        if (FallIntoSequence(3)) return;
    }
    if (AnimateOrLeave()) return;
    if (EnteredFrame(0, 3)) {
        if (c) PlayCharacterSe(4);
        Spawn(811, 0.0f, 0.0f, facing, 1, {0.0f, 0.0f, c ? 1.0f : 0.0f});
    }
    if (c && EnteredFrame(0, 14)) Spawn(811, 0.0f, 0.0f, facing, 1, {0.0f, 0.0f, 0.0f});
    if (EnteredSequence(1)) {
        if (!c) {
            ConsumeSpirit(200, 120);
            AddCardGaugeScaled(50);
        }
        PlayCharacterSe(4);
        if (c) Arm(1);
        speedX = 15.0f;
        speedY = c ? 17.5f : 15.0f;
        gravity = 0.75f;
        SpawnEffect(127, x, y, facing, -1);
    }
}

void Kessin::UpdateThrow() {
    const bool behind = actionId == 526;
    const int16_t s = sequenceIndex;
    if (s == 0 || (s == 1 && frameIndex >= 6) || (!behind && s >= 2 && s <= 4))
        StartFallIfUnsupported();
    bonusIndex = 5;
    if (buttons[behind ? 2 : 1] == 0) HoldFlag() = 0;
    if (AnimateOrLeave()) return;
    for (int16_t q = 1; q <= 4; ++q)
        if (EnteredSequenceInto(q, 0)) return;
    Character* o = target;
    if (sequenceIndex != 1) {
        if (EnteredFrame(2)) {
            ConsumeSpirit(200, 120);
            AddCardGaugeScaled(25);
            if (o && !o->IsStandingOnGround()) remainingHits = 0;
        }
        if ((contactState == 7 || contactState == 1) && o) {
            NextSequence();
            o->SetAction(100);
            o->ClearVelocity();
            o->facing = static_cast<int8_t>(-facing);
            o->x = x + 95.0f * facing;
            o->y = y;
        }
        return;
    }
    if (!o) return;
    auto place = [&](float dx) { o->x = x + dx * facing; };
    if (EnteredFrame(1)) {
        o->SetAction(102);
        place(55.0f);
    }
    if (EnteredFrame(2)) place(25.0f);
    if (EnteredFrame(3)) place(20.0f);
    if (EnteredFrame(4)) {
        if (behind) {
            place(-5.0f);
            o->facing = facing;
        } else {
            o->SetAction(100);
            place(25.0f);
        }
    }
    if (EnteredFrame(5)) {
        const float dx = behind ? -25.0f : 45.0f;
        const int8_t thrownFacing = static_cast<int8_t>(behind ? facing : -facing);
        if (o->health < 1) {
            place(dx);
            o->knockBackX = -10.0f;
            o->knockBackY = 7.5f;
            o->SetAction(71);
            o->facing = thrownFacing;
        } else {
            o->SetAction(53);
            place(dx);
            if (behind) o->facing = thrownFacing;
        }
    }
    if (EnteredFrame(7) && HoldFlag() == 1) {
        TurnToOpponent();
        SetAction(529);
    }
}

void Kessin::UpdateThrowLeap() {
    if (sequenceIndex == 0 || sequenceIndex == 2) StartFallIfUnsupported();
    if (speedX > 0.0f) {
        speedX -= 1.0f;
        StopAtZero();
    }
    if (sequenceIndex == 1) {
        speedY -= gravity;
        if (HasLanded()) {
            y = GetGroundHeight();
            speedX *= 0.5f;
            speedY = 0.0f;
            NextSequence();
            return;
        }
    }
    if (AnimateOrLeave()) return;
    if (EnteredSequence(1)) {
        PlaySystemSe(29);
        Launch(25.0f, 8.5f, 0.85f);
    }
    if (EnteredSequenceInto(2, 9)) return;
    if (EnteredFrame(4)) PlaySystemSe(28);
}

void Kessin::UpdateCounter() {
    StartFallIfUnsupported();
    bonusIndex = 9;
    if (sequenceIndex == 0) {
        if (frameIndex == 2 && frameTimer == 0) {
            ConsumeSpirit(200, 120);
            AddCardGaugeScaled(30);
            PlayCharacterSe(10);
        }
        if (contactState == 3) {
            ArmHits(1);
            NextSequence();
            PlayCharacterSe(11);
            return;
        }
    }
    if (AnimateOrLeave(1, 0)) return;
    if (EnteredFrame(1, 10)) speedX = 20.0f;
    if (EnteredFrame(1, 11)) {
        PlayCharacterSe(12);
        speedX = 0.0f;
        Arm(1);
    }
    if (EnteredFrame(1, 12)) Spawn(821, 150.0f, 115.0f, facing, 1, {60.0f, 0.0f, 0.0f});
}

void Kessin::UpdateThreeStage() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 1 || s == 4 || (s == 2 && frameIndex < 3)) StartFallIfUnsupported();
    bonusIndex = 2;
    if (s == 0 && frameIndex > 5) speedX -= 0.5f;
    if (s == 0) StopAtZero();
    if (s == 1 && frameIndex > 2) {
        speedX -= 1.0f;
        StopAtZero();
    }
    if (s == 2 || s == 3 || s == 6 || s == 7) {
        speedY -= gravity;
        if (HasLanded()) {
            SelectSequence(s <= 3 ? 4 : 8);
            SettleOnGround();
            return;
        }
    }
    if (AnimateOrLeave()) return;
    for (int16_t q : {1, 2, 5})
        if (EnteredSequenceInto(q, 0)) return;
    if (EnteredFrame(0, 4)) {
        ConsumeSpirit(200, 120);
        AddCardGaugeScaled(25);
        Spawn(812, 0.0f, 0.0f, facing, 1, {0.0f, 0.0f, 0.0f});
        speedX = 12.5f;
        SpawnEffect(128, x + 100.0f * facing, y, facing, -1);
        PlayCharacterSe(5);
    }
    if (EnteredFrame(1, 3)) {
        Spawn(812, 0.0f, 0.0f, facing, 1, {0.0f, 0.0f, 1.0f});
        speedX = 12.5f;
        SpawnEffect(127, x, y, facing, -1);
        AddCardGaugeScaled(25);
        PlayCharacterSe(5);
    }
    const bool high = s == 6;
    if ((s == 2 || high) && EnteredFrame(3)) {
        speedX = high ? 5.0f : 12.5f;
        speedY = high ? 21.0f : 10.0f;
        gravity = high ? 1.5f : 0.75f;
        SpawnEffect(127, x, y, facing, -1);
    }
    if ((s == 2 || high) && EnteredFrame(7)) {
        PlayCharacterSe(6);
        AddCardGaugeScaled(25);
        Spawn(812, 0.0f, 0.0f, facing, 1, {0.0f, 0.0f, 2.0f});
    }
}

void Kessin::UpdateDashCut() {
    StartFallIfUnsupported();
    bonusIndex = 6;
    if (actionId == 546 && frameIndex == 6 && contactState != 0 && remainingHits > 0) {
        if (++actionWork1 > 5) {
            contactState = 0;
            actionWork1 = 0;
        }
    }
    if (AnimateOrLeave(1, 0)) return;
    if (sequenceIndex != 0) return;
    if (frameIndex < 8 && actionTicks % 5 == 0 && speedX > 0.0f) SpawnEffect(127, x, y, facing, -1);
    if (frameIndex > 6) speedX -= 1.0f;
    StopAtZero();
    if (EnteredFrame(5)) {
        ConsumeSpirit(200, 120);
        AddCardGaugeScaled(50);
        PlayCharacterSe(9);
        speedX = 30.0f;
        if (actionId == 545)
            Spawn(817, 0.0f, 0.0f, facing, 1, {0.0f, 0.0f, 0.0f, 1.0f});
        else
            Spawn(817, 0.0f, 0.0f, facing, 1, {0.0f, 0.0f, 2.0f, 1.5f});
    }
    if (EnteredFrame(7)) speedX *= 0.5f;
}

void Kessin::UpdateLeapDive() {
    const bool c = actionId == 551;
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 5) StartFallIfUnsupported();
    bonusIndex = 10;
    ReleaseHold(1);
    if (s == 1 && actionTicks > (c ? 11 : 5)) {
        NextSequence();
        ScaleVelocity(0.25f);
    } else if (s == 2) {
        ScaleVelocity(0.95f);
    } else if (s == 3 || s == 4 || s == 7 || s == 8) {
        speedY -= 0.5f;
        if (HasLanded()) {
            SettleOnGround();
            SelectSequence(5);
            for (int i = 0; i < 10; ++i) {
                const float angle = static_cast<float>(i * 36) + RandomFloat(20);
                const float speed = 10.0f + RandomFloat(20) * 0.1f;
                const int32_t values[3] = {FloatParameter(angle), FloatParameter(speed),
                                           FloatParameter(0.0f)};
                SpawnObject(822, x, y, facing, SinDeg(-angle) > 0.0f ? -1 : 1, values, 3);
            }
            return;
        }
    }
    if (AnimateOrLeave(6, 0)) return;
    if (EnteredSequence(1)) {
        ConsumeSpirit(200, 120);
        AddCardGaugeScaled(50);
        PlayCharacterSe(5);
        SpawnEffect(128, x + 100.0f * facing, y, facing, -1);
        speedX = 25.0f;
        speedY = 25.0f;
    }
    if (EnteredSequence(3)) {
        if (HoldFlag() == 0) {
            PlayCharacterSe(9);
            speedX = 0.0f;
            speedY = c ? -40.0f : -30.0f;
        } else {
            SpawnEffect(62, x + facing * FramePointX(), y - FramePointY(), facing, 1);
            SelectSequence(6);
            speedX = speedY = 0.0f;
        }
    }
    if (EnteredSequence(7)) {
        PlayCharacterSe(9);
        speedX = 0.0f;
        speedY = c ? -30.0f : -40.0f;
    }
    if (EnteredSequence(4) || EnteredSequence(8))
        Spawn(822, 0.0f, 0.0f, facing, 1, {0.0f, 0.0f, 1.0f});
}

void Kessin::UpdateAirCompanionOrder() {
    if (sequenceIndex == 4) {
        StartFallIfUnsupported();
    } else {
        if (FallIntoSequence(4)) return;
    }
    if (AnimateOrLeave(4, 9)) return;
    if (EnteredSequence(1)) OrderCompanion(6);
    if (EnteredSequence(3)) gravity = 0.5f;
}

// Skill 3's order: the companion acts, Kessin's own boxes deal nothing.
void Kessin::OrderCompanion(int16_t order) {
    companionOrder = order;
    ConsumeSpirit(200, 120);
    contactState = 1;
    AddCardGaugeScaled(50);
}
