// Hovra's normal attacks: the A blows 300..322 (ground and air), the B and C
// shots 400..415 and the dash attacks 408 and 418.
#include <algorithm>

#include "common/battle/Environment.h"
#include "earlier/fighters/hovra/Hovra.h"

namespace dorna {

using namespace content;

bool Hovra::UpdateNormal() {
    const int16_t id = actionId;
    if ((id >= 300 && id <= 305) || id == 320 || id == 321) {
        UpdateGroundA();
        return true;
    }
    switch (id) {
        case 322:
        case 306:
        case 307:
        case 308:
        case 309: UpdateAirA(); return true;
        case 400:
        case 404:
        case 406: UpdateVolley(); return true;
        case 401:
        case 405: UpdateAimedB(); return true;
        case 402: Update402(); return true;
        case 408: Update408(); return true;
        case 410:
        case 411:
        case 412:
        case 414:
        case 415: UpdateC(); return true;
        case 418: Update418(); return true;
        default: return false;
    }
}

// ---- Shared steps -----------------------------------------------------------

void Hovra::Brake(float d) {
    if (!keepMomentum) {
        ClearVelocity();
        return;
    }
    BrakeBy(d);
}

void Hovra::BrakeBy(float d, bool dropMomentum) {
    speedX -= d;
    if (speedX < 0.0f) {
        speedX = 0.0f;
        if (dropMomentum) keepMomentum = 0;
    }
}

// The held version: at frame f of sequence 0 with the button still held,
// sequence 1 at once with the effect 62 (true: nothing more this update).
bool Hovra::HoldTest(int16_t f, float dx, float dy) {
    if (!At(0, f) || ButtonStillHeld() == 0) return false;
    NextSequence();
    Effect(62, dx, dy);
    return true;
}

// The fall of the air A attacks: landed, the landing (true).
bool Hovra::AirLand() {
    ApplyGravity();
    if (!HasLanded()) return false;
    SetAction(kActionLand);
    y = GetGroundHeight();
    gravity = 0.0f;
    speedY = 0.0f;
    return true;
}

// The air shots' frame: true when the update is over (landed, fell or
// ended).
bool Hovra::AirFrame() {
    if (sequenceIndex == 2) StartFallIfUnsupported();
    ApplyGravity();
    if (HasLanded() && sequenceIndex <= 1) {
        SelectSequence(2);
        airActions[0] = 0;
        y = GetGroundHeight();
        ClearVelocity();
        return true;
    }
    if (StandWhenDoneOrFall()) return true;
    if (At(0, 9)) gravity = 0.5f;
    return false;
}

void Hovra::Shot(bool aimed) {
    contactState = 1;
    PlayCharacterSe(aimed ? 3 : 2);
}

void Hovra::BCost() {
    ConsumeSpirit(kOrbSpirit, 45);
    AddCardGaugeScaled(30);
}

void Hovra::CCost() {
    ConsumeSpirit(kOrbSpirit, 60);
    AddCardGaugeScaled(50);
}

// ---- A ----------------------------------------------------------------------

void Hovra::UpdateGroundA() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    const bool mode1 = id == 302 || id == 304 || id == 321;
    if (CheckWeatherHighJump(mode1 ? 1 : 0)) return;
    if (id >= 301 && id <= 304 && buttons[kA] == 0) ButtonStillHeld() = 0;
    if (id == 300 || id == 301) BrakeBy(0.5f);
    if ((id == 303 || id == 304) && keepMomentum) BrakeBy(0.6f);
    if (AdvanceFrame()) {
        SetAction(id == 304 || id == 303 ? kActionCrouch : kActionStand);
        return;
    }
    const int16_t s = sequenceIndex;
    if (id >= 301 && id <= 304 && EnteredSequence(1)) {
        SetAction(id >= 303 ? kActionCrouch : kActionStand);
        return;
    }
    switch (id) {
        case 300:
            if (At(3)) speedX = 4.0f;
            if (At(4)) {
                PlaySystemSe(28);
                keepMomentum = 0;
            }
            break;
        case 301:
            if (HoldTest(3, -43.0f, 150.0f)) return;
            if (At(0, 6) || At(1, 4)) {
                PlaySystemSe(29);
                keepMomentum = 0;
            }
            if (At(1, 2)) speedX = 10.0f;
            break;
        case 302:
            if (HoldTest(3, -16.0f, 135.0f)) return;
            if (At(0, 6) || At(1, 4)) {
                PlayCharacterSe(0);
                Spawn(848, 0.0f, 0.0f, {0.0f, 0.0f, s == 0 ? 0.0f : 3.0f});
            }
            break;
        case 303:
            if (At(0, 3)) {
                PlaySystemSe(28);
                speedX = 8.0f;
                keepMomentum = 0;
            }
            if (s == 0 && frameIndex >= 3) BrakeBy(0.8f);
            break;
        case 304:
            if (s == 0 && frameIndex >= 6) BrakeBy(0.5f);
            if (HoldTest(4, 34.0f, 40.0f)) return;
            if (At(0, 4) || At(1, 1)) {
                speedX = s == 0 ? 15.0f : 22.5f;
                keepMomentum = 0;
                PlaySystemSe(29);
            }
            if (s == 1 && frameIndex >= 3) BrakeBy(0.5f);
            break;
        case 305:
            if (frameIndex >= 17) BrakeBy(0.6f);
            if (At(5)) PlaySystemSe(28);
            if (At(16)) {
                PlaySystemSe(29);
                contactState = 0;
            }
            break;
        case 320:
            if (frameIndex >= 2) BrakeBy(2.0f);
            if (At(5)) {
                PlaySystemSe(28);
                keepMomentum = 0;
            }
            break;
        case 321:
            if (At(3)) {
                keepMomentum = 0;
                speedX = 16.5f;
            }
            if (At(6)) {
                speedX = 0.0f;
                PlaySystemSe(29);
            }
            if (frameIndex >= 4) BrakeBy(0.5f);
            break;
        default: break;
    }
}

void Hovra::UpdateAirA() {
    const int16_t id = actionId;
    if (id == 322) {
        const int16_t s = sequenceIndex;
        if (s == 0 || s == 3) StartFallIfUnsupported();
        if (s <= 2) {
            ApplyGravity();
            if (HasLanded()) {
                SelectSequence(3);
                speedY = 0.0f;
                gravity = 0.0f;
                y = GetGroundHeight();
            }
        } else if (s == 3) {
            BrakeBy(0.8f);
        }
        if (AdvanceFrame()) {
            SetAction(kActionStand);
            return;
        }
        if (EnteredSequence(1)) {
            PlaySystemSe(29);
            speedX = 15.0f;
            speedY = 6.0f;
            gravity = 0.9f;
        }
        return;
    }
    if (id >= 307 && buttons[kA] == 0) ButtonStillHeld() = 0;
    if (AirLand()) return;
    if (AdvanceFrame()) {
        SetAction(kActionFall);
        return;
    }
    switch (id) {
        case 306:
            if (At(5)) PlaySystemSe(28);
            break;
        case 307:
            if (At(0, 3)) {
                PlayCharacterSe(1);
                Environment::ShakeCamera(5.0f);
                Spawn(848, 154.0f, 62.0f, {0.0f, 0.0f, 1.0f});
                Spawn(848, 154.0f, 62.0f, {10.0f, 0.0f, 2.0f});
                speedX = -12.5f;
                speedY = 6.0f;
                gravity = 0.5f;
            }
            if (frameIndex >= 3) speedX = std::min(speedX + 0.2f, -2.0f);
            break;
        case 308:
            if (EnteredSequence(1)) {
                SetAction(kActionFall);
                return;
            }
            if (At(6)) {
                speedX = -4.0f;
                speedY = 7.0f;
                gravity = 0.5f;
                PlaySystemSe(29);
            }
            break;
        case 309:
            if (sequenceIndex != 0) break;
            if (At(5)) {
                if (speedY < 0.0f) speedY = 0.0f;
                gravity = -0.2f;
            }
            if (At(5) || At(7) || At(9) || At(11)) {
                PlaySystemSe(27);
                contactState = 0;
                remainingHits = 1;
            }
            if (At(13)) gravity = 0.5f;
            break;
        default: break;
    }
}

// ---- B and C ----------------------------------------------------------------

// 400 on the ground, 404 and 406 in the air: one shot, or held, three for
// one orb.
void Hovra::UpdateVolley() {
    const int16_t id = actionId;
    const bool air = id != 400;
    if (buttons[kB] == 0) ButtonStillHeld() = 0;
    if (air) {
        if (AirFrame()) return;
    } else {
        StartFallIfUnsupported();
        if (AdvanceFrame() || EnteredSequence(1)) {
            SetAction(kActionStand);
            return;
        }
    }
    const float dx = air ? 50.0f : 85.0f;
    const float heldX = id == 404 ? -35.0f : -40.0f;
    const float heldY = id == 404 ? 80.0f : 70.0f;
    if (HoldTest(4, heldX, heldY)) return;
    if (At(0, 6)) {
        BCost();
        Spawn(800, dx, 100.0f, {15.0f, 10.0f, 0.0f});
        Shot(false);
    }
    if (At(1, 3)) BCost();
    if (At(1, 3) || At(1, 8) || At(1, 13)) {
        Spawn(800, dx, 100.0f, {15.0f, 10.0f, 0.0f});
        Shot(false);
    }
    if (air && At(1, 16)) gravity = 0.5f;
}

void Hovra::UpdateAimedB() {
    const bool air = actionId == 405;
    if (air) {
        if (AirFrame()) return;
    } else {
        StartFallIfUnsupported();
        if (AdvanceFrame() || EnteredSequence(1)) {
            SetAction(kActionStand);
            return;
        }
    }
    if (!At(0, 6)) return;
    BCost();
    const float a = Aim();
    Spawn(800, air ? 50.0f : 85.0f, 100.0f, {a, 30.0f, 3.0f});
    Shot(true);
}

void Hovra::Update402() {
    StartFallIfUnsupported();
    if (buttons[kB] == 0) ButtonStillHeld() = 0;
    if (keepMomentum) BrakeBy(0.6f);
    if (sequenceIndex == 1) BrakeBy(0.7f);
    if (AdvanceFrame() || EnteredSequence(1)) {
        SetAction(kActionCrouch);
        return;
    }
    if (HoldTest(2, 28.0f, 57.0f)) return;
    auto blow = [this](float shake) {
        BCost();
        PlayCharacterSe(1);
        SpawnEffect(58, Ahead(198.0f), 0.0f, facing, -1);
        Environment::ShakeCamera(shake);
    };
    if (At(0, 3) || At(1, 2)) {
        PlaySystemSe(29);
        keepMomentum = 0;
    }
    if (At(0, 4)) blow(4.0f);
    if (At(1, 1)) speedX = 10.0f;
    if (At(1, 3)) {
        speedX = 0.0f;
        blow(7.0f);
        Spawn(800, 210.0f, 0.0f, {0.0f, 0.0f, 7.0f});
        Fragments();
    }
}

void Hovra::Update408() {
    StartFallIfUnsupported();
    if (frameIndex < 9)
        speedX = std::max(speedX - 0.5f, std::min(speedX, 10.0f));
    else
        speedX = std::max(speedX - 0.7f, 0.0f);
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (At(4)) speedX = 15.0f;
    if (At(6)) PlaySystemSe(29);
    if (At(7) || At(8) || At(9)) contactState = 0;
}

void Hovra::UpdateC() {
    const int16_t id = actionId;
    const bool air = id >= 414;
    if (air) {
        if (AirFrame()) return;
    } else {
        StartFallIfUnsupported();
        if (AdvanceFrame() || EnteredSequence(1)) {
            SetAction(id == 412 ? kActionCrouch : kActionStand);
            return;
        }
    }
    if (id == 412) {
        if (!At(0, 3)) return;
        CCost();
        Spawn(801, 18.0f, 88.0f, {10.0f, 17.5f, 0.0f});
        Shot(false);
        return;
    }
    if (!At(0, 6)) return;
    CCost();
    const float angle = id == 411 || id == 415 ? 30.0f : 10.0f;
    Spawn(801, air ? 50.0f : 85.0f, 100.0f, {angle, 8.0f, 0.0f});
    Shot(false);
}

void Hovra::Update418() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 5) StartFallIfUnsupported();
    if (s <= 4) {
        ApplyGravity();
        if ((s == 1 || s == 2) && contactState != 0 && contactState != 3) {
            SelectSequence(3);
            speedX = -3.0f;
            speedY = 13.0f;
            gravity = 0.75f;
            contactState = 1;
            return;
        }
        if (HasLanded()) {
            speedY = 0.0f;
            gravity = 0.0f;
            y = GetGroundHeight();
            SelectSequence(5);
            return;
        }
    }
    if (s == 5)
        speedX = speedX > 0.0f ? std::max(speedX - 1.0f, 0.0f) : std::min(speedX + 1.0f, 0.0f);
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredSequence(1)) {
        speedX = 12.0f;
        speedY = 9.0f;
        gravity = 0.5f;
    }
    if (sequenceIndex == 2 && actionTicks % 15 == 0) PlaySystemSe(28);
}

}  // namespace dorna
