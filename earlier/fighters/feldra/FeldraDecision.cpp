// Feldra's input decision: after the shared order (card switch, forced story
// action, movement cancels), her cards, specials and normals at the running
// sequence's cancel level.
#include <cmath>

#include "earlier/fighters/feldra/Feldra.h"

namespace dorna {

using namespace content;

namespace {

// Button motions with B (C is the next bit up).
constexpr uint32_t k236B = 0x2, k214B = 0x20, k623B = 0x200, k421B = 0x2000;

// clang-format off
// Within a command the newer versions come first; the 236 base moves only
// while neither of its other versions is learned.
constexpr SpecialRow kGroundSpecials[] = {
    {k623B << 1, 566, 7}, {k623B << 1, 561}, {k623B, 565, 7}, {k623B, 560},
    {k421B << 1, 546, 6}, {k421B << 1, 541}, {k421B, 545, 6}, {k421B, 540},
    {k214B << 1, 511, 8}, {k214B << 1, 506, 4}, {k214B << 1, 501},
    {k214B, 510, 8}, {k214B, 505, 4}, {k214B, 500},
    {k236B << 1, 525, 5}, {k236B << 1, 521, -1, 5, 9},
    {k236B, 525, 5}, {k236B, 520, -1, 5, 9},
};
constexpr SpecialRow kAirSpecials[] = {
    {k214B << 1, 513, 8}, {k214B << 1, 508, 4}, {k214B << 1, 503},
    {k214B, 512, 8}, {k214B, 507, 4}, {k214B, 502},
    {k236B << 1, 523, -1, 5, 9}, {k236B, 522, -1, 5, 9},
};
// clang-format on

}  // namespace

void Feldra::DecideAttack(int16_t level) {
    if (extraStatusTimer == 0) {
        const bool card = buttons[kF] == 1 || buttons[kF] == 2 || bufferedInput.pressed[kF] != 0;
        if (card && CanUseHandCard(0) && TryHandCard(level)) return;
        if (StartSpecial(kGroundSpecials, kAirSpecials, level)) return;
    }
    TryNormal(level);
}

// The system cards first (on the ground); then spell cards 200..208 on the
// ground, 201 and 207 in the air.
bool Feldra::TryHandCard(int16_t level) {
    const bool ground = IsOnGround();
    if (ground && UseSystemCard(level)) return true;
    if (hand.empty() || level > 100 || !Open()) return false;
    const uint16_t card = hand.front().id;
    int16_t action = 0;
    if (ground && card >= 200 && card <= 208) action = static_cast<int16_t>(card + 400);
    if (!ground && card == 201) action = 651;
    if (!ground && card == 207) action = 657;
    if (action == 0) return false;
    StartSpellCardAction(action, level);
    return true;
}

bool Feldra::TryNormal(int16_t level) {
    auto pressed = [this](int b) { return NormalPressed(b); };
    const NormalsInput in = ReadNormalsInput();
    auto allows = [this, level](int16_t a) { return Allowed(a, level); };
    if (weather != 5 && pressed(kA)) {
        if (in.ground) {
            if (TryGroundAOpener(level) || ContinueAString()) return true;
            const float distance = opponent ? std::fabs(opponent->x - x) : 0.0f;
            if (distance > 180.0f && allows(301) && in.open) return StartNormal(301);
            if (allows(300) && in.open) return StartNormal(300);
        } else if (in.open) {
            if (in.up && stickX == 0 && allows(309)) return StartNormal(309);
            if (in.down && allows(308)) return StartNormal(308);
            if (in.levelStick && in.forward && allows(307)) return StartNormal(307);
            if (allows(306)) return StartNormal(306);
        }
    }
    // B; 6B without an orb ends only the B section, so C may still start.
    if (pressed(kB)) {
        if (in.ground) {
            if (in.dashing && weather != 5 && in.levelStick && in.forward) return StartNormal(408);
            if (in.open) {
                if (in.down && in.orb && allows(402)) return StartNormal(402);
                const bool endsB = in.levelStick && in.forward && !in.orb;
                if (!endsB) {
                    if (in.levelStick && in.forward && allows(400)) return StartNormal(400);
                    if (in.orb && allows(400)) return StartNormal(400);
                }
            }
        } else if (in.open && in.orb) {
            if (in.down && allows(406)) return StartNormal(406);
            if (allows(404)) return StartNormal(404);
        }
    }
    if (!pressed(kC)) return false;
    if (in.ground) {
        if (in.dashing && weather != 5 && in.levelStick && in.forward) return StartNormal(418);
        if (!in.open) return false;
        if (in.down && in.orb && allows(412)) return StartNormal(412);
        if (in.levelStick && in.forward) {
            if (!in.orb) return false;  // the decision ends here
            if (allows(411)) return StartNormal(411);
        }
        if (in.orb && allows(410)) return StartNormal(410);
    } else if (in.open) {
        if (stickY <= 0 && in.forward && in.orb && allows(415)) return StartNormal(415);
        if (stickY > 0) {
            if (!in.orb) return false;
            if (allows(416)) return StartNormal(416);
        }
        if (in.orb && allows(414)) return StartNormal(414);
    }
    return false;
}

}  // namespace dorna
