// Tulva's input decision after the shared order (card switch, scripted
// commands, movement cancels): the hand's spell cards, the specials, then
// the normals of buttons A, B and C.
#include <cmath>

#include "earlier/battle/ActionIds.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/tulva/Tulva.h"

namespace dorna {

using namespace content;

namespace {

// Button motions of B (C is the next bit up).
constexpr uint32_t kMotion236 = 0x2;
constexpr uint32_t kMotion214 = 0x20;
constexpr uint32_t kMotion623 = 0x200;
constexpr uint32_t kMotion22 = 0x20000000;

// The third version of group 0 (510) has no rules of its own: its rows are
// left out, so a learned slot 8 plays the lower versions.
// clang-format off
constexpr SpecialRow kTulvaGroundSpecials[] = {
    {kMotion623 << 1, 526, 5}, {kMotion623 << 1, 521},
    {kMotion623, 525, 5}, {kMotion623, 520},
    {kMotion236 << 1, 506, 4}, {kMotion236 << 1, 501},
    {kMotion236, 505, 4}, {kMotion236, 500},
    {kMotion214 << 1, 571, 11}, {kMotion214 << 1, 566, 7}, {kMotion214 << 1, 561},
    {kMotion214, 570, 11}, {kMotion214, 565, 7}, {kMotion214, 560},
    {kMotion22 << 1, 546, 6}, {kMotion22 << 1, 541},
    {kMotion22, 545, 6}, {kMotion22, 540},
};
// In the air a learned second or third version leaves no first one.
constexpr SpecialRow kTulvaAirSpecials[] = {
    {kMotion214 << 1, 573, 11}, {kMotion214 << 1, 568, 7}, {kMotion214 << 1, 563, -1, 7, 11},
    {kMotion214, 572, 11}, {kMotion214, 567, 7}, {kMotion214, 562, -1, 7, 11},
};
// clang-format on

// The ground spell card of a front card, 0 for none. 204 has no action;
// 205 and 208 would start actions without rules of their own, so they stay
// in the hand like any card she cannot use.
int16_t GroundSpell(uint16_t card) {
    if (card >= 200 && card <= 210 && card != 204 && card != 205 && card != 208)
        return static_cast<int16_t>(600 + (card - 200));
    return 0;
}

}  // namespace

void Tulva::DecideAttack(int16_t level) {
    const bool cardPressed = buttons[kF] == 1 || buttons[kF] == 2 || BufferedButton(kF) != 0;
    if (extraStatusTimer == 0) {
        if (IsOnGround()) {
            if (cardPressed && CanUseHandCard(0) && !hand.empty()) {
                if (UseSystemCard(level)) return;
                const int16_t action = GroundSpell(hand.front().id);
                if (level <= 100 && action != 0 && Open()) {
                    StartSpellCardAction(action, level);
                    return;
                }
            }
        } else if (cardPressed && CanUseHandCard(0) && !hand.empty() && level <= 100 &&
                   hand.front().id >= 200 && hand.front().id <= 299 && Open()) {
            const uint16_t card = hand.front().id;
            if (card == 200 || card == 210) StartSpellCardAction(card == 200 ? 650 : 660, level);
            return;
        }
        if (StartSpecial(kTulvaGroundSpecials, kTulvaAirSpecials, level)) return;
    }
    auto pressed = [this](int b) {
        return releaseDurations[b] == 1 || releaseDurations[b] == 2 || buttons[b] == 2 ||
               BufferedButton(b) != 0;
    };
    const NormalsInput in = ReadNormalsInput();
    auto allowed = [this, level](int16_t a) { return Allowed(a, level); };
    if (weather != 5 && pressed(kA)) {
        if (in.ground) {
            if (TryGroundAOpener(level)) return;
            if (in.open) {
                // Her string: 300 and 320 into 321, 321 into 322.
                if (contactState != 0 && contactState != 3) {
                    if (actionId == 321) {
                        StartNormal(322);
                        return;
                    }
                    if (actionId == 320 || actionId == 300) {
                        StartNormal(321);
                        return;
                    }
                }
                const float distance = opponent ? std::fabs(x - opponent->x) : 0.0f;
                if (distance > 120.0f && allowed(301)) {
                    StartNormal(301);
                    return;
                }
                if (allowed(300)) {
                    StartNormal(300);
                    return;
                }
            }
        } else if (TryAirANormal(in, level)) {
            return;
        }
    }
    if (pressed(kB)) {
        if (in.ground) {
            if (TryDashShot(in) || TryGroundBNormal(in, level)) return;
        } else if (in.open) {
            if (TryAirDownBNormal(in, level)) return;
            if (in.orb && allowed(404)) {
                StartNormal(404);
                return;
            }
        }
    }
    if (!pressed(kC)) return;
    if (in.ground) {
        TryGroundCNormals(in, level);
        return;
    }
    if (!in.open) return;
    if (stickY > 0) {
        if (facing * stickX < 0) {
            if (!in.orb) return;
            if (allowed(417)) {
                StartNormal(417);
                return;
            }
        } else {
            if (!in.orb) return;
            if (allowed(416)) {
                StartNormal(416);
                return;
            }
        }
    } else if (in.forward && in.orb && allowed(415)) {
        StartNormal(415);
        return;
    }
    if (!in.orb) return;
    if (allowed(414)) StartNormal(414);
}

}  // namespace dorna
