// Morvel's input decision after the shared order (card switch, scripted
// commands, movement cancels): the hand's spell cards, the specials, then
// the normals of buttons A, B and C.
#include <cmath>

#include "earlier/battle/ActionIds.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/morvel/Morvel.h"

namespace dorna {

using namespace content;

namespace {

// Button motions of B (C is the next bit up).
constexpr uint32_t k236B = 0x2;
constexpr uint32_t k214B = 0x20;
constexpr uint32_t k623B = 0x200;
constexpr uint32_t k22B = 0x20000000;

// clang-format off
// Per command the skill's version first, then the base move. 526 and 527
// are offered only while satellites are out.
constexpr SpecialRow kMorvelGround[] = {
    {k623B << 1, 566, 7}, {k623B << 1, 561},
    {k623B, 565, 7}, {k623B, 560},
    {k236B << 1, 546, 6}, {k236B << 1, 540},
    {k236B, 545, 6}, {k236B, 540},
    {k214B << 1, 505, 4}, {k214B << 1, 501},
    {k214B, 505, 4}, {k214B, 500},
    {k22B << 1, 527, 5}, {k22B << 1, 525, 5}, {k22B << 1, 521},
    {k22B, 526, 5}, {k22B, 525, 5}, {k22B, 520},
};
constexpr SpecialRow kMorvelAir[] = {
    {k236B << 1, 548, 6}, {k236B, 547, 6},
};
// clang-format on

}  // namespace

void Morvel::DecideAttack(int16_t level) {
    const bool cardPressed = buttons[kF] == 1 || buttons[kF] == 2 || BufferedButton(kF) != 0;
    if (extraStatusTimer == 0) {
        const bool ground = IsOnGround();
        if (cardPressed && CanUseHandCard(0)) {
            if (ground && UseSystemCard(level)) return;
            const int32_t card = FrontCard();
            if (level <= 100 && card >= 200 && card <= 299 && Open()) {
                if (ground && card <= 207) {
                    StartSpellCardAction(static_cast<int16_t>(600 + card - 200), level);
                    return;
                }
                // In the air only card 207, and the decision goes on.
                if (!ground && card == 207) StartSpellCardAction(657, level);
            }
        }
        const bool started =
            OfferEnteredSpecials(kMorvelGround, kMorvelAir, [this, level](const SpecialRow& row) {
                if ((row.action == 526 || row.action == 527) && satelliteTimer <= 0) return false;
                if (!TakeSpecialRow(row, level)) return false;
                if (level >= 10) comboFlags |= 0x08;
                SetAction(row.action);
                return true;
            });
        if (started) return;
    }
    TryNormals(level);
}

bool Morvel::TryNormals(int16_t level) {
    auto pressed = [this](int b) {
        return releaseDurations[b] == 1 || releaseDurations[b] == 2 || buttons[b] == 2 ||
               BufferedButton(b) != 0;
    };
    const NormalsInput in = ReadNormalsInput();
    auto allows = [this, level](int16_t a) { return Allowed(a, level); };
    const bool dashForward = in.dashing && in.levelStick && in.forward;
    if (weather != 5 && pressed(kA)) {
        if (in.ground) {
            if (dashForward && allows(305)) return StartNormal(305);
            if (in.open) {
                if (in.down && in.forward && allows(304)) return StartNormal(304);
                if (in.down && allows(303)) return StartNormal(303);
                if (in.levelStick && in.forward && allows(302)) return StartNormal(302);
            }
            if (ContinueAString()) return true;
            const float distance = opponent ? std::fabs(x - opponent->x) : 0.0f;
            if (in.open && distance > 140.0f && allows(301)) return StartNormal(301);
            if (in.open && distance <= 140.0f && allows(300)) return StartNormal(300);
        } else if (in.open) {
            if (in.up && stickX == 0 && allows(309)) return StartNormal(309);
            if (in.down && allows(308)) return StartNormal(308);
            if (in.levelStick && in.forward && allows(307)) return StartNormal(307);
            if (allows(306)) return StartNormal(306);
        }
    }
    const bool shots = in.open && in.orb;
    if (pressed(kB)) {
        if (in.ground) {
            if (dashForward && weather != 5) return StartNormal(408);
            if (shots) {
                if (in.down && allows(402)) return StartNormal(402);
                if (!in.down && in.levelStick && in.forward && allows(401)) return StartNormal(401);
                if (allows(400)) return StartNormal(400);
            }
        } else if (shots) {
            if (in.down && allows(406)) return StartNormal(406);
            if (allows(404)) return StartNormal(404);
        }
    }
    if (!pressed(kC)) return false;
    if (in.ground) {
        if (dashForward && weather != 5) return StartNormal(418);
        if (!shots) return false;
        if (in.down && allows(412)) return StartNormal(412);
        if (!in.down && in.levelStick && in.forward && allows(411)) return StartNormal(411);
        return allows(410) && StartNormal(410);
    }
    if (!shots) return false;
    // Only the stick of this update counts for the down shot.
    if (stickY > 0 && allows(416)) return StartNormal(416);
    if (stickY <= 0 && in.forward && allows(415)) return StartNormal(415);
    return allows(414) && StartNormal(414);
}

}  // namespace dorna
