// Ambrel's input decision after the shared order (card switch, scripted
// commands, movement cancels): the hand's spell cards, the specials, then
// the normals of buttons A, B and C.
#include <cmath>

#include "earlier/battle/ActionIds.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/ambrel/Ambrel.h"

namespace dorna {

using namespace content;

namespace {

// Button motions of B (C is the next bit up).
constexpr uint32_t k236B = 0x2;
constexpr uint32_t k214B = 0x20;
constexpr uint32_t k623B = 0x200;
constexpr uint32_t k2N2B = 0x20000000;

// clang-format off
constexpr SpecialRow kGroundSpecials[] = {
    {k623B << 1, 526, 5}, {k623B << 1, 521},
    {k623B, 525, 5}, {k623B, 520},
    {k236B << 1, 511, 8}, {k236B << 1, 506, 4}, {k236B << 1, 501},
    {k236B, 510, 8}, {k236B, 505, 4}, {k236B, 500},
    {k214B << 1, 566, 7}, {k214B << 1, 561},
    {k214B, 565, 7}, {k214B, 560},
    {k2N2B << 1, 551, 10}, {k2N2B << 1, 546, 6}, {k2N2B << 1, 541},
    {k2N2B, 550, 10}, {k2N2B, 545, 6}, {k2N2B, 540},
};
constexpr SpecialRow kAirSpecials[] = {
    {k236B << 1, 508, 4}, {k236B, 507, 4},
    {k2N2B << 1, 543, -1, 6, 10}, {k2N2B, 542, -1, 6, 10},
};
// clang-format on

// The spell card of a front card, 0 for none.
int16_t SpellAction(uint16_t card) {
    if (card >= 200 && card <= 206) return static_cast<int16_t>(600 + (card - 200));
    return card == 211 ? 611 : 0;
}

}  // namespace

void Ambrel::DecideAttack(int16_t level) {
    if (extraStatusTimer == 0) {
        const bool cardPressed = buttons[kF] == 1 || buttons[kF] == 2 || BufferedButton(kF) != 0;
        if (IsOnGround() && cardPressed && CanUseHandCard(0) && !hand.empty()) {
            if (UseSystemCard(level)) return;
            const int16_t action = SpellAction(hand.front().id);
            if (level <= 100 && action != 0 && Open()) {
                StartSpellCardAction(action, level);
                return;
            }
        }
        // The third versions of the 623 specials (530, 531) have no rules:
        // their rows are left out, so the learned slot plays the lower ones.
        if (StartSpecial(kGroundSpecials, kAirSpecials, level)) return;
    }
    const NormalsInput in = ReadNormalsInput();
    auto allowed = [this, level](int16_t a) { return Allowed(a, level); };
    if (weather != 5 && NormalPressed(kA)) {
        if (in.ground ? TryGroundANormal(in, level, 140.0f) : TryAirANormal(in, level)) return;
    }
    if (NormalPressed(kB)) {
        if (in.ground) {
            if (TryDashShot(in) || TryGroundBNormal(in, level)) return;
        } else if (in.open) {
            if (TryAirDownBNormal(in, level)) return;
            bool toC = false;
            if (in.levelStick && in.forward) {
                if (!in.orb)
                    toC = true;
                else if (allowed(405)) {
                    StartNormal(405);
                    return;
                }
            }
            if (!toC && in.orb && allowed(404)) {
                StartNormal(404);
                return;
            }
        }
    }
    if (!NormalPressed(kC)) return;
    if (in.ground) {
        if (in.dashing && weather != 5 && in.levelStick && in.forward) {
            StartNormal(418);
            return;
        }
        TryGroundCNormal(in, level);
        return;
    }
    if (!in.open) return;
    if (stickY <= 0 && in.forward && in.orb && allowed(415)) {
        StartNormal(415);
        return;
    }
    if (stickY > 0) {
        if (!in.orb) return;
        if (allowed(416)) {
            StartNormal(416);
            return;
        }
    }
    if (in.orb && allowed(414)) StartNormal(414);
}

}  // namespace dorna
