// Morvel's normal attacks: the melee string and air melee of button A, the
// bullets of button B, the charged bursts of button C and the dash attacks.
#include <algorithm>

#include "earlier/battle/ActionIds.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/morvel/Morvel.h"

namespace dorna {

using namespace content;
using morvel::Roll;

bool Morvel::StartNormalAction() {
    const int16_t id = actionId;
    auto armed = [this](int8_t hits) {
        contactState = 0;
        remainingHits = hits;
    };
    auto clearUnlessMomentum = [this] {
        if (!keepMomentum) ClearVelocity();
    };
    switch (id) {
        case 418: speedX = 11.0f; [[fallthrough]];
        case 300:
        case 301:
        case 303:
        case 322:
            clearUnlessMomentum();
            armed(1);
            return true;
        case 302:
            clearUnlessMomentum();
            armed(1);
            AttackHeld() = 1;
            return true;
        case 304:
            keepMomentum = 0;
            ClearVelocity();
            armed(1);
            AttackHeld() = 1;
            return true;
        case 305:
            speedY = 0.0f;
            keepMomentum = 0;
            speedX = 13.5f;
            gravity = 0.0f;
            armed(1);
            return true;
        case 306:
        case 307:
        case 308:
        case 309:
            if (id == 308) ClearVelocity();
            if (id <= 307) CounterA() = 0;
            if (id >= 307) AttackHeld() = 1;
            armed(1);
            return true;
        case 310:
            CounterA() = 0;
            gravity = 0.5f;
            armed(4);
            return true;
        case 320:
        case 321:
            keepMomentum = id == 320 ? 0 : keepMomentum;
            ClearVelocity();
            armed(1);
            return true;
        case 400:
        case 401:
        case 402:
            contactState = 0;
            ClearVelocity();
            CounterA() = CounterB() = 0;
            if (id == 400) {
                ValueA() = 0.0f;
                workFloats[1] = 0.0f;
            } else {
                CounterD() = 0;
            }
            AttackHeld() = 1;
            return true;
        case 404:
        case 406:
        case 414:
        case 415:
            gravity = 0.0f;
            contactState = 0;
            speedX *= 0.2f;
            speedY *= 0.2f;
            AttackHeld() = 1;
            if (id < 410) CounterA() = CounterB() = CounterD() = 0;
            SpawnAt(848, x, y, {0.0f, 0.0f, 2.0f}, -1);
            return true;
        case 408:
            speedX = 13.5f;
            keepMomentum = 0;
            CounterA() = 0;
            speedY = 0.0f;
            armed(4);
            return true;
        case 409:
            keepMomentum = 0;
            gravity = 0.35f;
            CounterA() = 0;
            armed(1);
            return true;
        case 410:
        case 411:
        case 412:
            contactState = 0;
            ClearVelocity();
            if (id != 412) AttackHeld() = 1;
            return true;
        case 416:
            contactState = 0;
            gravity = 0.0f;
            speedX *= 0.2f;
            speedY *= 0.2f;
            return true;
        default: return false;
    }
}

bool Morvel::UpdateNormal() {
    const int16_t id = actionId;
    if (id == 322) return false;
    if ((id >= 300 && id <= 305) || id == 320 || id == 321 || id == 408 || id == 418) {
        UpdateMelee();
        return true;
    }
    if (id >= 306 && id <= 310) {
        UpdateAirMelee();
        return true;
    }
    if (id == 400 || id == 401 || id == 402 || id == 409 || (id >= 410 && id <= 412)) {
        UpdateShots();
        return true;
    }
    if ((id >= 404 && id <= 406) || (id >= 414 && id <= 416)) {
        UpdateAirShots();
        return true;
    }
    return false;
}

// The ground check and the weather's high jump (mode -1: none); true when the
// attack's update stops there.
bool Morvel::GroundHead(int mode) {
    if (mode >= 0 && CheckWeatherHighJump(mode)) return true;
    return StartFallIfUnsupported();
}

void Morvel::UpdateMelee() {
    const int16_t id = actionId;
    static constexpr int kWeatherMode[] = {0, 0, 1, 0, 1, 1};
    const int mode = id <= 305 ? kWeatherMode[id - 300] : id == 320 ? 0 : id == 321 ? 1 : -1;
    // 302 leaves the ground in its frames 4 to 7.
    const bool airborne302 = id == 302 && sequenceIndex == 0 && frameIndex >= 4 && frameIndex <= 7;
    if (airborne302 ? (mode >= 0 && CheckWeatherHighJump(mode)) : GroundHead(mode)) return;
    switch (id) {
        case 300: Decay(0.5f); break;
        case 301:
            Decay(0.5f);
            if (sequenceIndex == 0 && frameIndex > 3) Slow(1.0f);
            break;
        case 302:
            Decay(0.5f);
            ReleaseHold(kA);
            if ((sequenceIndex == 0 && frameIndex > 6) || (sequenceIndex == 1 && frameIndex > 2))
                Slow(1.0f);
            break;
        case 303: Decay(0.6f); break;
        case 304:
            ReleaseHold(kA);
            if (sequenceIndex == 0 && frameIndex >= 4)
                Slow(0.2f);
            else if (speedX > 0.0f)
                Slow(2.0f);
            break;
        case 305:
            if (frameIndex > 4) Slow(1.0f);
            break;
        case 320:
            if (frameIndex > 1) Slow(3.0f);
            break;
        case 321:
            if (frameIndex > 2) Slow(1.0f);
            break;
        case 408:
            if (sequenceIndex == 3) Slow(0.5f);
            speedX = std::max(speedX, 0.0f);
            break;
        case 418:
            if (frameIndex > 4) Slow(0.4f);
            speedX = std::max(speedX, 0.0f);
            break;
        default: break;
    }
    if (AdvanceFrame()) {
        SetAction(id == 303 ? kActionCrouch : kActionStand);
        return;
    }
    switch (id) {
        case 300:
            if (Frame(3)) {
                PlaySystemSe(28);
                keepMomentum = 0;
            }
            return;
        case 301:
            if (Entered(1)) {
                SetAction(kActionStand);
                return;
            }
            if (Frame(0, 4)) {
                speedX = 15.0f;
                keepMomentum = 0;
            }
            if (Frame(0, 5)) PlaySystemSe(29);
            return;
        case 302:
            if (Entered(1)) {
                SetAction(kActionStand);
                return;
            }
            if (Frame(0, 2) && AttackHeld()) {
                NextSequence();
                Effect(62, -65.0f, 140.0f, facing);
                return;
            }
            if (Frame(0, 4)) {
                speedX = 10.0f;
                keepMomentum = 0;
            }
            if (Frame(0, 7)) PlaySystemSe(29);
            if (Frame(1, 2)) {
                speedX = 20.0f;
                keepMomentum = 0;
                PlaySystemSe(29);
            }
            return;
        case 303:
            if (Frame(2)) PlaySystemSe(28);
            return;
        case 304:
            if (Entered(1)) {
                SetAction(kActionStand);
                return;
            }
            if (Frame(0, 3)) PlaySystemSe(29);
            if (Frame(0, 4)) speedX = 5.0f;
            return;
        case 305:
            if (Frame(3)) PlaySystemSe(28);
            return;
        case 320:
            if (Frame(1)) PlaySystemSe(28);
            if (Frame(2)) {
                speedX = 15.0f;
                keepMomentum = 0;
            }
            return;
        case 321:
            if (Frame(3)) {
                speedX = 15.0f;
                PlaySystemSe(29);
                keepMomentum = 0;
            }
            if (Frame(5)) speedX = 0.0f;
            return;
        case 408:
            if ((sequenceIndex == 1 || sequenceIndex == 2)) {
                if (actionTicks % 14 == 0) PlaySystemSe(28);
                ++CounterA();
                if (Frame(0) || Frame(4)) contactState = 0;
            }
            return;
        case 418:
            if (Frame(4)) {
                PlaySystemSe(29);
                keepMomentum = 0;
            }
            return;
        default: return;
    }
}

void Morvel::UpdateAirMelee() {
    const int16_t id = actionId;
    switch (id) {
        case 306:
        case 309:
            Fall();
            if (Lands()) return;
            break;
        case 307:
            ReleaseHold(kA);
            Fall();
            if (Lands()) return;
            if (sequenceIndex == 0 && frameIndex > 2) speedX = std::max(speedX - 0.5f, 2.0f);
            if (frameIndex <= 6 && CounterA() > 0) {
                if (CounterA() % 10 == 1) PlaySystemSe(29);
                ++CounterA();
            }
            if (frameIndex <= 8) speedY = std::max(speedY, -3.0f);
            break;
        case 308:
            ReleaseHold(kA);
            if (sequenceIndex == 2 && StartFallIfUnsupported()) return;
            if (sequenceIndex == 1 && HasLanded()) {
                NextSequence();
                Ground();
                ShakeCamera(5.0f);
                const float r = Roll(30);
                for (int k = 0; k < 8; ++k) {
                    const float a = r + 45.0f * static_cast<float>(k);
                    SpawnAt(848, x, y, {a, 20.0f, 1.0f}, morvel::LayerByAngle(a));
                }
                PlayCharacterSe(2);
                return;
            }
            break;
        case 310:
            if (sequenceIndex <= 1) {
                Fall();
                if (HasLanded()) {
                    speedY = 0.0f;
                    y = GetGroundHeight();
                    SelectSequence(2);
                    return;
                }
            } else {
                Slow(0.5f);
            }
            break;
        default: break;
    }
    if (AdvanceFrame()) {
        SetAction(kActionFall);
        return;
    }
    switch (id) {
        case 306:
            if (Frame(2)) PlaySystemSe(27);
            return;
        case 307:
            if (Entered(1)) {
                SetAction(kActionFall);
                return;
            }
            if (Frame(0, 3)) {
                for (float a : {0.0f, 120.0f, 240.0f}) SpawnAt(848, x, y, {a, 150.0f, 0.0f, 0.0f});
                speedX = 15.0f;
                speedY = 8.0f;
                gravity = 0.5f;
                CounterA() = 1;
            }
            return;
        case 308:
            if (Entered(1)) {
                speedX = 0.0f;
                speedY = -25.0f;
            }
            return;
        case 309:
            if (Frame(0, 2)) {
                PlaySystemSe(29);
                speedY = 8.5f;
                gravity = 0.5f;
            }
            return;
        case 310:
            if (Frame(1, 0) && remainingHits > 0) {
                contactState = 0;
                PlaySystemSe(28);
            }
            return;
        default: return;
    }
}

void Morvel::UpdateShots() {
    const int16_t id = actionId;
    if (id == 409) {
        Fall();
        if (Lands()) return;
        if (AdvanceFrame()) SetAction(kActionFall);
        return;
    }
    if (StartFallIfUnsupported()) return;
    if (id <= 402) ReleaseHold(kB);
    if (id == 410 || id == 411) {
        if ((sequenceIndex == 1 && actionTicks >= 16) || (sequenceIndex == 2 && actionTicks >= 20))
            NextSequence();
    }
    if (AdvanceFrame()) {
        SetAction(id == 402 || id == 412 ? kActionCrouch : kActionStand);
        return;
    }
    if ((id == 400 || id == 401) && Entered(1)) {
        SetAction(kActionStand);
        return;
    }
    auto shotCost = [this](int32_t se, int32_t delay, int32_t gain) {
        contactState = 1;
        PlayCharacterSe(se);
        Cost(kOrbSpirit, delay, gain);
    };
    switch (id) {
        case 400:
        case 401:
            if (!Frame(0, 6)) return;
            CounterA() = 1;
            Spawn(800, 50.0f, 110.0f, {Aim(-20.0f, 20.0f), 17.5f, 4.0f});
            shotCost(0, 45, 30);
            return;
        case 402:
            if (!Frame(3)) return;
            CounterA() = 1;
            Spawn(800, 70.0f, 50.0f, {Aim(-70.0f, -45.0f), 17.5f, 4.0f});
            shotCost(0, 45, 30);
            return;
        case 410:
        case 411:
            if (!Frame(0, 8)) return;
            contactState = 1;
            Spawn(801, 70.0f, 115.0f, {-10.0f, 20.0f, 4.0f});
            Cost(kOrbSpirit, 60, 50);
            return;
        case 412:
            if (!Frame(0, 6)) return;
            contactState = 1;
            for (int k = 0; k < 10; ++k) {
                const float a = 36.0f * static_cast<float>(k) + 18.0f;
                const float px = Ahead(80.0f * CosDeg(-a));
                const float py = y + 100.0f + 80.0f * SinDeg(-a);
                SpawnAt(801, px, py, {a + 90.0f, 15.0f, 0.0f});
                SpawnAt(801, px, py, {a + 90.0f, 15.0f, 2.0f});
            }
            PlayCharacterSe(1);
            Cost(kOrbSpirit, 60, 50);
            return;
        default: return;
    }
}

void Morvel::UpdateAirShots() {
    const int16_t id = actionId;
    const bool bShot = id <= 406;
    // The landing recovery sequence: 2 for the B shots, 4 for 414 and 415,
    // 1 for 416.
    const int16_t recovery = bShot ? 2 : id == 416 ? 1 : 4;
    if (sequenceIndex == recovery) {
        if (StartFallIfUnsupported()) return;
    } else {
        if (bShot) ReleaseHold(kB);
        if (id == 414 || id == 415) {
            if ((sequenceIndex == 1 && actionTicks >= 16) ||
                (sequenceIndex == 2 && actionTicks >= 20))
                NextSequence();
        }
        const bool falls = id != 414 && id != 415 ? true : sequenceIndex == 2 || sequenceIndex == 3;
        if (falls) Fall();
        const bool landsHere = id == 416 ? sequenceIndex == 0 : id <= 406 || sequenceIndex >= 2;
        if (landsHere && HasLanded()) {
            SelectSequence(recovery);
            if (id != 414 && id != 415) airActions[0] = 0;
            Ground();
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if ((bShot && (Entered(1) || Entered(2))) || (!bShot && Entered(recovery))) {
        SetAction(kActionFall);
        return;
    }
    if (bShot) {
        if (Frame(15)) gravity = 0.5f;
        if (!Frame(0, 6)) return;
        contactState = 1;
        const float angle = id == 404   ? Aim(-10.0f, 10.0f)
                            : id == 405 ? Aim(-20.0f, 20.0f)
                                        : Aim(25.0f, 45.0f);
        Spawn(800, 70.0f, 115.0f, {angle, 17.5f, 4.0f});
        PlayCharacterSe(0);
        Cost(kOrbSpirit, 45, 30);
        return;
    }
    if (id == 416) {
        if (Frame(8)) gravity = 0.5f;
        if (!Frame(0, 6)) return;
        contactState = 1;
        for (int k = 0; k < 10; ++k) {
            const float a = 36.0f * static_cast<float>(k) + 18.0f;
            const float px = Ahead(80.0f * CosDeg(-a));
            const float py = y + 120.0f + 80.0f * SinDeg(-a);
            SpawnAt(801, px, py, {a + 90.0f, 15.0f, 0.0f});
            SpawnAt(801, px, py, {a + 90.0f, 15.0f, 2.0f});
        }
        PlayCharacterSe(1);
        Cost(kOrbSpirit, 60, 50);
        return;
    }
    if (Frame(3, 2)) gravity = 0.5f;
    if (!Frame(0, 8)) return;
    contactState = 1;
    Spawn(801, 70.0f, 115.0f, {-10.0f, 20.0f, 4.0f});
    Cost(kOrbSpirit, 60, 50);
}

}  // namespace dorna
