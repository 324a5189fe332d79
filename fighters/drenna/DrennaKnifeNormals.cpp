// Drenna's attacks of buttons B and C: aimed knife volleys (B), spreads and
// streams (C), each with a charged form where the button is still held, and
// the two dash lunges 408 and 418.
#include <algorithm>
#include <cstdlib>

#include "engine/MathUtil.h"
#include "fighters/drenna/Drenna.h"

namespace {

constexpr float kKnifeSpeed = 5.0f;

}  // namespace

float Drenna::Aim(float lo, float hi) {
    float a = 0.0f;
    if (target) a = -Atan2Deg(target->y - y, facing * (target->x - x));
    floatWork3 = std::clamp(a, lo, hi);
    return floatWork3;
}

bool Drenna::LandIntoSequence2() {
    if ((sequenceIndex != 0 && sequenceIndex != 1) || !HasLanded()) return false;
    SelectSequence(2);
    airActionCount = 0;
    SettleOnGround();
    return true;
}

void Drenna::ThrowStart() {
    actionWork1 = 1;
    ConsumeSpirit(200, 45);
}

void Drenna::SpreadCost() {
    PlayCharacterSe(2);
    ConsumeSpirit(200, 60);
    contactState = 1;
    AddCardGaugeScaled(50);
}

// One volley every third frame while the throw runs, up to the limit: three
// knives in a fan that turns 2 degrees (6 for the low fan) per volley.
void Drenna::Volleys(int32_t limit, bool air, bool low) {
    if (actionWork1 != 1) return;
    if (actionWork2 % 3 == 0 && actionWork3 < limit) {
        contactState = 1;
        const int32_t v = actionWork3;
        for (int32_t k = 0; k <= 10; k += 5) {
            if (low) {
                const float a = static_cast<float>(-50 + k - 6 * v);
                Spawn(800, x + facing * (CosDeg(-a) * 70.0f + 50.0f),
                      y + 75.0f + SinDeg(-a) * 70.0f, facing, 1, a, kKnifeSpeed, 0.0f);
                continue;
            }
            const float fan = air ? 4.0f - 2.0f * v : -4.0f + 2.0f * v;
            const float a = floatWork3 + fan + static_cast<float>(k - 5);
            const float r = air ? 80.0f : 40.0f;
            const float h = air ? 100.0f : 125.0f;
            Spawn(800, x + facing * CosDeg(-a) * r, y + h + SinDeg(-a) * r, facing, 1, a,
                  kKnifeSpeed, 0.0f);
        }
        AddCardGaugeScaled(10);
        PlayCharacterSe(0);
        ++actionWork3;
    }
    ++actionWork2;
}

bool Drenna::StartKnifeNormal() {
    // 405 is not Drenna's.
    if (IsAirShot(actionId) && actionId != 405) {
        if (actionId == 414) floatWork1 = 0.0f;
        StartHangingShot();
        actionWork1 = actionWork2 = actionWork3 = 0;
        return true;
    }
    switch (actionId) {
        case 400:
        case 401:
        case 402:
            StartInPlace();
            actionWork1 = actionWork2 = actionWork3 = 0;
            HoldFlag() = 1;
            return true;
        case 408:
            speedX = 12.5f;
            actionWork1 = 0;
            keepMomentum = 0;
            contactState = 0;
            speedY = 0.0f;
            queuedObjectRelease = 1;
            remainingHits = 3;
            return true;
        case 410:
            StartInPlace();
            actionWork1 = 0;
            floatWork1 = 0.0f;
            actionWork2 = actionWork3 = 0;
            HoldFlag() = 1;
            return true;
        case 411:
        case 412:
            StartInPlace();
            actionWork1 = actionWork2 = actionWork4 = 0;
            if (actionId == 411)
                HoldFlag() = 1;
            else
                actionWork5 = 0;
            return true;
        case 418:
            queuedObjectRelease = 1;
            speedX = std::max(speedX, 12.5f);
            StartGroundStrike(1);
            return true;
        default: return false;
    }
}

bool Drenna::UpdateKnifeNormal() {
    switch (actionId) {
        case 400:
        case 401:
        case 402: UpdateGroundB(); return true;
        case 404:
        case 406: UpdateAirB(); return true;
        case 408: UpdateDashB408(); return true;
        case 410: UpdateStream410(); return true;
        case 411: UpdateSpread411(); return true;
        case 412: UpdateSpread412(); return true;
        case 414:
        case 415:
        case 416: UpdateAirC(); return true;
        case 418: UpdateDashC418(); return true;
        default: return false;
    }
}

void Drenna::UpdateGroundB() {
    const int16_t id = actionId;
    if (StartFallIfUnsupported()) return;
    ReleaseHold(1);
    if (id == 402)
        Volleys(5, false, true);
    else
        Volleys(sequenceIndex == 0 ? 5 : 7, false, false);
    const int16_t rest = id == 402 ? kActionCrouch : kActionStand;
    if (AdvanceFrame() || EnteredSequence(1)) {
        SetAction(rest);
        return;
    }
    if (id == 402) {
        if (EnteredFrame(0, 5)) ThrowStart();
        return;
    }
    const float lo = id == 400 ? -20.0f : -40.0f;
    const float hi = id == 400 ? 20.0f : -20.0f;
    if (EnteredFrame(0, 4) && HoldFlag()) {
        NextSequence();
        SpawnEffect(62, x - facing * 40.0f, y + 136.0f, facing, 1);
        return;
    }
    if (EnteredFrame(0, 6) || EnteredFrame(1, 3)) {
        Aim(lo, hi);
        ThrowStart();
    }
}

void Drenna::UpdateAirB() {
    const int16_t id = actionId;
    if (sequenceIndex == 2 && StartFallIfUnsupported()) return;
    ReleaseHold(1);
    ApplyGravity();
    if (LandIntoSequence2()) return;
    Volleys(sequenceIndex == 0 ? 5 : 7, true, false);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1) || EnteredSequence(2)) {
        SetAction(9);
        return;
    }
    if (EnteredFrame(0, 4) && HoldFlag()) {
        NextSequence();
        SpawnEffect(62, x + facing * 30.0f, y + 130.0f, facing, 1);
        return;
    }
    const float lo = id == 404 ? -20.0f : 40.0f;
    const float hi = id == 404 ? 20.0f : 60.0f;
    const bool low = id == 406;
    if (EnteredFrame(0, 5) || EnteredFrame(1, 2)) {
        const bool charged = sequenceIndex == 1;
        speedX = charged && low ? -4.0f : -3.0f;
        speedY = charged && low ? 12.0f : 9.0f;
        gravity = 0.7f;
        Aim(lo, hi);
        ThrowStart();
    }
}

void Drenna::UpdateDashB408() {
    if (StartFallIfUnsupported()) return;
    if (frameIndex > 3) speedX -= 0.5f;
    speedX = std::max(speedX, 0.0f);
    if (contactState != 0) actionWork1 = 1;
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 2)) PlaySystemSe(29);
    if (EnteredFrame(0, 4) || EnteredFrame(0, 5)) {
        contactState = 0;
        queuedObjectRelease = 1;
    }
    if (EnteredFrame(0, 6) && actionWork1 == 1) contactState = 1;
}

void Drenna::UpdateStream410() {
    if (StartFallIfUnsupported()) return;
    ReleaseHold(2);
    if (sequenceIndex == 0 && actionWork1 > 0) {
        if (actionWork1 % 2 == 1 && actionWork1 < 14) {
            floatWork1 += 3.0f;
            PlayCharacterSe(1);
            const float a = 30.0f - floatWork1;
            Spawn(803, x + facing * (CosDeg(-a) * 80.0f + 20.0f), y + 100.0f + SinDeg(-a) * 80.0f,
                  facing, 1, a, 20.0f, 0.0f);
        }
        ++actionWork1;
    }
    if (AdvanceFrame() || EnteredSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredFrame(0, 4)) {
        actionWork1 = 1;
        ConsumeSpirit(200, 60);
        contactState = 1;
        AddCardGaugeScaled(50);
    }
}

void Drenna::UpdateSpread411() {
    if (StartFallIfUnsupported()) return;
    ReleaseHold(2);
    if (AdvanceFrame() || EnteredSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredFrame(0, 5) && HoldFlag()) {
        NextSequence();
        SpawnEffect(62, x - facing * 6.0f, y + 203.0f, facing, 1);
        return;
    }
    if (EnteredFrame(0, 7)) {
        SpreadCost();
        for (int32_t i = 0; i <= 4; ++i)
            Spawn(802, x + facing * 77.0f, y + 40.0f + 20.0f * i, facing, 1,
                  static_cast<float>(2 - i), static_cast<float>(30 - 2 * std::abs(2 - i)), 0.0f);
    }
    if (EnteredFrame(1, 7)) {
        SpreadCost();
        for (int32_t i = 0; i <= 6; ++i)
            Spawn(801, x + facing * 77.0f, y + 25.0f + 15.0f * i, facing, 1,
                  static_cast<float>(3 - i), static_cast<float>(35 - std::abs(i - 3)), 0.0f);
    }
}

void Drenna::UpdateSpread412() {
    if (StartFallIfUnsupported()) return;
    if (AdvanceFrame() || EnteredSequence(1)) {
        SetAction(kActionCrouch);
        return;
    }
    if (EnteredFrame(0, 5)) {
        SpreadCost();
        for (int32_t i = 0; i <= 4; ++i) {
            const float a = -25.0f - 3.0f * i;
            Spawn(801, x + facing * (CosDeg(-a) * 100.0f - 37.0f), y + 35.0f + SinDeg(-a) * 100.0f,
                  facing, 1, a, static_cast<float>(30 - 2 * std::abs(2 - i)), 0.0f);
        }
    }
}

void Drenna::UpdateDashC418() {
    if (StartFallIfUnsupported()) return;
    if (frameIndex < 5) speedX -= 0.5f;
    if (frameIndex > 6) speedX -= 0.75f;
    speedX = std::max(speedX, 0.0f);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(4)) {
        PlaySystemSe(29);
        speedX = 20.0f;
        keepMomentum = 0;
    }
}

void Drenna::UpdateAirC() {
    const int16_t id = actionId;
    if (sequenceIndex == 2 && StartFallIfUnsupported()) return;
    ApplyGravity();
    if (LandIntoSequence2()) return;
    ReleaseHold(2);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1) || EnteredSequence(2)) {
        SetAction(9);
        return;
    }
    if (id == 414) {
        // The stream: a knife on every other frame of its count.
        if (sequenceIndex == 0 && actionWork1 > 0) {
            if (actionWork1 % 2 == 1 && actionWork1 < 14) {
                floatWork1 += 3.0f;
                PlayCharacterSe(1);
                const float a = floatWork1 + 5.0f;
                Spawn(803, x + facing * CosDeg(-a) * 80.0f, y + 100.0f + SinDeg(-a) * 80.0f, facing,
                      1, a, 20.0f, 3.0f);
            }
            ++actionWork1;
        }
        if (EnteredFrame(0, 5)) {
            ConsumeSpirit(200, 60);
            actionWork1 = 1;
            contactState = 1;
            AddCardGaugeScaled(50);
        }
        if (EnteredFrame(0, 7)) gravity = 0.5f;
        return;
    }
    // A spread of five knives 802 or, charged, seven 801; the low one (416)
    // fans downward from in front of her.
    auto spread = [this](bool charged, bool low) {
        SpreadCost();
        const int32_t count = charged ? 7 : 5;
        const int16_t knife = charged ? 801 : 802;
        const int32_t mid = count / 2;
        for (int32_t i = 0; i < count; ++i) {
            const float speed =
                static_cast<float>(charged ? 35 - std::abs(i - mid) : 30 - 2 * std::abs(mid - i));
            if (low)
                Spawn(knife, x + facing * (20.0f * i + 10.0f), y + 30.0f + 6.0f * i, facing, 1,
                      static_cast<float>(60 - 2 * i), speed, 0.0f);
            else
                Spawn(knife, x + facing * 80.0f, y + 60.0f + 20.0f * i, facing, 1,
                      static_cast<float>(mid - i), speed, 0.0f);
        }
    };
    if (EnteredFrame(0, 4) && HoldFlag()) {
        NextSequence();
        SpawnEffect(62, x - facing * 6.0f, y + 203.0f, facing, 1);
        return;
    }
    if (id == 415) {
        if (EnteredFrame(0, 5)) spread(false, false);
        if (EnteredFrame(0, 7) || EnteredFrame(1, 4)) gravity = 0.5f;
        if (EnteredFrame(1, 2)) spread(true, false);
        return;
    }
    const bool charged = EnteredFrame(1, 2);
    if (EnteredFrame(0, 6) || charged) {
        spread(charged, true);
        Launch(-3.5f, 10.0f, 0.5f);
    }
}
