// Tovik's normal attacks: the close attacks 300..310 and 320..322, the shot
// attacks 400..418 and the orders 420..432 to the orbiting objects of his
// spell card.
#include <algorithm>

#include "common/battle/Saturate.h"
#include "earlier/fighters/tovik/Tovik.h"
#include "earlier/fighters/tovik/TovikData.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace tovik;

namespace {

constexpr int16_t kStarShot = 800;
constexpr int16_t kStar = 801;
constexpr int16_t kBomb = 802;
constexpr int16_t kHandBlast = 803;
constexpr int16_t kBurstShot = 804;
constexpr int16_t kGlow = 848;

float StepDownTo(float v, float d, float floor) { return std::max(v - d, floor); }

}  // namespace

void Tovik::Aim(int16_t lo, int16_t hi) {
    int32_t a = 0;
    if (opponent)
        a = -TruncToInt32(
            Atan2Deg(opponent->y - y, (opponent->x - x) * static_cast<float>(facing)));
    ActionCounter3() =
        SaturateToInt16(std::clamp(a, static_cast<int32_t>(lo), static_cast<int32_t>(hi)));
}

void Tovik::Volley(int few, int many, float dx, float dy, int sign) {
    int16_t& timer = ActionCounter();
    if (timer <= 0) return;
    timer = SaturateToInt16(timer + 1);
    const int limit = CancelReady() == 1 ? many : few;
    if (timer % 3 != 1 || ActionCounter2() >= limit) return;
    contactState = 1;
    AddCardGaugeScaled(10);
    Spawn(kStarShot, dx, dy, 1,
          {static_cast<float>(ActionCounter3() + sign * 10 * ActionCounter2()), 2.0f, 0.0f});
    PlayCharacterSe(0);
    ++ActionCounter2();
}

bool Tovik::UpdateNormal() {
    switch (actionId) {
        case 300:
        case 301:
        case 303:
        case 305:
        case 306:
        case 309:
        case 310:
        case 320:
        case 321:
        case 322:
        case 408:
        case 409:
        case 412:
        case 416:
        case 418: UpdateCloseAttack(); return true;
        case 302: UpdateHop302(); return true;
        case 304: UpdateRush304(); return true;
        case 307:
        case 308: UpdateAirShot(); return true;
        case 400:
        case 401: UpdateStandingShots(); return true;
        case 402: UpdateSpread402(); return true;
        case 404:
        case 406: UpdateAirShots(); return true;
        case 410: UpdateStrongShot410(); return true;
        case 411: UpdateHandShot411(); return true;
        case 414: UpdateAirStrong414(); return true;
        case 415: UpdateAirHand415(); return true;
        case 420:
        case 421:
        case 422:
        case 430:
        case 431:
        case 432: UpdateOrbitOrder(); return true;
        default: return false;
    }
}

// The attacks whose rows are one short list of steps.
void Tovik::UpdateCloseAttack() {
    const int16_t id = actionId;
    auto landed = [this] {
        if (!HasLanded()) return false;
        SetAction(kActionLand);
        Land();
        return true;
    };
    switch (id) {
        case 300:
        case 301:
            StartFallIfUnsupported();
            if (WeatherJump(0)) return;
            SlowMomentum(0.5f);
            if (id == 301 && frameIndex > 4) speedX = StepDownTo(speedX, 1.5f, 0.0f);
            if (AdvanceFrame()) {
                SetAction(kActionStand);
                return;
            }
            if (id == 301 && FreshFrame(3)) speedX = 30.0f;
            if (FreshFrame(4)) {
                if (id == 301) speedX = 10.0f;
                PlaySystemSe(27);
                keepMomentum = 0;
            }
            if (id == 301 && frameIndex > 3) speedX = StepDownTo(speedX, 0.5f, 0.0f);
            return;
        case 303:
            StartFallIfUnsupported();
            if (WeatherJump(0)) return;
            SlowMomentum(0.6f);
            if (AdvanceFrame()) {
                SetAction(kActionCrouch);
                return;
            }
            if (FreshFrame(3)) PlaySystemSe(27);
            return;
        case 305:
            StartFallIfUnsupported();
            if (WeatherJump(1)) return;
            if (frameIndex > 4) speedX = StepDownTo(speedX, 1.0f, 0.0f);
            if (AdvanceFrame()) {
                SetAction(kActionStand);
                return;
            }
            if (FreshFrame(4)) PlaySystemSe(28);
            return;
        case 306:
            ApplyGravity();
            if (landed()) return;
            if (sequenceIndex == 1 && actionTicks > 12) NextSequence();
            if (AdvanceFrame()) {
                SetAction(kActionFall);
                return;
            }
            if (FreshFrameOf(0, 1)) PlaySystemSe(27);
            return;
        case 309:
            ApplyGravity();
            speedX = StepDownTo(speedX, 0.3f, 2.0f);
            if (landed()) return;
            if (AdvanceFrame()) {
                SetAction(kActionFall);
                return;
            }
            if (FreshFrameOf(0, 3)) {
                PlaySystemSe(29);
                speedX = 10.0f;
                speedY = 15.0f;
                gravity = 0.85f;
            }
            return;
        case 310:
            if (sequenceIndex == 2) {
                speedX = StepDownTo(speedX, 1.0f, 0.0f);
                StartFallIfUnsupported();
            } else {
                ApplyGravity();
                if (HasLanded()) {
                    SelectSequence(2);
                    y = GetGroundHeight();
                    speedY = 0.0f;
                    gravity = 0.0f;
                    contactState = 1;
                }
            }
            if (AdvanceFrame()) {
                SetAction(stickY > 0 ? kActionCrouch : kActionStandUp);
                return;
            }
            if (FreshFrameOf(0, 7)) PlaySystemSe(29);
            return;
        case 320:
        case 321:
        case 322: {
            StartFallIfUnsupported();
            if (WeatherJump(id == 322 ? 1 : 0)) return;
            const int16_t from = id == 320 ? 1 : id == 321 ? 3 : 5;
            const float brake = id == 320 ? 2.0f : id == 321 ? 0.5f : 3.0f;
            if (frameIndex > from) speedX = StepDownTo(speedX, brake, 0.0f);
            if (AdvanceFrame()) {
                SetAction(kActionStand);
                return;
            }
            if (id == 320 && FreshFrame(2)) {
                PlaySystemSe(28);
                keepMomentum = 0;
            }
            if (id == 321 && FreshFrame(3)) {
                PlaySystemSe(28);
                speedX = 7.5f;
                keepMomentum = 0;
            }
            if (id == 322) {
                if (FreshFrame(4)) {
                    speedX = 15.0f;
                    Spawn(kGlow, 0.0f, 0.0f, 1, {0.0f, 0.0f, 0.0f});
                }
                if (FreshFrame(5)) {
                    PlaySystemSe(29);
                    keepMomentum = 0;
                }
            }
            return;
        }
        case 408:
            StartFallIfUnsupported();
            speedX = StepDownTo(speedX, 0.75f, 0.0f);
            if (AdvanceFrame()) {
                SetAction(kActionStand);
                return;
            }
            if (FreshFrameOf(0, 6)) {
                PlayCharacterSe(1);
                Spawn(kGlow, 106.0f, 103.0f, 1, {0.0f, 2.0f, 1.0f});
            }
            return;
        case 409:
            if (GravityLands()) return;
            if (AdvanceFrame()) SetAction(kActionFall);
            return;
        case 412:
            StartFallIfUnsupported();
            if (FreshFrameOf(2, 1)) {
                PlayCharacterSe(7);
                contactState = 1;
                Spend(60);
                AddCardGaugeScaled(50);
                Spawn(kBomb, 70.0f, 162.0f, 1, {0.0f, 0.0f, 0.0f});
            }
            if (AdvanceFrame()) {
                SetAction(kActionStand);
                return;
            }
            if (sequenceIndex == 1 && actionTicks > 4) NextSequence();
            return;
        case 416:
            if (sequenceIndex == 1) StartFallIfUnsupported();
            if (sequenceIndex == 0) {
                ApplyGravity();
                if (HasLanded()) {
                    NextSequence();
                    Land();
                    return;
                }
            }
            if (StandWhenDoneOr(1, kActionFall)) return;
            if (FreshFrameOf(0, 5)) {
                PlayCharacterSe(2);
                speedX = -4.0f;
                speedY = 8.0f;
                gravity = 0.5f;
                contactState = 1;
                Spend(60);
                AddCardGaugeScaled(50);
                Spawn(kStar, 30.0f, 30.0f, 1, {60.0f, 0.0f, 0.0f});
            }
            return;
        default:  // 418
            StartFallIfUnsupported();
            speedX = StepDownTo(speedX, 0.5f, 0.0f);
            if (AdvanceFrame()) {
                SetAction(kActionStand);
                return;
            }
            if (FreshFrame(4)) Spawn(kGlow, 0.0f, 0.0f, 1, {0.0f, 0.0f, 0.0f});
            if (FreshFrame(5)) {
                PlaySystemSe(29);
                keepMomentum = 0;
            }
            return;
    }
}

void Tovik::UpdateHop302() {
    if (sequenceIndex == 0 || sequenceIndex == 1 || sequenceIndex == 4) StartFallIfUnsupported();
    if (frameIndex < 2 && !Held(kA)) CancelReady() = 0;
    if (sequenceIndex == 0 && speedX > 0.0f) speedX = StepDownTo(speedX, 0.75f, 0.0f);
    if (FreshSequence(2)) {
        PlayCharacterSe(17);
        speedX = 15.5f;
        speedY = 6.5f;
        gravity = 0.55f;
    }
    if (FreshSequence(3)) {
        PlayCharacterSe(17);
        speedX = 18.5f;
        speedY = 7.5f;
        gravity = 0.55f;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (sequenceIndex == 1) {
        if (CancelReady() == 0 && actionTicks < 2) {
            NextSequence();
            return;
        }
        if (actionTicks > 12) {
            SelectSequence(3);
            return;
        }
        if (actionTicks == 2) Flash(0.0f, 68.0f);
    }
    if (sequenceIndex == 2 || sequenceIndex == 3) {
        ApplyGravity();
        if (HasLanded()) {
            PlayCharacterSe(18);
            SelectSequence(4);
            y = GetGroundHeight();
            speedY = 0.0f;
            speedX = 5.0f;
            return;
        }
    }
    if (sequenceIndex == 4) speedX = StepDownTo(speedX, 0.5f, 0.0f);
}

void Tovik::UpdateRush304() {
    StartFallIfUnsupported();
    if (WeatherJump(1)) return;
    if (speedX > 0.0f) speedX = StepDownTo(speedX, 2.0f, 0.0f);
    if (!Held(kA)) CancelReady() = 0;
    if (StandWhenDoneOr(1, kActionStand)) return;
    if (FreshFrameOf(0, 4)) {
        if (CancelReady() == 1) {
            NextSequence();
            Flash(75.0f, 98.0f);
        } else {
            speedX = 15.0f;
            PlaySystemSe(28);
        }
    }
    if (sequenceIndex == 1 && frameTimer == 0) {
        if (frameIndex == 1) {
            speedX = 25.0f;
            PlaySystemSe(28);
        }
        if (frameIndex == 4) speedX = 0.0f;
    }
}

void Tovik::UpdateAirShot() {
    const bool level = actionId == 307;
    if (!Held(kA)) CancelReady() = 0;
    ApplyGravity();
    if (HasLanded()) {
        SetAction(kActionLand);
        Land();
        return;
    }
    if (AdvanceFrame()) SetAction(kActionFall);
    if (FreshSequence(1)) {
        SetAction(kActionFall);
        return;
    }
    auto recoil = [this, level] {
        PlayCharacterSe(1);
        speedX = level ? -8.0f : -4.0f;
        speedY = level ? 7.0f : 8.0f;
        gravity = 0.5f;
    };
    const float dx = level ? 67.0f : 30.0f;
    const float dy = level ? 110.0f : 30.0f;
    const float angle = level ? 0.0f : 60.0f;
    if (sequenceIndex == 0 && frameTimer == 0) {
        if (frameIndex == 3 && CancelReady() == 1) {
            NextSequence();
            return;
        }
        if (frameIndex == 5) {
            recoil();
            Spawn(kGlow, dx, dy, 1, {angle, level ? 0.0f : 1.0f, 1.0f});
        }
    }
    if (sequenceIndex == 1 && frameIndex == 0) {
        if (CancelReady() == 0 && actionTicks < 5) {
            SelectSequence(0);
            SetFrame(3);
            return;
        }
        if (actionTicks == 5) Flash(-70.0f, 180.0f);
    }
    if (FreshFrameOf(1, 3)) {
        recoil();
        Spawn(kBurstShot, dx, dy, 1, {angle, 20.0f});
    }
}

void Tovik::UpdateStandingShots() {
    const bool upward = actionId == 401;
    StartFallIfUnsupported();
    if ((sequenceIndex == 0 || (sequenceIndex == 1 && actionTicks <= 4)) && !Held(kB))
        CancelReady() = 0;
    Volley(3, 5, upward ? 96.0f : 94.0f, upward ? 130.0f : 102.0f, -1);
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (sequenceIndex == 1) {
        if ((CancelReady() == 0 && actionTicks >= 2 && actionTicks <= 4) || actionTicks > 15) {
            NextSequence();
            return;
        }
        if (actionTicks == 5) Flash(-12.0f, 100.0f);
    }
    if (FreshFrameOf(2, 2)) {
        if (upward) {
            Aim(-40, INT16_MAX);
            if (ActionCounter3() >= -19) ActionCounter3() = -20;
        } else {
            Aim(-10, 10);
        }
        ActionCounter() = 1;
        Spend(45);
    }
}

void Tovik::UpdateSpread402() {
    StartFallIfUnsupported();
    if (!Held(kB)) CancelReady() = 0;
    int16_t& timer = ActionCounter();
    if (timer >= 0) {
        const int16_t was = timer;
        --timer;
        if (was == 1 && sequenceIndex < 4) {
            contactState = 1;
            PlayCharacterSe(0);
            AddCardGaugeScaled(5);
            const uint32_t r1 = RandomUInt32();
            const uint32_t r2 = RandomUInt32();
            Spawn(kStarShot, 87.0f, 67.0f, 1,
                  {static_cast<float>(static_cast<int32_t>(r1 % 30) - 15),
                   15.0f + 2.0f * static_cast<float>(ActionCounter2()),
                   static_cast<float>((r2 & 3) + 2)});
            timer = 4;
            ++ActionCounter2();
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionCrouch);
        return;
    }
    if (sequenceIndex == 3 && (CancelReady() == 0 || actionTicks > 29)) {
        NextSequence();
        return;
    }
    if (FreshFrameOf(2, 2)) {
        timer = 1;
        Spend(45);
        Flash(90.0f, 70.0f);
    }
}

void Tovik::UpdateAirShots() {
    const bool downward = actionId == 406;
    if (sequenceIndex == 3) StartFallIfUnsupported();
    if ((sequenceIndex == 0 || (sequenceIndex == 1 && actionTicks <= 4)) && !Held(kB))
        CancelReady() = 0;
    ApplyGravity();
    if (sequenceIndex < 3 && HasLanded()) {
        SelectSequence(3);
        airActions[0] = 0;
        Land();
        return;
    }
    Volley(3, 5, downward ? 69.0f : 80.0f, downward ? 87.0f : 115.0f, downward ? 1 : -1);
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (sequenceIndex == 1) {
        if ((CancelReady() == 0 && actionTicks >= 2 && actionTicks <= 4) || actionTicks > 15) {
            NextSequence();
            return;
        }
        if (actionTicks == 5 && (!downward || CancelReady() == 1)) Flash(-25.0f, 125.0f);
    }
    if (FreshFrameOf(2, 2)) {
        speedX = -6.0f;
        speedY = 6.0f;
        gravity = 0.5f;
        if (downward)
            Aim(20, 40);
        else
            Aim(-10, 10);
        ActionCounter() = 1;
        Spend(45);
        if (!downward) return;
    }
    if (FreshSequence(3)) SetAction(kActionFall);
}

void Tovik::UpdateStrongShot410() {
    StartFallIfUnsupported();
    if (!Held(kC)) CancelReady() = 0;
    if (FreshFrameOf(2, 2)) {
        Aim(-20, 20);
        PlayCharacterSe(2);
        Spend(60);
        contactState = 1;
        AddCardGaugeScaled(50);
        Spawn(kStar, 44.0f, 85.0f, 1,
              {static_cast<float>(ActionCounter3()), 5.0f, ActionCounter5() ? 1.0f : 0.0f});
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (sequenceIndex == 1 && actionTicks > 0) {
        if ((CancelReady() == 0 && actionTicks < 10) || actionTicks > 29) {
            NextSequence();
            return;
        }
        if (actionTicks == 10) {
            Flash(-23.0f, 93.0f);
            ActionCounter5() = 1;
        }
    }
    if (sequenceIndex == 3 && actionTicks > 20) NextSequence();
}

void Tovik::UpdateHandShot411() {
    StartFallIfUnsupported();
    if (sequenceIndex <= 1 && !Held(kC)) CancelReady() = 0;
    if (FreshFrameOf(2, 2)) {
        AddCardGaugeScaled(50);
        Aim(-10, 10);
        PlayCharacterSe(4);
        contactState = 1;
        Spend(60);
        SpawnObject(kHandBlast, Ahead(44.0f), y + 85.0f, facing, 1, nullptr, 0);
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (sequenceIndex == 1 && actionTicks >= 5 && (CancelReady() == 0 || actionTicks > 25)) {
        NextSequence();
        return;
    }
    if (sequenceIndex == 4 && actionTicks > 8) NextSequence();
}

void Tovik::UpdateAirStrong414() {
    if (sequenceIndex == 5) StartFallIfUnsupported();
    ApplyGravity();
    if (sequenceIndex < 5 && HasLanded()) {
        SelectSequence(5);
        airActions[0] = 0;
        Land();
        return;
    }
    if (!Held(kC)) CancelReady() = 0;
    if (FreshFrameOf(2, 2)) {
        Spend(60);
        contactState = 1;
        AddCardGaugeScaled(50);
        Aim(-40, 40);
        PlayCharacterSe(2);
        Spawn(kStar, 48.0f, 104.0f, 1,
              {static_cast<float>(ActionCounter3()), 0.0f, ActionCounter5() ? 1.0f : 0.0f});
    }
    if (StandWhenDoneOr(5, kActionFall)) return;
    if (sequenceIndex == 1) {
        speedY -= 0.01f;
        if ((CancelReady() == 0 && actionTicks < 10) || actionTicks > 30) {
            NextSequence();
            return;
        }
        if (actionTicks == 10) {
            ActionCounter5() = 1;
            Flash(-23.0f, 107.0f);
        }
    }
    if (sequenceIndex == 3 && actionTicks > 20) {
        NextSequence();
        return;
    }
    if (FreshFrameOf(4, 5)) gravity = 0.6f;
}

void Tovik::UpdateAirHand415() {
    if (sequenceIndex == 6) StartFallIfUnsupported();
    ApplyGravity();
    if (sequenceIndex < 6 && HasLanded()) {
        SelectSequence(6);
        airActions[0] = 0;
        Land();
        return;
    }
    if (sequenceIndex <= 1 && !Held(kC)) CancelReady() = 0;
    if (FreshFrameOf(2, 2)) {
        Aim(-10, 10);
        PlayCharacterSe(4);
        contactState = 1;
        Spend(60);
        AddCardGaugeScaled(50);
        Spawn(kHandBlast, 48.0f, 104.0f, 1, {static_cast<float>(ActionCounter3()), 2.0f, 0.0f});
    }
    if (StandWhenDoneOr(6, kActionFall)) return;
    if (sequenceIndex == 1 && actionTicks > 4 && (CancelReady() == 0 || actionTicks > 25)) {
        NextSequence();
        return;
    }
    if (sequenceIndex == 4 && actionTicks > 8) {
        NextSequence();
        return;
    }
    if (FreshFrameOf(5, 5)) gravity = 0.6f;
}

void Tovik::UpdateOrbitOrder() {
    const int16_t id = actionId;
    const bool air = id == 422 || id == 432;
    const bool slow = id >= 430;
    const int16_t landing = slow ? 5 : 3;
    auto order = [this, slow] {
        contactState = 1;
        orbitCommandTimer = slow ? 60 : 40;
        orbitCommand = slow ? 8 : 1;
    };
    if (air) {
        if (sequenceIndex == landing) StartFallIfUnsupported();
        ApplyGravity();
        if (sequenceIndex < landing && HasLanded()) {
            SelectSequence(landing);
            airActions[0] = 0;
            Land();
            return;
        }
    } else {
        StartFallIfUnsupported();
    }
    // The standing and air slow orders act before the step.
    if (slow && id != 431 && FreshFrameOf(2, 2)) {
        Spend(120);
        order();
        AddCardGaugeScaled(50);
    }
    if (AdvanceFrame()) {
        SetAction(id == 421 || id == 431 ? kActionCrouch : kActionStand);
        return;
    }
    if (slow) {
        if (id == 431 && FreshFrameOf(2, 2)) {
            order();
            ActionCounter() = 1;
            Spend(120);
        }
        if (id == 432 && FreshSequence(5)) {
            SetAction(kActionFall);
            return;
        }
        if (sequenceIndex == 1 && id != 431) {
            if (id == 432) speedY -= 0.01f;
            if (actionTicks > 16) {
                NextSequence();
                return;
            }
        }
        if (sequenceIndex == 3 && actionTicks > 20) {
            NextSequence();
            return;
        }
        if (id == 432 && FreshFrameOf(4, 5)) gravity = 0.6f;
        return;
    }
    if (id != 421 && sequenceIndex == 1 && actionTicks >= 2) {
        NextSequence();
        return;
    }
    if (FreshFrameOf(2, 2)) {
        order();
        if (air) {
            speedX = -6.0f;
            speedY = 6.0f;
            gravity = 0.5f;
        }
        ActionCounter() = 1;
        Spend(60);
        return;
    }
    if (air && FreshSequence(3)) SetAction(kActionFall);
}

}  // namespace dorna
