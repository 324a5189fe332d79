// Oxtara's input decision after the shared order (card switch, forced story
// action, movement cancels): the hand card, the specials, then the normals
// of A, B and C, at most one new action per update.
#include <cmath>

#include "earlier/battle/ActionIds.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/oxtara/Oxtara.h"

namespace dorna {

using content::kA;
using content::kB;
using content::kC;
using content::kF;

namespace {

// Motions with B (C is the next bit up), one per skill family.
constexpr uint32_t kFamilyA = 0x2, kFamilyB = 0x20, kFamilyC = 0x200, kFamilyD = 0x20000000;

// clang-format off
// Per command the newest version first; a row whose skill is not held, or
// whose level test fails, falls through to the next. The strong versions
// of families B and D take the weak version's level test where the rules
// say so; 510 and 511 run on the framework's common actions.
constexpr SpecialRow kOxtaraGround[] = {
    {kFamilyC << 1, 546, 6}, {kFamilyC << 1, 541},
    {kFamilyC, 545, 6}, {kFamilyC, 540},
    {kFamilyA << 1, 511, 8}, {kFamilyA << 1, 505, 4}, {kFamilyA << 1, 501},
    {kFamilyA, 510, 8}, {kFamilyA, 505, 4}, {kFamilyA, 500},
    {kFamilyB << 1, 531, 9}, {kFamilyB << 1, 526, 5, -1, -1, 525}, {kFamilyB << 1, 521, -1, -1, -1, 520},
    {kFamilyB, 530, 9}, {kFamilyB, 525, 5}, {kFamilyB, 520},
    {kFamilyD << 1, 566, 11}, {kFamilyD << 1, 566, 7}, {kFamilyD << 1, 561},
    {kFamilyD, 565, 11}, {kFamilyD, 565, 7, -1, -1, 566}, {kFamilyD, 560},
};
constexpr SpecialRow kOxtaraAir[] = {
    {kFamilyD << 1, 566, 7}, {kFamilyD << 1, 561},
    {kFamilyD, 565, 7, -1, -1, 566}, {kFamilyD, 560},
};
// clang-format on

}  // namespace

void Oxtara::DecideAttack(int16_t level) {
    if (extraStatusTimer == 0) {
        const bool card = buttons[kF] == 1 || buttons[kF] == 2 || BufferedButton(kF) != 0;
        if (card && CanUseHandCard(0) && TryHandCard(level)) return;
        if (TrySpecial(level)) return;
    }
    TryNormal(level);
}

// On the ground the system card first, then spell cards 200..207; in the air
// only card 206.
bool Oxtara::TryHandCard(int16_t level) {
    const bool ground = IsOnGround();
    if (ground && UseSystemCard(level)) return true;
    if (hand.empty() || level > 100 || !Open()) return false;
    const uint16_t card = hand.front().id;
    if (card < 200 || card > 207 || (!ground && card != 206)) return false;
    StartSpellCardAction(static_cast<int16_t>(card + 400), level);
    return true;
}

bool Oxtara::TrySpecial(int16_t level) {
    return OfferEnteredSpecials(kOxtaraGround, kOxtaraAir, [this, level](const SpecialRow& row) {
        if (!TakeSpecialRow(row, level)) return false;
        if (level >= 10) comboFlags |= 0x08;
        if (row.action == 505 || row.action == 510 || row.action == 511) ActionCounter1() = 0;
        SetAction(row.action);
        rotationZ = 0.0f;
        return true;
    });
}

bool Oxtara::TryNormal(int16_t level) {
    auto pressed = [this](int b) {
        return releaseDurations[b] == 1 || releaseDurations[b] == 2 || buttons[b] == 2 ||
               BufferedButton(b) != 0;
    };
    const NormalsInput in = ReadNormalsInput();
    auto allows = [this, level](int16_t a) { return Allowed(a, level); };
    if (!in.open) return false;
    if (weather != 5 && pressed(kA)) {
        if (in.ground) {
            if (in.down && in.forward && allows(304)) return StartNormal(304);
            if (in.down && allows(303)) return StartNormal(303);
            if (in.levelStick && in.forward && allows(302)) return StartNormal(302);
            if (contactState != 0 && contactState != 3) {
                if (actionId == 321 && frameIndex >= 8) return StartNormal(322);
                if (actionId == 320) return StartNormal(321);
                if (actionId == 300) return StartNormal(320);
            }
            const float distance = opponent ? std::fabs(x - opponent->x) : 0.0f;
            if (distance > 90.0f && allows(301)) return StartNormal(301);
            if (allows(300)) return StartNormal(300);
        } else {
            if (in.up && facing * stickX == 0 && allows(309)) return StartNormal(309);
            if (in.down && allows(308)) return StartNormal(308);
            if (in.levelStick && in.forward && allows(307)) return StartNormal(307);
            if (actionId == 306) return StartNormal(325);
            if (allows(306)) return StartNormal(306);
        }
    }
    if (!in.orb) return false;
    if (pressed(kB)) {
        if (in.ground) {
            if (in.down && allows(402)) return StartNormal(402);
            if (in.levelStick && in.forward && allows(401)) return StartNormal(401);
            if (allows(400)) return StartNormal(400);
        } else {
            if (in.down && allows(406)) return StartNormal(406);
            if (allows(404)) return StartNormal(404);
        }
    }
    if (pressed(kC)) {
        if (in.ground) {
            if (in.down && allows(412)) return StartNormal(412);
            if (allows(410)) return StartNormal(410);
        } else {
            // Only the stick of this update counts for the down shot.
            if (stickY > 0 && allows(416)) return StartNormal(416);
            if (stickY <= 0 && in.forward && allows(415)) return StartNormal(415);
            if (allows(414)) return StartNormal(414);
        }
    }
    return false;
}

}  // namespace dorna
