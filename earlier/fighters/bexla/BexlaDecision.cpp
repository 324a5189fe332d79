// Bexla's input decision: from the stick, buttons and motion commands (a
// player's, the computer's or the card-driven control's) to at most one new
// action per update, in a fixed order: card switch, scripted commands,
// movement cancels, hand cards, specials, normals.
#include <cmath>
#include <iterator>

#include "earlier/fighters/bexla/Bexla.h"
#include "earlier/fighters/bexla/BexlaData.h"

namespace dorna {

using namespace bexla;

namespace {

// Button motions of B (C is the next bit up).
constexpr uint32_t k236B = 0x2;
constexpr uint32_t k214B = 0x20;
constexpr uint32_t k623B = 0x200;
constexpr uint32_t k421B = 0x2000;

// clang-format off
constexpr SpecialRow kGroundSpecials[] = {
    {k421B << 1, 550, 10}, {k421B << 1, 546, 6}, {k421B << 1, 541},
    {k421B, 550, 10}, {k421B, 545, 6}, {k421B, 540},
    {k623B << 1, 566, 7}, {k623B << 1, 561},
    {k623B, 565, 7}, {k623B, 560},
    {k214B << 1, 531, 9}, {k214B << 1, 526, 5}, {k214B << 1, 521},
    {k214B, 530, 9}, {k214B, 525, 5}, {k214B, 520},
    {k236B << 1, 511, 8}, {k236B << 1, 506, 4}, {k236B << 1, 501, -1, -1, -1, 500},
    {k236B, 510, 8}, {k236B, 505, 4}, {k236B, 500},
};
constexpr SpecialRow kAirSpecials[] = {
    {k421B << 1, 546, 6}, {k421B << 1, 541, -1, 6, 10},
    {k421B, 545, 6}, {k421B, 540, -1, 6, 10},
    {k214B << 1, 523, -1, 5, 9},
    {k214B, 522, -1, 5, 9},
    {k236B << 1, 513, 8}, {k236B << 1, 508, 4}, {k236B << 1, 503, -1, 4, 8, 502},
    {k236B, 512, 8}, {k236B, 507, 4}, {k236B, 502, -1, 4, 8},
};
// clang-format on

// The group of a special (its special-cancel flag): 500, 520, 540, 560.
int SpecialGroup(int16_t action) {
    if (action < 520) return 0;
    if (action < 540) return 1;
    if (action < 560) return 2;
    return 3;
}

// Spell cards the front card starts, on the ground and in the air.
int16_t GroundSpellCard(uint16_t card) {
    switch (card) {
        case 200: return 600;
        case 201: return 601;
        case 206: return 606;
        case 208: return 608;
        case 209: return 609;
        case 210: return 610;
        case 214: return 614;
        case 219: return 619;
        default: return 0;
    }
}
int16_t AirSpellCard(uint16_t card) {
    switch (card) {
        case 200: return 650;
        case 201: return 651;
        case 208: return 658;
        default: return 0;
    }
}

}  // namespace

void Bexla::DecideAction() { DecideInOrder(); }

void Bexla::DecideAttack(int16_t level) {
    if (extraStatusTimer == 0) {
        if (TryHandCard(level) || TrySpecial(level)) return;
    }
    TryNormal(level);
}

bool Bexla::TryHandCard(int16_t level) {
    const bool pressed = buttons[kF] == 1 || buttons[kF] == 2 || BufferedButton(kF) != 0;
    if (!pressed || !CanUseHandCard(0) || hand.empty()) return false;
    const bool ground = IsOnGround();
    // System cards only on the ground.
    if (ground && UseSystemCard(level)) return true;
    const uint16_t card = hand.front().id;
    if (level > 100 || card < 200 || card > 299 || !Open()) return false;
    // On the ground the press uses up the typed motions even for a card
    // without a ground form; in the air only a started card does (its start
    // flushes), so a motion typed with the press still counts.
    if (ground) FlushInputHistory();
    const int16_t action = ground ? GroundSpellCard(card) : AirSpellCard(card);
    if (action == 0) return false;
    StartSpellCardAction(action, level);
    return true;
}

bool Bexla::TrySpecial(int16_t level) {
    return OfferEnteredSpecials(
        kGroundSpecials, kAirSpecials, [this, level](const SpecialRow& row) {
            if (row.needs >= 0 && SkillLevel(row.needs) < 1) return false;
            // Not learned: level 0, or unavailable because another version of
            // the skill is held.
            if (row.unlearned1 >= 0 &&
                (SkillLevel(row.unlearned1) > 0 || SkillLevel(row.unlearned2) > 0))
                return false;
            const int group = SpecialGroup(row.action);
            const bool fromSpecial =
                actionId >= 500 && actionId <= 599 && SpecialCancelUsed(group) == 0;
            if (!Allowed(row.levelOf ? row.levelOf : row.action, level) && !fromSpecial)
                return false;
            SpecialCancelUsed(group) = 1;
            FlushInputHistory();
            if (level >= 10) comboFlags |= 0x08;
            SetAction(row.action);
            return true;
        });
}

bool Bexla::TryNormal(int16_t level) {
    auto pressed = [this](int b) {
        return releaseDurations[b] == 1 || releaseDurations[b] == 2 || buttons[b] == 2 ||
               BufferedButton(b) != 0;
    };
    const auto [forward, down, up, levelStick, open, ground, dashing, orb] = ReadNormalsInput();
    auto allowed = [this, level](int16_t a) { return Allowed(a, level); };
    if (weather != 5 && pressed(kA)) {
        if (ground) {
            if (TryGroundAOpener(level)) return true;
            // The A chain continues on contact, whatever the levels.
            if (actionId >= 300 && contactState != 0 && contactState != 3) {
                if (actionId == 321) return StartNormal(322);
                if (actionId == 320) return StartNormal(321);
                if (actionId == 300) return StartNormal(320);
            }
            const float distance = opponent ? std::abs(opponent->x - x) : 0.0f;
            if (distance > 120.0f && allowed(301) && open) return StartNormal(301);
            if (allowed(300) && open) return StartNormal(300);
        } else if (open) {
            if (up && stickX == 0 && allowed(309)) return StartNormal(309);
            if (down && allowed(308)) return StartNormal(308);
            if (levelStick && forward && allowed(307)) return StartNormal(307);
            if (allowed(306)) return StartNormal(306);
        }
    }
    if (pressed(kB)) {
        if (ground) {
            if (dashing && weather != 5 && levelStick && forward && allowed(408))
                return StartNormal(408);
            if (open && orb) {
                if (down && allowed(402)) return StartNormal(402);
                if (levelStick && forward && allowed(401)) return StartNormal(401);
                if (allowed(400)) return StartNormal(400);
            }
        } else if (open && orb) {
            if (down && allowed(406)) return StartNormal(406);
            if (allowed(404)) return StartNormal(404);
        }
    }
    if (pressed(kC)) {
        if (ground) {
            if (dashing && weather != 5 && levelStick && forward && allowed(418))
                return StartNormal(418);
            if (open && orb) {
                if (down && allowed(412)) return StartNormal(412);
                if (allowed(410)) return StartNormal(410);
            }
        } else if (open && orb) {
            if (down && allowed(416)) return StartNormal(416);
            if (allowed(414)) return StartNormal(414);
        }
    }
    return false;
}

}  // namespace dorna
