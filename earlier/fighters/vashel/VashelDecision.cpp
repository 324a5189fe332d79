// Vashel's input decision: from the stick, buttons and motion commands (a
// player's, the computer's or the card-driven control's) to at most one new
// action per update, in the shared order (card switch, forced story action,
// movement cancels), then the system cards and her normals.
#include <cmath>

#include "earlier/battle/ActionIds.h"
#include "earlier/fighters/vashel/Vashel.h"

namespace dorna {

using namespace content;

void Vashel::DecideAction() { DecideInOrder(); }

void Vashel::DecideAttack(int16_t level) {
    if (extraStatusTimer == 0 && IsOnGround()) {
        const bool card = buttons[kF] == 1 || buttons[kF] == 2 || BufferedButton(kF) != 0;
        if (card && CanUseHandCard(0) && UseSystemCard(level)) return;
    }
    TryNormal(level);
}

// Melee, then the shot, then the heavy shot; each start consumes the input
// buffered during the previous action.
bool Vashel::TryNormal(int16_t level) {
    auto pressed = [this](int b) {
        return releaseDurations[b] == 1 || releaseDurations[b] == 2 || buttons[b] == 2 ||
               BufferedButton(b) != 0;
    };
    const NormalsInput in = ReadNormalsInput();
    const bool levelForward = in.levelStick && in.forward;
    auto may = [this, level](int16_t a) { return Allowed(a, level); };
    if (weather != 5 && pressed(kA)) {
        if (in.ground) {
            if (TryGroundAOpener(level)) return true;
            // The A string goes on after a contact, whatever the levels.
            if (contactState != 0 && contactState != 3) {
                if (actionId == 321) return StartNormal(322);
                if (actionId == 320) return StartNormal(321);
                if (actionId == 300) return StartNormal(320);
            }
            if (in.open) {
                const bool far = opponent && std::fabs(opponent->x - x) > 140.0f;
                if (far && may(301)) return StartNormal(301);
                if (may(300)) return StartNormal(300);
            }
        } else if (in.open) {
            if (in.up && stickX == 0 && may(309)) return StartNormal(309);
            if (in.down && may(308)) return StartNormal(308);
            if (levelForward && may(307)) return StartNormal(307);
            if (may(306)) return StartNormal(306);
        }
    }
    const bool shotOpen = in.open && in.orb;
    if (pressed(kB)) {
        if (in.ground) {
            if (in.dashing && weather != 5 && levelForward) return StartNormal(408);
            if (shotOpen) {
                if (in.down && may(402)) return StartNormal(402);
                if (levelForward && may(401)) return StartNormal(401);
                if (may(400)) return StartNormal(400);
            }
        } else if (shotOpen) {
            if (in.down && may(406)) return StartNormal(406);
            if (may(404)) return StartNormal(404);
        }
    }
    if (pressed(kC)) {
        if (in.ground) {
            if (in.dashing && weather != 5 && levelForward) return StartNormal(418);
            if (shotOpen) {
                if (in.down && may(412)) return StartNormal(412);
                if (levelForward && may(411)) return StartNormal(411);
                if (may(410)) return StartNormal(410);
            }
        } else if (shotOpen) {
            if (in.down && may(416)) return StartNormal(416);
            if (levelForward && may(415)) return StartNormal(415);
            if (may(414)) return StartNormal(414);
        }
    }
    return false;
}

}  // namespace dorna
