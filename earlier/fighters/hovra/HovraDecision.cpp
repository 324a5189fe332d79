// Hovra's input decision: after the shared order (card switch, forced story
// action, movement cancels), its cards, specials and normals at the running
// sequence's cancel level.
#include <cmath>

#include "earlier/fighters/hovra/Hovra.h"

namespace dorna {

using namespace content;

namespace {

constexpr uint32_t k236B = 0x2, k214B = 0x20, k623B = 0x200, k22B = 0x20000000;

// clang-format off
// Within a command the newer versions come first: one not learned, or not
// allowed, leaves the next lower one to be tried.
constexpr SpecialRow kHovraGroundSpecials[] = {
    {k623B << 1, 531, 9}, {k623B << 1, 526, 5}, {k623B << 1, 521},
    {k623B, 530, 9}, {k623B, 525, 5}, {k623B, 520},
    {k236B << 1, 506, 4}, {k236B << 1, 501},
    {k236B, 505, 4}, {k236B, 500},
    {k214B << 1, 545, 6}, {k214B << 1, 541},
    {k214B, 545, 6}, {k214B, 540},
    {k22B << 1, 566, 7}, {k22B << 1, 561},
    {k22B, 565, 7}, {k22B, 560},
};
// In the air the 623 dives only while neither later version is learned.
constexpr SpecialRow kHovraAirSpecials[] = {
    {k623B << 1, 523, -1, 5, 9}, {k623B, 522, -1, 5, 9},
    {k236B << 1, 508, 4}, {k236B, 507, 4},
};
// clang-format on

}  // namespace

void Hovra::DecideAttack(int16_t level) {
    if (extraStatusTimer == 0) {
        const bool card = buttons[kF] == 1 || buttons[kF] == 2 || bufferedInput.pressed[kF] != 0;
        if (card && CanUseHandCard(0)) {
            const bool ground = IsOnGround();
            if (ground && UseSystemCard(level)) return;
            if (!hand.empty() && level <= 100 && Open()) {
                const uint16_t id = hand.front().id;
                if (ground && id >= 200 && id <= 208) {
                    StartSpellCardAction(static_cast<int16_t>(600 + id - 200), level);
                    return;
                }
                if (!ground && id == 200) {
                    StartSpellCardAction(650, level);
                    return;
                }
            }
        }
        if (StartSpecial(kHovraGroundSpecials, kHovraAirSpecials, level)) return;
    }
    auto pressed = [this](int b) { return NormalPressed(b); };
    const NormalsInput in = ReadNormalsInput();
    auto allows = [this, level](int16_t a) { return Allowed(a, level); };
    if (weather != 5 && pressed(kA)) {
        if (in.ground) {
            if (TryGroundAOpener(level) || ContinueAString()) return;
            if (contactState != 0 && contactState != 3 && actionId == 321) {
                StartNormal(322);
                return;
            }
            const float distance = opponent ? std::fabs(opponent->x - x) : 0.0f;
            if (distance > 160.0f && allows(301) && in.open) {
                StartNormal(301);
                return;
            }
            if (allows(300) && in.open) {
                StartNormal(300);
                return;
            }
        } else if (in.open) {
            if (in.up && stickX == 0 && allows(309)) {
                StartNormal(309);
                return;
            }
            if (in.down && allows(308)) {
                StartNormal(308);
                return;
            }
            if (in.levelStick && in.forward && allows(307)) {
                StartNormal(307);
                return;
            }
            if (allows(306)) {
                StartNormal(306);
                return;
            }
        }
    }
    // B; forward B without an orb ends only the B step, so C may still start.
    if (pressed(kB)) {
        if (in.ground) {
            if (StartDashNormal(in, 408)) return;
            if (in.open) {
                if (in.down && in.orb && allows(402)) {
                    StartNormal(402);
                    return;
                }
                const bool endsB = in.levelStick && in.forward && !in.orb;
                if (!endsB) {
                    if (in.levelStick && in.forward && allows(401)) {
                        StartNormal(401);
                        return;
                    }
                    if (in.orb && allows(400)) {
                        StartNormal(400);
                        return;
                    }
                }
            }
        } else if (in.open) {
            if (in.down && in.orb && allows(406)) {
                StartNormal(406);
                return;
            }
            const bool endsB = in.levelStick && in.forward && !in.orb;
            if (!endsB) {
                if (in.levelStick && in.forward && allows(405)) {
                    StartNormal(405);
                    return;
                }
                if (in.orb && allows(404)) {
                    StartNormal(404);
                    return;
                }
            }
        }
    }
    if (!pressed(kC)) return;
    if (in.ground) {
        if (StartDashNormal(in, 418)) return;
        if (!in.open) return;
        if (in.down && in.orb && allows(412)) {
            StartNormal(412);
            return;
        }
        if (in.levelStick && in.forward) {
            if (!in.orb) return;  // the decision ends here
            if (allows(411)) {
                StartNormal(411);
                return;
            }
        }
        if (in.orb && allows(410)) StartNormal(410);
    } else if (in.open && in.orb) {
        if (stickY <= 0 && in.forward && allows(415)) {
            StartNormal(415);
            return;
        }
        if (allows(414)) StartNormal(414);
    }
}

}  // namespace dorna
