// Feldra's normal attacks: close hits with the slash object 848 (A), fans of
// object 800 aimed at the opponent (B) and streams of shot pairs 801 (C),
// with the dash attacks.
#include <algorithm>

#include "earlier/fighters/feldra/Feldra.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace content;

bool Feldra::UpdateNormal() {
    switch (actionId) {
        case 300:
        case 301:
        case 320:
        case 321: UpdateCloseA(); return true;
        case 302: Update302(); return true;
        case 303:
        case 304: Update304(); return true;
        case 305:
            StartFallIfUnsupported();
            if (WeatherHop(1)) return true;
            speedX = std::max(speedX - 0.2f, 0.0f);
            if (AdvanceFrame()) {
                SetAction(kActionStand);
                return true;
            }
            if (FreshFrameOf(0, 1)) MeleeObject(10.0f, -40.0f, 120.0f);
            if (FreshFrameOf(0, 2)) PlaySystemSe(28);
            return true;
        case 306:
        case 307:
        case 308:
        case 309: UpdateAirA(); return true;
        case 400:
        case 404:
        case 406: UpdateFans(); return true;
        case 402: Update402(); return true;
        case 408: Update408(); return true;
        case 410:
        case 414:
        case 416: UpdateStreams(); return true;
        case 411:
        case 415: UpdateBigShot(); return true;
        case 412: Update412(); return true;
        case 418: Update418(); return true;
        default: return false;
    }
}

// ---- A ----------------------------------------------------------------------

void Feldra::UpdateCloseA() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    if (WeatherHop(id == 321 ? 1 : 0)) return;
    if (id == 321) {
        if (frameIndex >= 4) speedX = std::max(speedX - 0.3f, 0.0f);
    } else {
        KeptSlide(0.5f);
        if (id != 300 && frameIndex >= 5) speedX = std::max(speedX - 0.15f, 0.0f);
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (id == 300) {
        if (FreshFrameOf(0, 2)) MeleeObject(1.0f);
        if (FreshFrameOf(0, 3)) {
            PlaySystemSe(28);
            keepMomentum = 0;
        }
    } else if (id == 321) {
        if (FreshFrameOf(0, 2)) speedX = 4.5f;
        if (FreshFrameOf(0, 3)) {
            PlayCharacterSe(0);
            keepMomentum = 0;
            MeleeObject(12.0f);
        }
    } else {
        if (FreshFrameOf(0, 2)) {
            speedX = 4.0f;
            keepMomentum = 0;
            MeleeObject(3.0f);
        }
        if (FreshFrameOf(0, 3)) {
            PlayCharacterSe(0);
            keepMomentum = 0;
        }
    }
}

void Feldra::Update302() {
    StartFallIfUnsupported();
    if (WeatherHop(1)) return;
    KeptSlide(0.5f);
    if (!Held(kA)) ButtonStillHeld() = 0;
    if (sequenceIndex == 0 && frameIndex >= 6) speedX = std::max(speedX - 1.2f, 0.0f);
    if (sequenceIndex == 1 && frameIndex >= 3) speedX = std::max(speedX - 1.2f, 0.0f);
    if (AdvanceFrame() || Entered(1)) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrameOf(0, 4)) {
        if (ButtonStillHeld()) {
            SpawnEffect(62, Ahead(-43.0f), y + 162.0f, facing, 1);
            NextSequence();
            return;
        }
        MeleeObject(4.0f);
        speedX = 10.0f;
        keepMomentum = 0;
    }
    if (FreshFrameOf(0, 5)) PlayCharacterSe(0);
    if (FreshFrameOf(1, 1)) {
        speedX = 10.0f;
        keepMomentum = 0;
        MeleeObject(4.0f);
    }
    if (FreshFrameOf(1, 2)) PlayCharacterSe(0);
}

// 2A, and 3A with its held follow-up.
void Feldra::Update304() {
    const bool threeA = actionId == 304;
    StartFallIfUnsupported();
    if (WeatherHop(threeA ? 1 : 0)) return;
    KeptSlide(0.6f);
    if (threeA) {
        if (!Held(kA)) ButtonStillHeld() = 0;
        const int16_t from = sequenceIndex == 0 ? 5 : 3;
        if (frameIndex >= from) {
            speedX -= 0.15f;
            if (speedX <= 0.0f) {
                speedX = 0.0f;
                keepMomentum = 0;
            }
        }
    }
    if (AdvanceFrame() || (threeA && Entered(1))) {
        SetAction(kActionCrouch);
        return;
    }
    if (!threeA) {
        if (FreshFrameOf(0, 1)) {
            PlaySystemSe(28);
            MeleeObject(2.0f);
        }
        return;
    }
    if (FreshFrameOf(0, 3)) {
        MeleeObject(5.0f);
        if (ButtonStillHeld()) {
            SpawnEffect(62, Ahead(-20.0f), y + 50.0f, facing, 1);
            NextSequence();
            return;
        }
        speedX = 2.0f;
        PlaySystemSe(29);
    }
    if (FreshFrameOf(1, 1)) {
        speedX = 2.0f;
        PlaySystemSe(29);
        MeleeObject(5.0f);
    }
}

void Feldra::UpdateAirA() {
    const int16_t id = actionId;
    if (id == 307 || id == 308) {
        if (!Held(kA)) ButtonStillHeld() = 0;
    }
    if (id == 307 && speedX > 2.0f) speedX = std::max(speedX - 0.5f, 2.0f);
    if (FallAndLand()) return;
    if (AdvanceFrame()) {
        SetAction(kActionFall);
        return;
    }
    if (sequenceIndex != 0 || frameTimer != 0) return;
    switch (id) {
        case 306:
            if (frameIndex == 2) {
                PlaySystemSe(28);
                MeleeObject(6.0f);
            }
            return;
        case 307:
            if (frameIndex == 1) {
                speedX = 12.5f;
                speedY = 10.0f;
                gravity = 0.5f;
            }
            if (frameIndex == 2) MeleeObject(7.0f);
            if (frameIndex == 3) PlayCharacterSe(0);
            if (frameIndex == 8) gravity = 0.6f;
            return;
        case 308:
            if (frameIndex == 4) MeleeObject(8.0f);
            if (frameIndex == 5) PlaySystemSe(29);
            if (frameIndex >= 6 && frameIndex <= 8) contactState = 0;
            return;
        default:
            if (frameIndex == 2) {
                speedX *= 0.5f;
                speedY = 5.0f;
                gravity = 0.5f;
                PlaySystemSe(29);
            }
            if (frameIndex == 7) gravity = 0.5f;
            return;
    }
}

// ---- B ----------------------------------------------------------------------

bool Feldra::HoldCheck(float dy) {
    if (!FreshFrameOf(0, 5) || !ButtonStillHeld()) return false;
    SpawnEffect(62, x, y + dy, facing, 1);
    NextSequence();
    return true;
}

void Feldra::UpdateFans() {
    const bool air = actionId != 400;
    if (!Held(kB)) ButtonStillHeld() = 0;
    if (!air || sequenceIndex == 2) StartFallIfUnsupported();
    if (air) {
        ApplyGravity();
        if (sequenceIndex <= 1 && HasLanded()) {
            SelectSequence(2);
            ActionVar0() = 0;
            airActions[0] = 0;
            Land();
        }
    }
    if (ActionVar0() > 0) {
        ++ActionVar0();
        const int16_t limit = sequenceIndex == 0 ? 3 : 4;
        if (ActionVar0() % 10 == 1 && ActionVar1() < limit) {
            contactState = 1;
            AddCardGaugeScaled(10);
            const float v = ActionVar1();
            const float s = sequenceIndex == 0 ? v + 3.0f : v + 2.0f;
            const float aim = ActionVar2();
            const float px = Ahead(60.0f), py = y + 160.0f;
            float angle = 0.0f;
            for (int i = 0; i < 5; ++i) {
                angle = aim + static_cast<float>(i - 2) * 5.0f * s;
                Spawn(800, px, py, {angle, 1.0f, v});
            }
            Spawn(800, px, py, {angle, 1.0f, v + 16.0f});
            PlayCharacterSe(1);
            ++ActionVar1();
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (Entered(1) || (air && Entered(2))) {
        SetAction(air ? kActionFall : kActionStand);
        return;
    }
    if (HoldCheck(150.0f)) return;
    const bool aimTick = FreshFrameOf(0, 6) || FreshFrameOf(1, 2);
    if (aimTick) {
        AimAtOpponent();
        ActionVar0() = 1;
        ShotCharge(45);
    }
    if (air && (FreshFrameOf(0, 14) || FreshFrameOf(1, 12))) gravity = 0.6f;
}

void Feldra::Update402() {
    if (frameIndex < 2 || frameIndex > 6) StartFallIfUnsupported();
    if (speedX < 0.0f) speedX = std::min(speedX + 0.75f, 0.0f);
    if (ActionVar0() == 1) {
        ++ActionVar1();
        if (ActionVar1() % 3 == 0 && ActionVar2() < 4) {
            const float n = ActionVar2();
            const float px = x, py = y + 50.0f + SinDeg(n * 20.0f) * 150.0f;
            for (int k = 0; k < 3; ++k)
                Spawn(800, px, py, {-20.0f * n, 10.0f + 10.0f * static_cast<float>(k), n + 12.0f});
            for (int k = 0; k < 4; ++k) {
                const float a = RandomFloat(360);
                const float speed = 5.0f + RandomFloat(50) * 0.1f;
                Spawn(800, px, py, {a, speed, n + 4.0f});
            }
            ++ActionVar2();
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrame(2) && frameIndex == 2 && sequenceIndex == 0) speedX = -15.0f;
    if (FreshFrameOf(0, 3)) {
        contactState = 1;
        ShotCharge(45);
        AddCardGaugeScaled(50);
        ActionVar0() = 1;
        PlayCharacterSe(1);
    }
}

void Feldra::Update408() {
    StartFallIfUnsupported();
    speedX = std::max(speedX - 0.5f, 0.0f);
    if (frameIndex >= 6) speedX = std::max(speedX - 1.0f, 0.0f);
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        keepMomentum = 0;
        return;
    }
    if (FreshFrameOf(0, 4)) {
        MeleeObject(4.0f);
        keepMomentum = 0;
        PlayCharacterSe(0);
    }
}

// ---- C ----------------------------------------------------------------------

void Feldra::ShotPair(float px, float py, float angle, float speed, float seq) {
    Spawn(801, px, py, {angle, speed, seq});
    Spawn(801, px, py, {0.0f, 0.0f, 0.0f});
}

void Feldra::UpdateStreams() {
    const int16_t id = actionId;
    const bool air = id != 410;
    if (!Held(kC)) ButtonStillHeld() = 0;
    if (!air || sequenceIndex == 2) StartFallIfUnsupported();
    if (air) {
        ApplyGravity();
        if (sequenceIndex <= 1 && HasLanded()) {
            SelectSequence(2);
            gravity = 0.0f;
            airActions[0] = 0;
            Land();
        }
    }
    if (ActionVar0() == 1 && sequenceIndex <= 1) {
        ++ActionVar1();
        const bool held = sequenceIndex == 1;
        const int16_t every = held ? 3 : 5;
        const int16_t last = held ? (air ? 10 : 8) : 5;
        if (ActionVar1() % every == 0 && ActionVar2() <= last) {
            const float n = ActionVar2();
            float angle;
            if (id == 416)
                angle = held ? -7.0f * n - 210.0f : 10.0f * n + 120.0f;
            else
                angle = held ? -7.0f * n - 120.0f : -10.0f * n - 135.0f;
            ShotPair(Ahead(57.0f), y + 200.0f, angle, 8.0f, 1.0f);
            PlayCharacterSe(2);
            contactState = 1;
            AddCardGaugeScaled(10);
            ++ActionVar2();
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (Entered(1) || (air && Entered(2))) {
        SetAction(air ? kActionFall : kActionStand);
        return;
    }
    if (HoldCheck(155.0f)) return;
    if (FreshFrameOf(0, 7) || FreshFrameOf(1, 3)) {
        ActionVar0() = 1;
        ShotCharge(60);
        if (id == 416) AddCardGaugeScaled(30);
    }
    if (air && (FreshFrameOf(0, 15) || FreshFrameOf(1, 13))) gravity = 0.5f;
}

void Feldra::UpdateBigShot() {
    const bool air = actionId == 415;
    if (!Held(kC)) ButtonStillHeld() = 0;
    if (!air || sequenceIndex == 2) StartFallIfUnsupported();
    if (air) {
        ApplyGravity();
        if (sequenceIndex <= 1 && HasLanded()) {
            SelectSequence(2);
            gravity = 0.0f;
            airActions[0] = 0;
            Land();
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (Entered(1)) {
        SetAction(air ? kActionFall : kActionStand);
        return;
    }
    if (FreshFrameOf(0, 6)) {
        AddCardGaugeScaled(50);
        PlayCharacterSe(3);
        contactState = 1;
        ShotCharge(60);
        ShotPair(Ahead(120.0f), y + 150.0f, 0.0f, 15.0f, 3.0f);
    }
    if (air && FreshFrameOf(0, 15)) gravity = 0.5f;
}

void Feldra::Update412() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 5) StartFallIfUnsupported();
    if (s >= 1 && s <= 4) {
        ApplyGravity();
        if (HasLanded()) {
            Land();
            SelectSequence(5);
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (Entered(1)) {
        speedY = 10.0f;
        gravity = 0.3f;
    }
    if (Entered(2)) {
        for (int k = 0; k < 6; ++k) {
            const float a = 60.0f * static_cast<float>(k);
            const float px = Ahead(100.0f * CosDeg(-a));
            const float py = y + 100.0f + 100.0f * SinDeg(a);
            ShotPair(px, py, a, 6.0f, 1.0f);
        }
        speedY *= 0.25f;
        ShotCharge(60);
        AddCardGaugeScaled(30);
        PlayCharacterSe(3);
        gravity = 0.0f;
        contactState = 1;
    }
    if (Entered(3)) gravity = 0.3f;
}

void Feldra::Update418() {
    const int16_t s = sequenceIndex;
    const bool airborne = s == 1 || (s == 0 && frameIndex >= 3);
    if (airborne) {
        ApplyGravity();
        speedX = std::max(speedX - 0.5f, 0.0f);
        if (HasLanded()) {
            SelectSequence(2);
            Land();
        }
    } else {
        StartFallIfUnsupported();
    }
    if (AdvanceFrame()) {
        SetAction(kActionFall);
        return;
    }
    if (FreshFrameOf(0, 3)) {
        speedX = 15.0f;
        speedY = 10.0f;
        gravity = 0.5f;
        PlayCharacterSe(0);
    }
    if (FreshFrameOf(0, 4)) MeleeObject(7.0f);
}

}  // namespace dorna
