// Ambrel's normal attacks: the close strikes of button A (300..322), the
// bullets of buttons B and C (400..416) and the dash attacks 408 and 418.
#include <algorithm>

#include "common/battle/Saturate.h"
#include "earlier/battle/ActionIds.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/ambrel/Ambrel.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace content;

bool Ambrel::StartNormalAction() {
    if (StartButtonANormal() || StartDashAttack()) return true;
    const int16_t id = actionId;
    auto floatSpeeds = [this] {
        gravity = 0.0f;
        speedX *= 0.2f;
        speedY *= 0.2f;
    };
    switch (id) {
        case 309:
            remainingHits = 1;
            contactState = 0;
            CancelReady() = 1;
            return true;
        case 310:
            remainingHits = 1;
            gravity = 0.5f;
            contactState = 0;
            return true;
        case 400:
        case 401:
        case 402:
        case 404:
        case 405:
        case 406:
            if (id >= 404)
                floatSpeeds();
            else
                ClearVelocity();
            contactState = 1;
            ActionValue() = FlightAngle() = ActionValue2() = 0.0f;
            ActionCounter() = ActionCounter2() = ActionCounter3() = 0;
            CancelReady() = 1;
            return true;
        case 409:
            keepMomentum = 0;
            gravity = 0.35f;
            ActionCounter() = 0;
            contactState = 0;
            remainingHits = 1;
            return true;
        case 410:
        case 411:
        case 412:
            contactState = 1;
            ClearVelocity();
            ActionCounter() = ActionCounter2() = ActionCounter4() = 0;
            if (id != 411) ActionCounter5() = 0;
            if (id != 412) CancelReady() = 1;
            return true;
        case 414:
        case 415:
        case 416:
            floatSpeeds();
            ActionCounter() = ActionCounter2() = ActionCounter4() = 0;
            if (id == 414) ActionCounter5() = 0;
            contactState = 1;
            CancelReady() = 1;
            return true;
        default: return false;
    }
}

bool Ambrel::UpdateNormal() {
    switch (actionId) {
        case 300:
        case 301:
        case 302:
        case 303:
        case 304:
        case 305:
        case 320:
        case 321:
        case 322: UpdateCloseAttack(); return true;
        case 306:
        case 307:
        case 308:
        case 309:
        case 310:
        case 409: UpdateAirAttack(); return true;
        case 400:
        case 401:
        case 402: UpdateStandingShots(); return true;
        case 404:
        case 405:
        case 406: UpdateAirShots(); return true;
        case 410:
        case 411:
        case 412: UpdateStrongShots(); return true;
        case 414:
        case 415:
        case 416: UpdateAirStrongShots(); return true;
        case 408:
        case 418:
            if (StartFallIfUnsupported()) return true;
            speedX = std::max(speedX - 0.5f, 0.0f);
            if (AdvanceFrame()) {
                SetAction(kActionStand);
                return true;
            }
            if (FreshFrame(actionId == 408 ? 5 : 8)) {
                PlaySystemSe(29);
                if (actionId == 418) keepMomentum = 0;
            }
            return true;
        default: return false;
    }
}

// ---- Button A ---------------------------------------------------------------

void Ambrel::UpdateCloseAttack() {
    const int16_t id = actionId;
    if (StartFallIfUnsupported()) return;
    const bool hitOnly = id == 302 || id == 304 || id == 305 || id == 321 || id == 322;
    if (WeatherJump(hitOnly ? 1 : 0)) return;
    if (id == 302 || id == 304) TrackHeld(kA);
    auto slowDown = [this](float d) { speedX = std::max(speedX - d, 0.0f); };
    switch (id) {
        case 300:
            SlowMomentum(0.5f);
            slowDown(0.5f);
            break;
        case 301:
        case 320:
            if (id == 301) SlowMomentum(0.5f);
            if (frameIndex >= 7) slowDown(0.5f);
            break;
        case 302:
            if (sequenceIndex == 1 || frameIndex >= 2) slowDown(5.0f);
            break;
        case 303: SlowMomentum(0.6f); break;
        case 304:
        case 322: SlowMomentum(0.5f); break;
        case 305:
            if (frameIndex >= 2) slowDown(0.75f);
            break;
        default: break;
    }
    if (AdvanceFrame()) {
        SetAction(id == 303 ? kActionCrouch : kActionStand);
        return;
    }
    const bool cut = id == 302 || id == 304 || id == 321 || id == 322;
    if (cut && FreshSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    switch (id) {
        case 300:
        case 303:
            if (FreshFrame(2)) {
                PlaySystemSe(27);
                if (id == 300) keepMomentum = 0;
            }
            return;
        case 301:
        case 320:
            if (FreshFrame(3)) speedX = 10.0f;
            if (FreshFrame(id == 301 ? 4 : 5)) {
                PlaySystemSe(id == 301 ? 29 : 28);
                keepMomentum = 0;
            }
            if (FreshFrame(7)) speedX *= 0.25f;
            return;
        case 302:
            if (FreshFrameOf(0, 1)) {
                PlaySystemSe(29);
                speedX = 20.0f;
            }
            if (Extend(4, 246.0f, 90.0f)) return;
            if (FreshFrameOf(1, 1)) {
                PlaySystemSe(29);
                BurstRingAhead(228.0f, 0.0f, 10.0f);
            }
            return;
        case 304:
            if (FreshFrameOf(0, 3)) {
                if (Extend(3, -45.0f, 40.0f)) return;
                PlaySystemSe(29);
            }
            if (FreshFrameOf(1, 1)) {
                PlaySystemSe(29);
                BurstRingAhead(228.0f, 0.0f, 10.0f);
            }
            return;
        case 305:
            if (FreshFrame(2)) PlaySystemSe(28);
            return;
        case 321:
            if (FreshFrameOf(0, 4)) PlaySystemSe(29);
            return;
        case 322:
            if (FreshFrameOf(0, 8)) {
                PlaySystemSe(29);
                speedX = 15.0f;
            }
            if (FreshFrameOf(0, 10)) speedX = 0.0f;
            return;
        default: return;
    }
}

void Ambrel::UpdateAirAttack() {
    const int16_t id = actionId;
    if (id == 310) {
        if (sequenceIndex == 0) {
            ApplyGravity();
            if (HasLanded()) {
                speedY = 0.0f;
                y = GetGroundHeight();
                NextSequence();
                return;
            }
        } else {
            if (StartFallIfUnsupported()) return;
            speedX = std::max(speedX - 0.5f, 0.0f);
        }
        if (StandWhenDoneOr(1, kActionFall)) return;
        if (FreshFrameOf(0, 4)) PlaySystemSe(29);
        return;
    }
    ApplyGravity();
    if (HasLanded()) {
        if (id == 409) {
            ClearVelocity();
            y = GetGroundHeight();
            SetAction(kActionLand);
        } else {
            SetAction(kActionLand);
            y = GetGroundHeight();
            gravity = 0.0f;
            speedY = 0.0f;
        }
        return;
    }
    if (AdvanceFrame()) {
        SetAction(kActionFall);
        return;
    }
    switch (id) {
        case 306:
            if (FreshFrameOf(0, 4)) PlaySystemSe(28);
            return;
        case 307:
            if (FreshFrameOf(0, 4)) PlaySystemSe(29);
            return;
        case 308:
            if (FreshFrameOf(0, 5)) PlaySystemSe(29);
            return;
        case 309:
            if (FreshFrameOf(0, 5)) {
                speedY = std::max(speedY, 8.0f);
                gravity = 0.5f;
            }
            if (FreshFrameOf(0, 6)) PlaySystemSe(29);
            return;
        default: return;
    }
}

// ---- Bullets of buttons B and C ------------------------------------------------

bool Ambrel::AirShotStep(bool clearGravityOnLanding) {
    ApplyGravity();
    if (sequenceIndex <= 1 && HasLanded()) {
        SelectSequence(2);
        y = GetGroundHeight();
        ClearVelocity();
        if (clearGravityOnLanding) gravity = 0.0f;
        airActions[0] = 0;
        return true;
    }
    if (sequenceIndex == 2 && StartFallIfUnsupported()) return true;
    return StandWhenDoneOrFall();
}

// One B bullet every second armed update until the limit: angle aim +
// base + step x c (405: its own fan of speeds), speed c + 10.
void Ambrel::Fire800(int limit, float dx, float dy, float base, float step) {
    if (ActionCounter() != 1) return;
    int16_t& c = ActionCounter3();
    if (ActionCounter2() % 2 == 0 && c < limit) {
        PlayCharacterSe(0);
        const float cf = static_cast<float>(c);
        if (actionId == 405)
            Spawn(800, dx, dy,
                  {ActionValue2() - cf + 6.0f, 1.5f * cf + 9.0f, static_cast<float>(c % 3)});
        else
            Spawn(800, dx, dy,
                  {ActionValue2() + base + step * cf, cf + 10.0f, static_cast<float>(c % 3)});
        ++c;
    }
    ActionCounter2() = SaturateToInt16(ActionCounter2() + 1);
}

void Ambrel::UpdateStandingShots() {
    const int16_t id = actionId;
    TrackHeld(kB);
    if (AdvanceFrame()) {
        SetAction(id == 402 ? kActionCrouch : kActionStand);
        return;
    }
    if (FreshSequence(1)) {
        SetAction(id == 402 ? kActionCrouch : kActionStand);
        return;
    }
    if (id != 402 && Extend(3, -35.0f, 155.0f)) return;
    auto arm = [this](float lo, float hi) {
        AddCardGaugeScaled(30);
        Aim(lo, hi);
        ActionCounter() = 1;
        ConsumeSpirit(200, 45);
    };
    if (id == 402) {
        if (FreshFrameOf(0, 4)) arm(-80.0f, -45.0f);
        if (sequenceIndex == 0) Fire800(8, -5.0f, 160.0f, -20.0f, 5.0f);
        return;
    }
    const float lo = id == 400 ? -20.0f : -40.0f;
    const float hi = id == 400 ? 10.0f : -20.0f;
    if (FreshFrameOf(0, 5) || FreshFrameOf(1, 3)) arm(lo, hi);
    const float sign = id == 400 ? 1.0f : -1.0f;
    if (sequenceIndex == 0) Fire800(6, 113.0f, 128.0f, -15.0f * sign, 5.0f * sign);
    if (sequenceIndex == 1) Fire800(10, 113.0f, 128.0f, -25.0f * sign, 5.0f * sign);
}

void Ambrel::UpdateAirShots() {
    const int16_t id = actionId;
    TrackHeld(kB);
    if (AirShotStep(id == 406)) return;
    auto arm = [this](float lo, float hi) {
        AddCardGaugeScaled(30);
        Aim(lo, hi);
        ActionCounter() = 1;
        ConsumeSpirit(200, 45);
    };
    switch (id) {
        case 404:
            if (Extend(3, -20.0f, 145.0f)) return;
            if (FreshFrameOf(0, 8) || FreshFrameOf(1, 6)) arm(-30.0f, 10.0f);
            if (FreshFrameOf(0, 12) || FreshFrameOf(1, 10)) gravity = 0.5f;
            if (sequenceIndex == 0) Fire800(6, 105.0f, 162.0f, -15.0f, 5.0f);
            if (sequenceIndex == 1) Fire800(10, 105.0f, 162.0f, -25.0f, 5.0f);
            return;
        case 405:
            if (FreshFrameOf(0, 6)) {
                AddCardGaugeScaled(30);
                ActionValue2() = 0.0f;
                ActionCounter() = 1;
                ConsumeSpirit(200, 45);
            }
            if (FreshFrameOf(0, 12)) gravity = 0.5f;
            if (sequenceIndex == 0) Fire800(10, 100.0f, 160.0f, 0.0f, 0.0f);
            return;
        default:
            if (Extend(3, -20.0f, 190.0f)) return;
            if (FreshFrameOf(0, 6)) arm(20.0f, 50.0f);
            if (FreshFrameOf(1, 3)) arm(20.0f, 40.0f);
            if (FreshFrameOf(0, 9) || FreshFrameOf(1, 7)) gravity = 0.5f;
            if (sequenceIndex == 0) Fire800(6, 75.0f, 110.0f, -15.0f, 5.0f);
            if (sequenceIndex == 1) Fire800(10, 75.0f, 110.0f, -25.0f, 5.0f);
            return;
    }
}

void Ambrel::FireStrong(int32_t se, float lo, float hi) {
    AddCardGaugeScaled(50);
    ConsumeSpirit(200, 60);
    PlayCharacterSe(se);
    Aim(lo, hi);
}

void Ambrel::Fan801(std::initializer_list<float> offsets, float speed, float radius, float dx,
                    float dy) {
    for (const float o : offsets) {
        const float a = ActionValue2() + o;
        SpawnAt(801, x + (CosDeg(-a) * radius + dx) * static_cast<float>(facing),
                y + SinDeg(-a) * radius + dy, {a, speed, 2.0f});
    }
}

void Ambrel::UpdateStrongShots() {
    const int16_t id = actionId;
    TrackHeld(kC);
    if (StandWhenDoneOr(1, kActionStand)) return;
    switch (id) {
        case 410:
            if (FreshFrameOf(0, 5)) {
                FireStrong(1, -40.0f, 40.0f);
                Spawn(801, 87.0f, 184.0f, {ActionValue2(), 3.0f, 0.0f});
            }
            return;
        case 411: {
            if (Extend(7, -100.0f, 164.0f)) return;
            const bool first = FreshFrameOf(0, 10);
            if (!first && !FreshFrameOf(1, 4)) return;
            FireStrong(2, -10.0f, 10.0f);
            contactState = 1;
            Fan801({10.0f, -10.0f}, 20.0f, 150.0f, 35.0f, 120.0f);
            if (!first) Fan801({7.0f, -7.0f}, 24.0f, 150.0f, 35.0f, 120.0f);
            return;
        }
        default:
            if (FreshFrameOf(0, 13)) {
                AddCardGaugeScaled(50);
                objectSignalTime = 10;
                ConsumeSpirit(200, 60);
                PlayCharacterSe(15);
                Spawn(801, 84.0f, 0.0f, {0.0f, 85.0f, 4.0f});
                for (int i = 0; i < 2; ++i) {
                    const float p0 = static_cast<float>(RandomInt(80)) - 40.0f;
                    const float p1 = static_cast<float>(RandomInt(80)) - 40.0f;
                    Spawn(801, 84.0f, 0.0f, {p0, p1, 4.0f});
                }
            }
            return;
    }
}

void Ambrel::UpdateAirStrongShots() {
    const int16_t id = actionId;
    TrackHeld(kC);
    if (AirShotStep()) return;
    switch (id) {
        case 414:
            if (FreshFrameOf(0, 5)) {
                FireStrong(1, -40.0f, 40.0f);
                Spawn(801, 65.0f, 175.0f, {ActionValue2(), 3.0f, 0.0f});
            }
            if (FreshFrameOf(0, 10)) gravity = 0.5f;
            return;
        case 415: {
            if (Extend(2, -70.0f, 170.0f)) return;
            if (FreshFrameOf(0, 9) || FreshFrameOf(1, 8)) gravity = 0.5f;
            const bool first = FreshFrameOf(0, 4);
            if (!first && !FreshFrameOf(1, 3)) return;
            FireStrong(2, -10.0f, 10.0f);
            contactState = 1;
            Fan801({15.0f, -15.0f}, 20.0f, 150.0f, 0.0f, 140.0f);
            if (!first) Fan801({10.0f, -10.0f}, 24.0f, 150.0f, 0.0f, 140.0f);
            return;
        }
        default: {
            if (Extend(4, -104.0f, 224.0f)) return;
            const bool first = FreshFrameOf(0, 7);
            if (!first && !FreshFrameOf(1, 4)) return;
            speedX = -5.0f;
            speedY = 7.5f;
            gravity = 0.5f;
            FireStrong(2, 40.0f, 70.0f);
            contactState = 1;
            Fan801({10.0f, -10.0f}, 20.0f, 150.0f, 0.0f, 100.0f);
            if (!first) Fan801({5.0f, -5.0f}, 16.0f, 150.0f, 0.0f, 100.0f);
            return;
        }
    }
}

}  // namespace dorna
