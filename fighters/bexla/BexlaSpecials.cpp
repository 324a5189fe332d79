// Bexla's special moves 500..573: four families in three versions each,
// their starts and their per-update handlers.
#include <algorithm>
#include <cmath>

#include "common/fighters/bexla/BexlaSteps.h"
#include "common/fighters/bexla/VanishSteps.h"
#include "engine/MathUtil.h"
#include "fighters/bexla/Bexla.h"
#include "fighters/bexla/BexlaData.h"
#include "fighters/bexla/BexlaDecisionData.h"
#include "fighters/bexla/BexlaSpecialsData.h"

using namespace bexla;

namespace {

bool IsAirChargeShot(int32_t id) {
    return id == 502 || id == 503 || id == 507 || id == 508 || id == 512 || id == 513;
}
bool IsCVersion(int32_t id) {
    return id == 501 || id == 503 || id == 506 || id == 508 || id == 511 || id == 513;
}
int32_t ChargeSlot(int32_t id) { return id < 505 ? 0 : id < 510 ? 4 : 8; }

}  // namespace

// ---- Shared steps --------------------------------------------------------------

void Bexla::Fire(bool contact) {
    ConsumeSpirit(200, 120);
    AddCardGaugeScaled(50);
    if (contact) contactState = 1;
}

// ---- Starts --------------------------------------------------------------------

bool Bexla::StartSpecial() {
    const int16_t id = actionId;
    if (In(id, 500, 513) && id != 504 && id != 509) {
        contactState = 0;
        if (IsAirChargeShot(id)) {
            ScaleVelocity(0.25f);
        } else {
            ClearVelocity();
        }
        actionWork1 = actionWork2 = actionWork4 = 0;
        HoldFlag() = 1;
        chainHitCounted = 1;
        return true;
    }
    if (IsSkillVersion(id, 3, 2)) {
        StartHeldInPlace();
        // Its field object does not count in the hit-chain window,
        // whatever the previous action left.
        chainHitCounted = 1;
        return true;
    }
    switch (id) {
        case 520:
        case 521:
        case 522:
        case 523:
            contactState = 0;
            if (id <= 521) {
                ClearVelocity();
            } else {
                ScaleVelocity(0.25f);
            }
            chainHitCounted = 1;
            return true;
        case 525:
        case 526:
        case 527:
        case 528:
            actionWork1 = actionWork2 = actionWork5 = 0;
            contactState = 0;
            chainHitCounted = 1;
            if (id <= 526) {
                ClearVelocity();
            } else {
                gravity = 0.0f;
                ScaleVelocity(0.1f);
                Spawn(816, x, y, -1, {0.0f, 0.0f, 8.0f});
            }
            return true;
        case 530:
        case 531:
            StartInPlace();
            chainHitCounted = 1;
            return true;
        case 540:
        case 541:
            StopDroppingMomentum();
            contactState = 0;
            chainHitCounted = 0;
            if (id == 540) {
                remainingHits = 1;
            } else {
                remainingHits = 99;
                actionWork1 = actionWork3 = 0;
            }
            return true;
        case 545:
        case 546:
            ClearVelocity();
            remainingHits = 1;
            contactState = 1;
            keepMomentum = 0;
            chainHitCounted = 1;
            return true;
        case 550:
        case 551:
            ArmInPlace(0);
            keepMomentum = 0;
            chainHitCounted = 1;
            return true;
        case 560:
        case 561:
            speedX = speedY = gravity = 0.0f;
            ArmHits(1);
            chainHitCounted = 0;
            if (skillLevels[3] >= 4) strikeInvulnerability = projectileInvulnerability = 15;
            return true;
        case 565:
        case 566:
            speedX = speedY = gravity = 0.0f;
            actionWork1 = actionWork2 = 0;
            keepMomentum = 0;
            contactState = 0;
            chainHitCounted = 0;
            remainingHits = 1;
            HoldFlag() = 1;
            return true;
        default: return false;
    }
}

// ---- Updates -------------------------------------------------------------------

bool Bexla::UpdateSpecial() {
    const int16_t id = actionId;
    if (In(id, 500, 513) && id != 504 && id != 509) {
        UpdateChargeShot();
        return true;
    }
    switch (id) {
        case 520:
        case 521:
        case 522:
        case 523: UpdateRunes(); return true;
        case 525:
        case 526:
        case 527:
        case 528: UpdateBarriers(); return true;
        case 530:
        case 531: UpdateMine(); return true;
        case 540: UpdateVanishDive(); return true;
        case 541: UpdateVanishDive541(); return true;
        case 545:
        case 546: UpdateVanishRain(); return true;
        case 550:
        case 551: UpdateCounter(); return true;
        case 560:
        case 561: UpdateLeap(); return true;
        case 565:
        case 566: UpdateSlideHop(); return true;
        case 570:
        case 571:
        case 572:
        case 573: UpdateRisingJump(); return true;
        default: return false;
    }
}

void Bexla::UpdateChargeShot() {
    const int16_t id = actionId;
    const bool air = IsAirChargeShot(id);
    const bool cVersion = IsCVersion(id);
    const int32_t slot = ChargeSlot(id);
    int16_t& level = actionWork4;  // the charge level 0..2
    if (!air) {
        StartFallIfUnsupported();
    } else if (sequenceIndex == 5) {
        StartFallIfUnsupported();
    } else {
        if (sequenceIndex == 4) {
            gravity = 0.6f;
            speedY -= 0.6f;
        }
        if (LandIntoSequence(5)) return;
    }
    bonusIndex = static_cast<int8_t>(slot);
    if (sequenceIndex < 2 && buttons[cVersion ? 2 : 1] == 0) HoldFlag() = 0;
    if (EnteredFrame(2, air ? 1 : 2)) {
        Fire(true);
        PlayCharacterSe(slot == 4 ? 2 : 4);
        const ShotFan* fan;
        int16_t object;
        float speedAdd = 0.0f;
        const int32_t lv = std::clamp<int32_t>(level, 0, 2);
        if (slot == 0) {
            fan = &kChargeShot810[lv];
            object = 810;
        } else if (slot == 4) {
            fan = cVersion ? &kFastShotC811[lv] : &kFastShotB811[lv];
            object = 811;
            speedAdd = static_cast<float>(skillLevels[4] - 1);
        } else {
            fan = cVersion ? &kBurstC812[lv] : &kBurstB812[lv];
            object = 812;
        }
        const float mx = x + facing * (air ? 50.0f : 114.0f);
        const float my = y + (air ? 108.0f : 96.0f);
        for (int i = 0; i < fan->count; ++i)
            Spawn(object, mx, my, 1, {fan->shots[i].angle, fan->shots[i].speed + speedAdd, 0.0f});
    }
    if (AdvanceInto(kActionStand)) return;
    if (sequenceIndex == 1) {
        const int32_t t = slot == 0 ? 3 * (10 - skillLevels[0]) : 20;
        const int32_t second = slot == 0 ? t + 30 : 60;
        if (actionTicks > t && level == 0) {
            level = 1;
            if (air)
                SpawnEffect(62, x - facing * 35.0f, y + 135.0f, facing, 1);
            else
                SpawnEffect(62, x + facing * 65.0f, y + 55.0f, facing, 1);
        }
        if (actionTicks > second) {
            // The B versions of the plain charge shot stop at level 1.
            if (cVersion || slot != 0) level = 2;
            HoldFlag() = 0;
        }
        if (HoldFlag() == 0) {
            const int32_t wait = (id == 506 || id == 508) ? 12 : cVersion ? 8 : 0;
            if (actionTicks >= wait) NextSequence();
        }
    }
    if (air && EnteredSequence(5)) {
        SetAction(kActionFall);
        return;
    }
    if (sequenceIndex == 3 && actionTicks > 10 * (level + 1)) NextSequence();
}

void Bexla::UpdateRunes() {
    const int16_t id = actionId;
    const bool air = id >= 522;
    if (!air) {
        StartFallIfUnsupported();
    } else if (sequenceIndex == 5) {
        StartFallIfUnsupported();
    } else {
        if (sequenceIndex == 4) {
            gravity = 0.6f;
            speedY -= 0.6f;
        }
        if (LandIntoSequence(5)) return;
    }
    bonusIndex = 1;
    if (sequenceIndex == 3 && actionTicks == 0) {
        Fire(true);
        const RuneFan& r = (id == 520 || id == 522) ? kRunesB : kRunesC;
        const float mx = x + facing * (air ? 43.0f : 114.0f);
        const float my = y + (air ? 107.0f : 96.0f);
        const float nearSpeed = std::sqrt(r.nearSquare) / 15.0f;
        const float farSpeed = std::sqrt(r.farSquare) / 15.0f;
        Spawn(815, mx, my, 1, {0.0f, r.firstSpeed, 0.0f});
        Spawn(815, mx, my, 1, {Atan2Deg(r.nearY, r.nearX), nearSpeed, 2.0f});
        Spawn(815, mx, my, 1, {Atan2Deg(-r.nearY, r.nearX), nearSpeed, 2.0f});
        Spawn(815, mx, my, 1, {Atan2Deg(-r.farY, r.farX), farSpeed, 2.0f});
        Spawn(815, mx, my, 1, {Atan2Deg(r.farY, r.farX), farSpeed, 2.0f});
        PlayCharacterSe(21);
    }
    if (AdvanceInto(kActionStand)) return;
    if (air && EnteredSequence(5)) {
        SetAction(kActionFall);
        return;
    }
    if (sequenceIndex == 1 && actionTicks > 0) NextSequence();
}

void Bexla::UpdateBarriers() {
    const int16_t id = actionId;
    const bool air = id >= 527;
    if (!air) {
        StartFallIfUnsupported();
    } else if (sequenceIndex == 4) {
        StartFallIfUnsupported();
    } else {
        speedY -= gravity;
        if (LandIntoSequence(4)) return;
    }
    bonusIndex = 5;
    if (sequenceIndex == 1 && actionTicks > 10) {
        NextSequence();
        return;
    }
    if (sequenceIndex == 2 && actionTicks > 50) {
        if (air) gravity = 0.5f;
        NextSequence();
        return;
    }
    if (AdvanceInto(kActionStand)) return;
    if (air && EnteredSequence(4)) {
        SetAction(kActionFall);
        return;
    }
    if (EnteredFrame(0, 7)) {
        Fire(true);
        const float ox = target ? target->x : x;
        const float oy = target ? target->y : y;
        const int8_t back = static_cast<int8_t>(-facing);
        auto sides = [&] {
            Spawn(816, ox - 50.0f * facing, oy + 125.0f, 1, {0.0f, 0.0f, 0.0f}, facing);
            Spawn(816, ox + 50.0f * facing, oy + 125.0f, 1, {0.0f, 0.0f, 0.0f}, back);
        };
        auto column = [&] {
            Spawn(816, ox, oy + 50.0f, 1, {90.0f, 30.0f, 4.0f});
            Spawn(816, ox, oy + 150.0f, 1, {-90.0f, 30.0f, 4.0f});
        };
        const bool both = skillLevels[5] >= 4;
        if (id == 525 || id == 527) {
            sides();
            if (both) column();
        } else {
            column();
            if (both) sides();
        }
        PlayCharacterSe(5);
    }
    if (id == 528 && EnteredSequence(3)) gravity = 0.5f;
}

void Bexla::UpdateMine() {
    StartFallIfUnsupported();
    bonusIndex = 9;
    if (sequenceIndex == 1 && actionTicks >= 18) {
        NextSequence();
        return;
    }
    if (AdvanceInto(actionId == 531 ? kActionCrouch : kActionStand)) return;
    if (EnteredSequence(1)) {
        Fire(true);
        if (actionId == 530)
            Spawn(817, x + 10.0f * facing, y - 10.0f, -1, {0.0f, 0.0f, 0.0f});
        else
            Spawn(817, x + 50.0f * facing, y - 10.0f, -1, {0.0f, 20.0f, 9.0f});
        PlayCharacterSe(15);
    }
}

void Bexla::UpdateVanishDive() {
    if (sequenceIndex == 4) StartFallIfUnsupported();
    bonusIndex = 2;
    VanishStep(*this);
    if (sequenceIndex == 2) {
        if (frameIndex <= 4) ReappearStep(*this);
        if (frameIndex <= 6) speedY -= 0.7f;
    }
    if (sequenceIndex == 3 && HasLanded()) {
        SettleOnGround();
        NextSequence();
        return;
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(2)) {
        ConsumeSpirit(200, 120);
        // Reappears before the opponent, on her own side, at a fixed height.
        x = (target ? target->x : x) - 180.0f * facing;
        ReappearAbove(*this);
    }
    DiveFromAbove(*this);
}

void Bexla::UpdateVanishDive541() {
    if (sequenceIndex >= 3 && sequenceIndex <= 5) StartFallIfUnsupported();
    bonusIndex = 2;
    VanishStep(*this);
    if (sequenceIndex == 2) {
        speedY -= 1.0f;
        ReappearStep(*this);
        if (HasLanded()) {
            scaleX = scaleY = 1.0f;
            SetAlpha(255);
            y = GetGroundHeight();
            speedY = 0.0f;
            SelectSequence(3);
        }
    }
    if (sequenceIndex == 3 || sequenceIndex == 4) {
        // Hits again every six updates.
        if (contactState != 0 && ++actionWork3 > 5) contactState = actionWork3 = 0;
        if (sequenceIndex == 3 && actionTicks >= 8) {
            NextSequence();
            remainingHits = 1;
        }
    }
    if (sequenceIndex > 3) SlowTo(0.8f, 0.0f);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1)) {
        ConsumeSpirit(200, 120);
        x += 100.0f * facing;
        y = 50.0f;
        speedX = 12.5f;
        speedY = 6.0f;
        PlayCharacterSe(6);
        AddCardGaugeScaled(50);
    }
}

void Bexla::UpdateVanishRain() {
    const int16_t id = actionId;
    if (sequenceIndex == 6) StartFallIfUnsupported();
    bonusIndex = 6;
    VanishStep(*this);
    if (sequenceIndex == 2 && frameIndex <= 4) ReappearStep(*this);
    if (sequenceIndex >= 2 && sequenceIndex <= 5) {
        speedY -= gravity;
        if (LandIntoSequence(6)) return;
    }
    if (sequenceIndex == 3 && actionTicks >= 8) {
        NextSequence();
        return;
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(2)) {
        ConsumeSpirit(200, 120);
        if (id == 546) x -= 320.0f * facing;
        y = std::min(y + 150.0f, 350.0f);
        speedX = id == 546 ? -5.0f : 5.0f;
        speedY = 10.0f;
        gravity = 0.5f;
        PlayCharacterSe(6);
        Spawn(821, x, y + 100.0f, -1, {0.0f, 0.0f, 3.0f});
    }
    if (EnteredSequence(3)) {
        PlayCharacterSe(14);
        AddCardGaugeScaled(50);
        const bool extra = skillLevels[6] >= 4;
        auto shot = [&](float a, float speed) {
            Spawn(821, x + 50.0f * facing * CosDeg(a), y + 100.0f - 50.0f * SinDeg(a), 1,
                  {a, speed, 0.0f});
        };
        for (int i = 0; i < 6; ++i) {
            const float fi = static_cast<float>(i);
            if (extra && i <= 4) shot(id == 545 ? 34.5f + 9.0f * fi : 35.5f - 9.0f * fi, 22.0f);
            shot(id == 545 ? 30.0f + 9.0f * fi : 40.0f - 9.0f * fi, 25.0f);
        }
        Spawn(821, x, y + 100.0f, 1, {0.0f, 0.0f, 4.0f});
        contactState = 1;
    }
    if (EnteredSequence(5)) SetAction(kActionFall);
}

void Bexla::UpdateCounter() {
    bonusIndex = 10;
    if (sequenceIndex == 2 && actionTicks == 0 && frameTimer == 0 && frameIndex == 0)
        speedX = -2.0f;
    if (sequenceIndex == 0) {
        StartFallIfUnsupported();
        if (contactState == 3) {  // an attack struck the counter box
            contactState = 0;
            NextSequence();
            PlayCharacterSe(18);
            return;
        }
    }
    if (sequenceIndex == 1 &&
        (frameTimer == 0 || frameTimer == 3 || frameTimer == 6 || frameTimer == 9)) {
        const float radius = 20.0f * frameTimer;
        for (int k = 0; k < 8; ++k) {
            const float a = static_cast<float>(RandomInt(45)) + 45.0f * k;
            Spawn(822, x + radius * facing * CosDeg(a), y + 100.0f + radius * SinDeg(a), 1,
                  {a, 0.0f, 4.0f, 0.0f});
        }
        if (frameTimer == 0) {
            for (int j = 0; j < 5; ++j) {
                const float b = 90.0f - 72.0f * j;
                for (int i = 0; i < 5; ++i)
                    Spawn(822, x + 250.0f * facing * CosDeg(b), y + 100.0f + 250.0f * SinDeg(b), 1,
                          {72.0f * j + 72.0f, 18.0f * i + 8.0f, 0.0f, i + 30.0f});
            }
        }
    }
    if (sequenceIndex == 2 || sequenceIndex == 3) {
        speedY -= gravity;
        if (HasLanded()) {
            SetAction(kActionLand);
            SettleOnGround();
            SetAlpha(255);
            return;
        }
        SetAlpha(Alpha() >= 245 ? 255 : static_cast<uint8_t>(Alpha() + 10));
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1)) {
        SetAction(kActionStand);  // the stance ran out without a counter
        return;
    }
    if (EnteredSequence(2)) {
        speedX = -200.0f;  // a jump of 200 backward, this update only
        y += 100.0f;
        speedY = 2.0f;
        SetAlpha(0);
        gravity = 0.5f;
    }
    if (EnteredFrame(0, 3)) {
        ConsumeSpirit(200, 120);
        AddCardGaugeScaled(50);
    }
}

void Bexla::UpdateLeap() {
    if (sequenceIndex == 0 || sequenceIndex == 3) StartFallIfUnsupported();
    bonusIndex = 3;
    if (sequenceIndex == 1 || sequenceIndex == 2) speedY -= gravity;
    if (sequenceIndex <= 2 && LandIntoSequence(3)) return;
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 3)) {
        Spawn(825, x, y, 1, {0.0f, 12.0f, 0.0f});
        PlayCharacterSe(7);
    }
    if (EnteredSequence(1)) {
        Fire(false);
        speedX = 4.5f;
        speedY = actionId == 561 ? 22.5f : 14.0f;
        gravity = 0.75f;
    }
}

void Bexla::UpdateSlideHop() {
    const bool b = actionId == 565;
    const int16_t s = sequenceIndex;
    if ((s == 0 && frameIndex <= 1) || s == 1 || s == 2 || s == 3 || s == 6 || s == 8)
        StartFallIfUnsupported();
    bonusIndex = 7;
    if (buttons[b ? 1 : 2] == 0) HoldFlag() = 0;
    speedY -= gravity;
    if (HasLanded() && sequenceIndex == 0) {
        y = GetGroundHeight();
        gravity = speedY = 0.0f;
        SelectSequence(1);  // the slide
    }
    const int16_t t = sequenceIndex;
    if (LandsNextStep() && (t == 4 || t == 5 || t == 7)) {
        SettleOnGround();
        SelectSequence(6);
    }
    if (sequenceIndex == 1) {
        if (actionTicks >= 10 && HoldFlag()) {
            NextSequence();  // the follow-up
            return;
        }
        if (b ? actionTicks >= 18 : actionTicks > 25) {
            SelectSequence(8);
            return;
        }
    }
    const int16_t u = sequenceIndex;
    if (u == 4 || u == 5) SlowTo(0.25f, 0.0f);
    if (u == 7) SlowTo(0.1f, 0.0f);
    if (u == 8) SlowTo(0.4f, 0.0f);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(8)) SelectSequence(5);
    if (EnteredFrame(0, 2)) {
        speedX = b ? 10.0f : 12.5f;
        speedY = b ? 2.0f : 4.0f;
        gravity = b ? 0.75f : 0.9f;
        Fire(false);
    }
    if (EnteredFrame(4, 4) && HoldFlag() && skillLevels[7] >= 4) {
        SelectSequence(7);  // a second hop
        ArmHits(1);
        speedY = 10.0f;
        gravity = 0.5f;
        return;
    }
    if (EnteredFrame(7, 1)) {
        Spawn(825, x + 85.0f * facing, y + 117.0f, 1, {-75.0f, 12.0f, 1.0f});
        PlayCharacterSe(10);
    }
    if (EnteredSequence(4)) {  // the hop
        ArmHits(1);
        speedY = 10.0f;
        gravity = 0.5f;
        Spawn(825, x, y, 1, {0.0f, 12.0f, 0.0f});
        PlayCharacterSe(7);
    }
    if (EnteredSequence(7)) SetAction(kActionStand);
}

void Bexla::UpdateRisingJump() {
    const int16_t id = actionId;
    const bool ground = id <= 571;
    const int16_t s = sequenceIndex;
    if ((ground && (s == 0 || s == 5)) || (!ground && s == 5)) {
        StartFallIfUnsupported();
    } else {
        speedY -= gravity;
        if (s < 5 && LandIntoSequence(5)) return;
    }
    bonusIndex = 11;
    if (sequenceIndex == 1) {
        speedX -= 0.1f;
        if (speedX < 2.0f) speedX = 2.0f;
    } else if (sequenceIndex == 2) {
        speedX -= 0.25f;
        if (speedX < 1.0f) speedX = 1.0f;
        if (actionTicks >= 30) {
            gravity = 0.5f;
            NextSequence();
            return;
        }
    }
    if (!ground && sequenceIndex == 4 && actionTicks >= 8) {
        SetAction(kActionFall);
        return;
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1)) {
        static constexpr float kJump[4][2] = {
            {12.5f, 14.0f}, {18.5f, 15.0f}, {12.5f, 12.0f}, {18.5f, 12.5f}};
        speedX = kJump[id - 570][0];
        speedY = kJump[id - 570][1];
        gravity = 0.75f;
        if (ground) SpawnEffect(127, x, y, facing, 1);
    }
    if (EnteredSequence(2)) {
        Fire(true);
        Spawn(827, x, y, 1, {0.0f, 1.0f, skillLevels[11] >= 3 ? 2.0f : 0.0f});
        PlayCharacterSe(27);
        gravity = 0.0f;
    }
}
