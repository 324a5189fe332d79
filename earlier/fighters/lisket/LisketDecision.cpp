// Lisket's input decision: after the shared order (card switch, forced story
// action, movement cancels), her cards, specials and normals at the running
// sequence's cancel level.
#include <cmath>

#include "earlier/fighters/lisket/Lisket.h"

namespace dorna {

using namespace content;

namespace {

// Motions with B (C is the next bit up).
constexpr uint32_t kLisket236B = 0x2, kLisket214B = 0x20, kLisket623B = 0x200,
                   kLisket22B = 0x20000000;

// Within a motion the later versions come first. The two variants the data
// could name for the 22 family (570, 571) have no action to play and are
// left out, so every started action runs.
// clang-format off
constexpr SpecialRow kLisketGround[] = {
    {kLisket623B << 1, 551, 10}, {kLisket623B << 1, 546, 6}, {kLisket623B << 1, 541},
    {kLisket623B, 550, 10}, {kLisket623B, 545, 6}, {kLisket623B, 540},
    {kLisket236B << 1, 511, 8}, {kLisket236B << 1, 506, 4}, {kLisket236B << 1, 501},
    {kLisket236B, 510, 8}, {kLisket236B, 505, 4}, {kLisket236B, 500},
    {kLisket214B << 1, 531, 9}, {kLisket214B << 1, 526, 5}, {kLisket214B << 1, 521},
    {kLisket214B, 530, 9}, {kLisket214B, 525, 5}, {kLisket214B, 520},
    {kLisket22B << 1, 566, 7}, {kLisket22B << 1, 561},
    {kLisket22B, 565, 7}, {kLisket22B, 560},
};
constexpr SpecialRow kLisketAir[] = {
    {kLisket214B << 1, 528, 5}, {kLisket214B, 527, 5},
    {kLisket22B << 1, 568, 7}, {kLisket22B, 567, 7},
};
// clang-format on

}  // namespace

void Lisket::DecideAttack(int16_t level) {
    if (extraStatusTimer == 0) {
        const bool card = buttons[kF] == 1 || buttons[kF] == 2 || bufferedInput.pressed[kF] != 0;
        if (card && CanUseHandCard(0) && TryHandCard(level)) return;
        if (StartSpecial(kLisketGround, kLisketAir, level)) return;
    }
    TryNormal(level);
}

bool Lisket::TryHandCard(int16_t level) {
    const bool ground = IsOnGround();
    if (ground && UseSystemCard(level)) return true;
    if (hand.empty() || level > 100 || !Open()) return false;
    const uint16_t card = hand.front().id;
    int16_t action = 0;
    if (ground) {
        switch (card) {
            case 200: action = 600; break;
            case 202: action = 602; break;
            case 203: action = 603; break;
            case 205: action = 605; break;
            case 206: action = 606; break;
            case 207: action = 607; break;
            case 208: action = 608; break;
            case 209: action = 609; break;
            default: break;
        }
    } else if (card == 200 || card == 202 || card == 205) {
        action = static_cast<int16_t>(card + 450);
    }
    if (action == 0) return false;
    StartSpellCardAction(action, level);
    return true;
}

bool Lisket::TryA(int16_t level) {
    const NormalsInput in = ReadNormalsInput();
    auto allows = [this, level](int16_t a) { return Allowed(a, level); };
    if (!in.ground) {
        if (!in.open) return false;
        if ((stickY < 0 || BufferedStickY() < 0) && stickX == 0 && allows(309))
            return StartNormal(309);
        if (in.down && allows(308)) return StartNormal(308);
        if (in.levelStick && in.forward && allows(307)) return StartNormal(307);
        if (allows(306)) return StartNormal(306);
        return false;
    }
    if (in.dashing && in.levelStick && in.forward && allows(305)) return StartNormal(305);
    if (in.open) {
        if (in.down && in.forward && allows(304)) return StartNormal(304);
        if (in.down) {
            if (allows(303) || actionId == 303) return StartNormal(303);
        } else if (in.levelStick && in.forward && allows(302)) {
            return StartNormal(302);
        }
    }
    // The chain after contact: each step after the first leaves her picture
    // behind and makes her vanish.
    if (contactState != 0 && contactState != 3) {
        if (actionId == 321 || actionId == 320) {
            const float step = actionId == 321 ? 2.0f : 1.0f;
            Spawn(848, 0.0f, 0.0f, {0.0f, static_cast<float>(frameIndex), step});
            StartNormal(actionId == 321 ? 322 : 321);
            fadeAlpha = 0;
            return true;
        }
        if (actionId == 300) return StartNormal(320);
    }
    if (!in.open) return false;
    const float distance = opponent ? std::fabs(opponent->x - x) : 0.0f;
    if (distance > 90.0f && allows(301)) return StartNormal(301);
    if (allows(300)) return StartNormal(300);
    return false;
}

bool Lisket::TryNormal(int16_t level) {
    auto pressed = [this](int b) {
        return releaseDurations[b] == 1 || releaseDurations[b] == 2 || buttons[b] == 2 ||
               bufferedInput.pressed[b] != 0;
    };
    const NormalsInput in = ReadNormalsInput();
    auto allows = [this, level](int16_t a) { return Allowed(a, level); };
    if (weather != 5 && pressed(kA) && TryA(level)) return true;
    // A spirit shortfall ends the button's tests at once.
    if (pressed(kB)) {
        if (in.ground) {
            if (in.dashing && weather != 5 && in.levelStick && in.forward) return StartNormal(408);
            if (in.open && in.orb) {
                if (in.down && allows(402)) return StartNormal(402);
                if (in.levelStick && in.forward && allows(401)) return StartNormal(401);
                if (allows(400)) return StartNormal(400);
            }
        } else if (in.open && in.orb) {
            if (in.down && allows(406)) return StartNormal(406);
            if (allows(404)) return StartNormal(404);
        }
    }
    if (!pressed(kC)) return false;
    if (in.ground) {
        if (in.dashing && weather != 5 && in.levelStick && in.forward) return StartNormal(418);
        if (!in.open || !in.orb) return false;
        if (in.down && allows(412)) return StartNormal(412);
        if (in.levelStick && in.forward && allows(411)) return StartNormal(411);
        if (allows(410)) return StartNormal(410);
    } else if (in.open && in.orb) {
        if (stickY > 0 && allows(416)) return StartNormal(416);
        if (stickY <= 0 && in.forward && allows(415)) return StartNormal(415);
        if (allows(414)) return StartNormal(414);
    }
    return false;
}

}  // namespace dorna
