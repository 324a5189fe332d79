// Tovik's input decision: turns this frame's stick, buttons, commands and
// front card into at most one new action. The checks run in a fixed order and
// the first that starts an action ends the call; the actions pay their own
// costs.
#include <cmath>
#include <span>

#include "fighters/tovik/Tovik.h"

namespace {

constexpr int32_t kOrb = 200;

// Hand skill cards 100..111: the action on the ground and in the air (0 none).
struct HandSkill {
    int16_t ground, air;
};
constexpr HandSkill kHandSkills[12] = {
    {500, 500}, {520, 0},   {540, 542}, {560, 562}, {505, 505}, {525, 0},
    {545, 547}, {565, 567}, {510, 512}, {530, 0},   {550, 0},   {570, 572},
};

// Spell cards usable in the air.
struct AirSpell {
    int16_t card, action;
};
constexpr AirSpell kAirSpells[] = {{203, 603}, {205, 605}, {207, 607}, {208, 658}, {211, 611}};

// Command skills: the command bit, the family and the versions 3, 2, 1
// (0 none). `plainOnlyAlone`: the last version only while neither version 2
// nor 3 of the family is in use.
struct CommandSkill {
    uint32_t bit;
    int8_t family;
    int16_t v3, v2, v1;
    bool plainOnlyAlone;
};
constexpr uint32_t k236B = 0x2, k236C = 0x4, k214B = 0x20, k214C = 0x40;
constexpr uint32_t k623B = 0x200, k623C = 0x400, k2N2B = 0x20000000, k2N2C = 0x40000000;
constexpr CommandSkill kGroundCommands[] = {
    {k623C, 1, 531, 526, 521, false}, {k623B, 1, 530, 525, 520, false},
    {k236C, 3, 571, 566, 561, false}, {k236B, 3, 570, 565, 560, false},
    {k214C, 0, 511, 506, 500, false}, {k214B, 0, 510, 505, 500, false},
    {k2N2C, 2, 551, 545, 541, false}, {k2N2B, 2, 550, 545, 540, false},
};
constexpr CommandSkill kAirCommands[] = {
    {k236C, 3, 573, 568, 563, false}, {k236B, 3, 572, 567, 562, false},
    {k214C, 0, 513, 506, 500, false}, {k214B, 0, 512, 505, 500, false},
    {k2N2C, 2, 0, 547, 543, true},    {k2N2B, 2, 0, 547, 542, true},
};

int32_t FamilyOf(int32_t action) {
    if (action >= 520 && action <= 539) return 1;
    if (action >= 540 && action <= 559) return 2;
    if (action >= 560 && action <= 579) return 3;
    return 0;
}

}  // namespace

void Tovik::StartSkill(int32_t action, int16_t level, bool fromCard) {
    const int32_t family = FamilyOf(action);
    if (specialPermissions[family] == 0) {
        ++levelCounter;
        specialPermissions[family] = 1;
    }
    CutWeatherTimerOnCardUse();
    if (fromCard) RaiseSkillLevel();
    StartSkillCardAction(action, level);
}

bool Tovik::TryCards(int16_t level, bool ground) {
    const bool pressed = buttons[5] == 1 || buttons[5] == 2 || bufferedInput.pressed[5] != 0;
    if (!pressed || hand.empty() || !CanUseHandCard(0) || dashCardFlag != 0) return false;
    if (ground && UseSystemCard(level)) return true;
    const int32_t card = hand.front().id;
    if (card >= 100 && card <= 199 && level <= 50 && CancelOpenByContact()) {
        if (card <= 111) {
            const int16_t action =
                ground ? kHandSkills[card - 100].ground : kHandSkills[card - 100].air;
            if (action != 0) {
                StartSkill(action, level, true);
                return true;
            }
        }
        return false;
    }
    if (level > 100 || card < 200 || card > 299 || stickX != 0 || !CancelOpenByContact())
        return false;
    int32_t action = 0;
    if (ground) {
        // 616..618 have no rules of Tovik's: the common handling runs them.
        if (card <= 219) action = 600 + card - 200;
    } else {
        for (const AirSpell& s : kAirSpells)
            if (s.card == card) action = s.action;
    }
    if (action == 0) return false;
    StartSpellCardAction(action, level);
    return true;
}

bool Tovik::TryCommands(int16_t level, bool ground) {
    if (!CanCancelWithOrb()) return false;
    const bool inSkill = actionId >= 500 && actionId <= 599;
    for (const CommandSkill& row : ground ? std::span<const CommandSkill>(kGroundCommands)
                                          : std::span<const CommandSkill>(kAirCommands)) {
        if ((specialCommandBits & row.bit) == 0) continue;
        const bool v2 = SlotLevel(4 + row.family) >= 1;
        const bool v3 = SlotLevel(8 + row.family) >= 1;
        const int16_t versions[3] = {v3 ? row.v3 : int16_t{0}, v2 ? row.v2 : int16_t{0},
                                     row.plainOnlyAlone && (v2 || v3) ? int16_t{0} : row.v1};
        for (int16_t action : versions) {
            if (action == 0) continue;
            const bool chainOpen = inSkill && specialPermissions[row.family] == 0;
            if (!ActionAllowedAt(action, level) && !chainOpen) continue;
            StartSkill(action, level, false);
            return true;
        }
    }
    return false;
}

// A B line that passes to the C section returns false.
bool Tovik::TryB(int16_t level, bool ground) {
    const bool forward = stickX * facing > 0 || bufferedInput.stickX * facing > 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const bool orb = spirit >= kOrb;
    const bool orbiting = orbitLifetime >= 1;
    auto withOrbit = [&](int16_t action, int16_t orbit) {
        StartAttack(action);
        if (orbiting) SetAction(orbit);
        return true;
    };
    if (ground) {
        if (actionId == 200 && stickY == 0 && forward) return StartAttack(408);
        if (!CancelOpenByContact()) return false;
        if (down && orb && ActionAllowedAt(402, level)) return withOrbit(402, 421);
        if (stickY == 0 && forward) {
            if (!orb) return false;
            if (ActionAllowedAt(401, level)) return withOrbit(401, 420);
        }
        if (orb && ActionAllowedAt(400, level)) return withOrbit(400, 420);
        return false;
    }
    if (!CancelOpenByContact()) return false;
    if (down) {
        if (!orb) return false;
        if (ActionAllowedAt(406, level)) return withOrbit(406, 422);
    }
    if (orb && ActionAllowedAt(404, level)) return withOrbit(404, 422);
    return false;
}

bool Tovik::TryC(int16_t level, bool ground) {
    const bool forward = stickX * facing > 0 || bufferedInput.stickX * facing > 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const bool orb = spirit >= kOrb;
    const bool orbiting = orbitLifetime >= 1;
    auto pick = [&](int16_t plain, int16_t orbit) { return StartAttack(orbiting ? orbit : plain); };
    if (ground) {
        if (actionId == 200 && stickY == 0 && forward) return StartAttack(418);
        if (!CancelOpenByContact()) return false;
        if (down && orb && ActionAllowedAt(412, level)) return pick(412, 431);
        if (stickY == 0 && forward) {
            if (!orb) return false;
            if (ActionAllowedAt(411, level)) return pick(411, 430);
        }
        if (orb && ActionAllowedAt(410, level)) return pick(410, 430);
        return false;
    }
    if (!CancelOpenByContact()) return false;
    if (stickY > 0) {
        if (!orb) return false;
        if (ActionAllowedAt(416, level)) return pick(416, 432);
    } else if (forward && orb && ActionAllowedAt(415, level)) {
        return pick(415, 432);
    }
    if (orb && ActionAllowedAt(414, level)) return pick(414, 432);
    return false;
}

void Tovik::DecideAction() {
    int16_t level = 0;
    bool ground = false;
    if (OpenDecisionWithCards(*this, &Tovik::TryCards, &Tovik::TryCommands, level, ground)) return;
    if (DecisionPressed(0) && TryStandardButtonA(level, ground, false)) return;
    if (DecisionPressed(1) && TryB(level, ground)) return;
    if (DecisionPressed(2)) TryC(level, ground);
}
