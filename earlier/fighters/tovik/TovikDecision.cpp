// Tovik's input decision: from the stick, buttons and motion commands (a
// player's, the computer's or the card-driven control's) to at most one new
// action per update, in a fixed order: card switch, scripted commands,
// movement cancels, hand cards, specials, normals.
#include <cmath>
#include <iterator>

#include "earlier/fighters/tovik/Tovik.h"
#include "earlier/fighters/tovik/TovikData.h"

namespace dorna {

using namespace tovik;

namespace {

// Button motions of B (C is the next bit up).
constexpr uint32_t k236B = 0x2;
constexpr uint32_t k214B = 0x20;
constexpr uint32_t k623B = 0x200;
constexpr uint32_t k2N2B = 0x20000000;

// clang-format off
constexpr SpecialRow kGroundSpecials[] = {
    {k623B << 1, 531, 9}, {k623B << 1, 526, 5}, {k623B << 1, 521},
    {k623B, 530, 9}, {k623B, 525, 5}, {k623B, 520},
    {k236B << 1, 571, 11}, {k236B << 1, 566, 7}, {k236B << 1, 561},
    {k236B, 570, 11}, {k236B, 565, 7}, {k236B, 560},
    {k214B << 1, 510, 8}, {k214B << 1, 506, 4}, {k214B << 1, 500},
    {k214B, 510, 8}, {k214B, 505, 4}, {k214B, 500},
    {k2N2B << 1, 551, 10}, {k2N2B << 1, 545, 6}, {k2N2B << 1, 541},
    {k2N2B, 550, 10}, {k2N2B, 545, 6}, {k2N2B, 540},
};
constexpr SpecialRow kAirSpecials[] = {
    {k236B << 1, 573, 11}, {k236B << 1, 568, 7}, {k236B << 1, 563},
    {k236B, 572, 11}, {k236B, 567, 7}, {k236B, 562},
    {k214B << 1, 512, 8}, {k214B << 1, 506, 4}, {k214B << 1, 500},
    {k214B, 512, 8}, {k214B, 505, 4}, {k214B, 500},
    {k2N2B << 1, 542, -1, 6, 10}, {k2N2B, 542, -1, 6, 10},
};
// clang-format on

}  // namespace

void Tovik::DecideAction() { DecideInOrder(); }

void Tovik::DecideAttack(int16_t level) {
    if (extraStatusTimer == 0 && (TryHandCard(level) || TrySpecial(level))) return;
    TryNormal(level);
}

namespace {

// The spell card's action on the ground or in the air, 0 for a card that
// starts nothing. Cards 209, 214 and 216..218 would start 609, 614 and
// 616..618, which have no per-update rules: the fighter would stand in them
// for good, so they start nothing and stay in the hand. In the air only
// 203, 205, 207 and 208 (its air version 658) are usable.
int16_t SpellAction(uint16_t card, bool ground) {
    if (!ground) {
        if (card == 208) return 658;
        return card == 203 || card == 205 || card == 207 ? static_cast<int16_t>(card + 400) : 0;
    }
    if (card == 209 || card == 214 || In(card, 216, 218)) return 0;
    return In(card, 200, 219) ? static_cast<int16_t>(600 + (card - 200)) : 0;
}

}  // namespace

bool Tovik::TryHandCard(int16_t level) {
    const bool pressed = buttons[kF] == 1 || buttons[kF] == 2 || BufferedButton(kF) != 0;
    if (!pressed || !CanUseHandCard(0) || hand.empty()) return false;
    const bool ground = IsOnGround();
    if (ground && UseSystemCard(level)) return true;
    const uint16_t card = hand.front().id;
    const int16_t action = SpellAction(card, ground);
    if (level > 100 || action == 0 || !Open()) return false;
    StartSpellCardAction(action, level);
    return true;
}

bool Tovik::TrySpecial(int16_t level) {
    if (!StartSpecial(kGroundSpecials, kAirSpecials, level)) return false;
    rotationZ = 0.0f;
    return true;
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
