// Tovik's input decision: from the stick, buttons and motion commands (a
// player's, the computer's or the card-driven control's) to at most one new
// action per update, in a fixed order: card switch, scripted commands,
// movement cancels, hand cards, specials, normals.
#include <cmath>

#include "earlier/fighters/tovik/Tovik.h"
#include "earlier/fighters/tovik/TovikData.h"

namespace dorna {

using namespace tovik;

namespace {

// Frame flags that open a frame to attacks and cards, and to movement.
constexpr uint32_t kFrameAttacksOpen = 0x20;
constexpr uint32_t kFrameMovementOpen = 0x200000;

}  // namespace

void Tovik::DecideAction() {
    if (buttons[kE] == 1 && actionId <= 599) {
        buttons[kE] = 4;
        RotateHand();
        return;
    }
    const uint32_t flags = currentFrameData ? currentFrameData->frameFlags : 0;
    if (!(flags & (kFrameAttacksOpen | kFrameMovementOpen))) return;
    if (xCommandBits >= 700 && xCommandBits <= 799) {
        SetAction(static_cast<int16_t>(xCommandBits));
        FlushInputHistory();
        return;
    }
    const int16_t level = currentSequence ? currentSequence->cancelLevel : 0;
    if (TryMovementCancel(level, (flags & kFrameMovementOpen) != 0)) return;
    if (!(flags & kFrameAttacksOpen)) return;
    TryNormal(level);
}

bool Tovik::Allowed(int16_t action, int16_t level) const {
    return level <= GetActionCancelLevel(action);
}

bool Tovik::Open() const { return actionId <= 299 || (contactState != 0 && contactState != 3); }

bool Tovik::TryMovementCancel(int16_t level, bool jumpFlag) {
    if (IsOnGround()) {
        if (jumpFlag && level >= 10 && TryHighJumpCancel()) return true;
        return TryGuardCancel() || TryHighJump(level, jumpFlag) || TryGroundDash(level, jumpFlag);
    }
    const int32_t limit = weather == 10 ? 3 : 2;
    return TryAirGuardCancel() || TryAirDashForward(level, jumpFlag, limit, 2) ||
           TryAirDashBackward(level, jumpFlag, limit, 2) || TryFlight(level, jumpFlag, limit);
}

bool Tovik::TryNormal(int16_t level) {
    auto pressed = [this](int b) {
        return releaseDurations[b] == 1 || releaseDurations[b] == 2 || buttons[b] == 2 ||
               BufferedButton(b) != 0;
    };
    const bool forward = facing * stickX > 0 || facing * BufferedStickX() > 0;
    const bool down = stickY > 0 || BufferedStickY() > 0;
    const bool up = stickY < 0 || BufferedStickY() < 0;
    const bool levelStick = stickY == 0;
    const bool open = Open();
    const bool ground = IsOnGround();
    const bool dashing = actionId == kActionDashForward;
    const bool orb = spirit >= kOrbSpirit;
    const bool orbiting = orbitLifetime > 0;
    auto allowed = [this, level](int16_t a) { return Allowed(a, level); };
    auto start = [this](int16_t a) {
        SetAction(a);
        ClearRecordedInput();
        return true;
    };
    // With the orbiting objects out a shot also gives them an order.
    auto shot = [&](int16_t a, int16_t order) {
        SetAction(a);
        if (orbiting && order) SetAction(order);
        ClearRecordedInput();
        return true;
    };
    if (weather != 5 && pressed(kA)) {
        if (ground) {
            if (dashing && levelStick && forward && allowed(305)) return start(305);
            if (open) {
                if (down && forward && allowed(304)) return start(304);
                if (down && allowed(303)) return start(303);
                if (levelStick && forward && allowed(302)) return start(302);
            }
            // The A chain continues on contact, whatever the levels.
            if (contactState != 0 && contactState != 3) {
                if (actionId == 300) return start(320);
                if (actionId == 320) return start(321);
                if (actionId == 321) return start(322);
            }
            const float distance = opponent ? std::abs(opponent->x - x) : 0.0f;
            if (distance > 90.0f && allowed(301) && open) return start(301);
            if (allowed(300) && open) return start(300);
        } else if (open) {
            if (up && stickX == 0 && allowed(309)) return start(309);
            if (down && allowed(308)) return start(308);
            if (levelStick && forward && allowed(307)) return start(307);
            if (allowed(306)) return start(306);
        }
    }
    if (pressed(kB)) {
        if (ground) {
            if (dashing && weather != 5 && levelStick && forward) return start(408);
            if (open && orb) {
                if (down && allowed(402)) return shot(402, 421);
                if (levelStick && forward && allowed(401)) return shot(401, 420);
                if (allowed(400)) return shot(400, 420);
            }
        } else if (open && orb) {
            if (down && allowed(406)) return shot(406, 422);
            if (allowed(404)) return shot(404, 422);
        }
    }
    if (pressed(kC)) {
        // With the orbiting objects out the orders replace the strong shots.
        auto strong = [&](int16_t a, int16_t order) { return start(orbiting ? order : a); };
        if (ground) {
            if (dashing && weather != 5 && levelStick && forward) return start(418);
            if (!open || !orb) return false;
            if (down && allowed(412)) return strong(412, 431);
            if (levelStick && forward && allowed(411)) return strong(411, 430);
            if (allowed(410)) return strong(410, 430);
        } else if (open && orb) {
            if (stickY > 0) {
                if (allowed(416)) return strong(416, 432);
                if (allowed(414)) return strong(414, 432);
            } else {
                if (forward && allowed(415)) return strong(415, 432);
                if (allowed(414)) return strong(414, 432);
            }
        }
    }
    return false;
}

}  // namespace dorna
