// Gilvane's input decision: from the stick, buttons and motion commands (a
// player's, the computer's or the card-driven control's) to at most one new
// action per update, in a fixed order: card switch, forced story action,
// movement cancels, cards, specials, melee, shots, strong shots.
#include <cmath>
#include <span>

#include "earlier/battle/ActionIds.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/gilvane/Gilvane.h"

namespace dorna {

using content::kA;
using content::kB;
using content::kC;
using content::kF;

namespace {

// Motions with B (C is the next bit up).
constexpr uint32_t k236B = 0x2, k214B = 0x20, k623B = 0x200, k421B = 0x2000;
constexpr uint32_t k2N2B = 1u << 29;

// clang-format off
// Per command the highest held version first; one held but not allowed
// falls through to the next lower version of the same command.
constexpr SpecialRow kGroundSpecials[] = {
    {k623B << 1, 546, 7}, {k623B << 1, 541}, {k623B, 545, 7}, {k623B, 540},
    {k421B << 1, 585, 9}, {k421B << 1, 581}, {k421B, 585, 9}, {k421B, 580},
    {k236B << 1, 506, 5}, {k236B << 1, 501}, {k236B, 505, 5}, {k236B, 500},
    {k214B << 1, 571, 13}, {k214B << 1, 566, 8}, {k214B << 1, 561},
    {k214B, 570, 13}, {k214B, 565, 8}, {k214B, 560},
    {k2N2B << 1, 526, 6}, {k2N2B << 1, 521}, {k2N2B, 525, 6}, {k2N2B, 520},
};
// In the air only the first skill's first version (while neither other
// version is held) and the fourth skill's second version.
constexpr SpecialRow kAirSpecials[] = {
    {k236B << 1, 503, -1, 5, 10}, {k236B, 502, -1, 5, 10},
    {k214B << 1, 568, 8}, {k214B, 567, 8},
};
// clang-format on

// The family of a special: its skill (one chain flag each).
int Family(int16_t action) {
    if (action < 520) return 0;
    if (action < 540) return 1;
    if (action < 560) return 2;
    if (action < 580) return 3;
    return 4;
}

// The ground spell cards by card id (200..210).
int16_t GroundSpellAction(uint16_t card) {
    if (card >= 200 && card <= 207) return static_cast<int16_t>(card + 400);
    return card == 210 ? 610 : 0;
}

}  // namespace

void Gilvane::DecideAction() { DecideInOrder(); }

void Gilvane::DecideAttack(int16_t level) {
    if (extraStatusTimer == 0) {
        const bool card = buttons[kF] == 1 || buttons[kF] == 2 || BufferedButton(kF) != 0;
        if (card && CanUseHandCard(0) && TryHandCard(level)) return;
        if (TrySpecial(level)) return;
    }
    TryNormal(level);
}

// On the ground the system card first, then a spell card of the front card;
// in the air only card 201. An id without an action goes on to the
// specials.
bool Gilvane::TryHandCard(int16_t level) {
    const bool ground = IsOnGround();
    if (ground && UseSystemCard(level)) return true;
    if (hand.empty() || level > 100 || !Open()) return false;
    const uint16_t card = hand.front().id;
    const int16_t action = ground ? GroundSpellAction(card) : card == 201 ? 651 : 0;
    if (action == 0) return false;
    CharacterEx::StartSpellCardAction(action, level);
    return true;
}

bool Gilvane::TrySpecial(int16_t level) {
    if (spirit < kOrbSpirit || !Open()) return false;
    const bool ground = IsOnGround();
    const std::span<const SpecialRow> rows = ground ? std::span<const SpecialRow>(kGroundSpecials)
                                                    : std::span<const SpecialRow>(kAirSpecials);
    for (const SpecialRow& row : rows) {
        if ((xCommandBits & row.command) == 0) continue;
        if (row.needs >= 0 && Level(100 + row.needs) < 1) continue;
        if (row.unlearned1 >= 0 &&
            (Level(100 + row.unlearned1) != 0 || Level(100 + row.unlearned2) != 0))
            continue;
        const int family = Family(row.action);
        const bool chain = actionId >= 500 && actionId <= 599 && actionPermissions[family] == 0;
        if (!Allowed(row.action, level) && !chain) continue;
        actionPermissions[family] = 1;
        FlushInputHistory();
        if (level >= 10) comboFlags |= 0x08;
        SetAction(row.action);
        return true;
    }
    return false;
}

bool Gilvane::TryNormal(int16_t level) {
    auto pressed = [this](int b) {
        return releaseDurations[b] == 1 || releaseDurations[b] == 2 || buttons[b] == 2 ||
               BufferedButton(b) != 0;
    };
    const NormalsInput in = ReadNormalsInput();
    auto allows = [this, level](int16_t a) { return Allowed(a, level); };
    const bool back = facing * stickX < 0 || facing * BufferedStickX() < 0;
    if (weather != 5 && pressed(kA)) {
        if (in.ground) {
            if (TryGroundAOpener(level) || ContinueAString()) return true;
            if (in.open) {
                const float distance = opponent ? std::fabs(x - opponent->x) : 0.0f;
                if (distance > 120.0f && allows(301)) return StartNormal(301);
                if (allows(300)) return StartNormal(300);
            }
        } else if (in.open) {
            if (in.up && stickX == 0 && allows(309)) return StartNormal(309);
            if (in.down && allows(308)) return StartNormal(308);
            if (in.levelStick && in.forward && allows(307)) return StartNormal(307);
            if (allows(306)) return StartNormal(306);
        }
    }
    // The shots need an orb of spirit and the level; the dash shots neither.
    auto shot = [&](int16_t a) { return in.orb && allows(a); };
    if (pressed(kB)) {
        if (in.ground) {
            if (in.dashing && weather != 5 && in.levelStick && in.forward) return StartNormal(408);
            if (in.open) {
                if (in.down && shot(402)) return StartNormal(402);
                if (in.levelStick && back && shot(407)) return StartNormal(407);
                if (in.levelStick && in.forward && shot(401)) return StartNormal(401);
                if (shot(400)) return StartNormal(400);
            }
        } else if (in.open) {
            if (in.down && shot(406)) return StartNormal(406);
            if (in.levelStick && back && shot(409)) return StartNormal(409);
            if (shot(404)) return StartNormal(404);
        }
    }
    if (pressed(kC)) {
        if (in.ground) {
            if (in.dashing && weather != 5 && in.levelStick && in.forward) return StartNormal(418);
            if (in.open) {
                if (in.down && shot(412)) return StartNormal(412);
                if (in.levelStick && in.forward && shot(411)) return StartNormal(411);
                if (shot(410)) return StartNormal(410);
            }
        } else if (in.open) {
            // Only the stick of this update counts here.
            if (stickY > 0 && shot(416)) return StartNormal(416);
            if (in.forward && shot(415)) return StartNormal(415);
            if (shot(414)) return StartNormal(414);
        }
    }
    return false;
}

}  // namespace dorna
