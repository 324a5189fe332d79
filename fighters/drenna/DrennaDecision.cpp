// Drenna's input decision: this frame's stick, buttons, story request and
// front card become at most one new action. The checks run in a fixed order
// and the first that starts an action ends the call.
#include <cmath>

#include "fighters/drenna/Drenna.h"

namespace {

// Front skill card: ground and air action (0 none).
struct HandSkill {
    int16_t card, ground, air;
};
constexpr HandSkill kHandSkills[] = {
    {100, 500, 502}, {101, 520, 0}, {102, 540, 542}, {103, 560, 562},
    {104, 505, 0},   {105, 525, 0}, {106, 545, 547}, {107, 565, 567},
    {108, 510, 0},   {109, 530, 0}, {110, 550, 552}, {111, 570, 0},
};

// Command skills in the order they are tried: the command bit, the family,
// the ground versions 3, 2, base and the air versions 3, 2, base (0 none).
enum class AirRule { kVersions, kBaseOnlyUnraised, kNone, kRaisedOnly };
struct CommandSkill {
    uint32_t bit;
    int8_t family;
    int16_t ground[3];
    int16_t air[3];
    AirRule airRule;
};
constexpr CommandSkill kCommandSkills[] = {
    {0x400, 0, {511, 506, 501}, {0, 0, 503}, AirRule::kBaseOnlyUnraised},
    {0x200, 0, {510, 505, 500}, {0, 0, 502}, AirRule::kBaseOnlyUnraised},
    {0x4, 2, {551, 546, 541}, {553, 548, 543}, AirRule::kVersions},
    {0x2, 2, {550, 545, 540}, {552, 547, 542}, AirRule::kVersions},
    {0x40, 1, {531, 526, 521}, {0, 0, 0}, AirRule::kNone},
    {0x20, 1, {530, 525, 520}, {0, 0, 0}, AirRule::kNone},
    {0x40000000, 3, {571, 566, 561}, {0, 568, 563}, AirRule::kRaisedOnly},
    {0x20000000, 3, {570, 565, 560}, {0, 567, 562}, AirRule::kRaisedOnly},
};

}  // namespace

bool Drenna::TryCards(int16_t level, bool ground) {
    if (!CardButtonPressed() || hand.empty() || !CanUseHandCard(0) || dashCardFlag != 0)
        return false;
    if (ground && UseSystemCard(level)) return true;
    const int32_t card = hand.front().id;
    if (card >= 100 && card <= 199 && level <= 50 && CancelOpenByContact()) {
        for (const HandSkill& row : kHandSkills) {
            if (row.card != card) continue;
            const int16_t action = ground ? row.ground : row.air;
            if (action == 0) break;
            StartSkillInChain(action, (card - 100) % 4, level, true);
            return true;
        }
    }
    if (level > 100 || card < 200 || card > 299 || stickX != 0 || !CancelOpenByContact())
        return false;
    const int32_t action = ground ? (card <= 212 ? 600 + card - 200 : 0) : (card == 206 ? 656 : 0);
    if (action == 0 || !SpellCardBuilt(action)) return false;
    StartSpellCardAction(action, level);
    return true;
}

bool Drenna::TryCommandSkills(int16_t level, bool ground) {
    if (!CanCancelWithOrb()) return false;
    for (const CommandSkill& row : kCommandSkills) {
        if ((specialCommandBits & row.bit) == 0) continue;
        const int32_t f = row.family;
        const bool v1 = skillLevels[f] > 0;
        const bool v2 = skillLevels[4 + f] > 0;
        const bool v3 = skillLevels[8 + f] > 0;
        auto tryStart = [&](int16_t action) {
            if (action == 0 || !SkillCancelAllowed(action, f, level)) return false;
            StartSkillInChain(action, f, level, false);
            return true;
        };
        if (ground) {
            if ((v3 && tryStart(row.ground[0])) || (v2 && tryStart(row.ground[1])) ||
                tryStart(row.ground[2]))
                return true;
            continue;
        }
        switch (row.airRule) {
            case AirRule::kVersions:
                if ((v3 && tryStart(row.air[0])) || (v2 && tryStart(row.air[1])) ||
                    tryStart(row.air[2]))
                    return true;
                break;
            case AirRule::kBaseOnlyUnraised:
                if (!v2 && !v3 && tryStart(row.air[2])) return true;
                break;
            case AirRule::kRaisedOnly:
                if (!v3 && ((v2 && tryStart(row.air[1])) || (v1 && tryStart(row.air[2]))))
                    return true;
                break;
            case AirRule::kNone: break;
        }
    }
    return false;
}

int32_t Drenna::TryB(int16_t level, bool ground) {
    const bool forward = stickX * facing > 0 || bufferedInput.stickX * facing > 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const bool orb = spirit >= kOrbPoints;
    if (ground) {
        if (actionId == 200 && stickY == 0 && forward) return StartAttack(408);
        if (!CancelOpenByContact()) return 0;
        if (down && orb && ActionAllowedAt(402, level)) return StartAttack(402);
        if (stickY == 0 && forward) {
            if (!orb) return -1;
            if (ActionAllowedAt(401, level)) return StartAttack(401);
        }
        if (orb && ActionAllowedAt(400, level)) return StartAttack(400);
        return 0;
    }
    if (!CancelOpenByContact()) return 0;
    if (stickY == 0 && forward && orb && ActionAllowedAt(404, level)) return StartAttack(404);
    if (down) {
        if (!orb) return -1;
        if (ActionAllowedAt(406, level)) return StartAttack(406);
    }
    if (orb && ActionAllowedAt(404, level)) return StartAttack(404);
    return 0;
}

bool Drenna::TryC(int16_t level, bool ground) {
    const bool forward = stickX * facing > 0 || bufferedInput.stickX * facing > 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const bool orb = spirit >= kOrbPoints;
    if (ground) {
        if (actionId == 200 && stickY == 0 && forward) return StartAttack(418);
        if (!CancelOpenByContact()) return false;
        if (down && orb && ActionAllowedAt(412, level)) return StartAttack(412);
        if (stickY == 0 && forward) {
            if (!orb) return false;
            if (ActionAllowedAt(411, level)) return StartAttack(411);
        }
        if (orb && ActionAllowedAt(410, level)) return StartAttack(410);
        return false;
    }
    if (!CancelOpenByContact()) return false;
    if (stickY > 0) {
        if (!orb) return false;
        if (ActionAllowedAt(416, level)) return StartAttack(416);
    } else if (forward && orb && ActionAllowedAt(415, level)) {
        return StartAttack(415);
    }
    return orb && ActionAllowedAt(414, level) && StartAttack(414);
}

void Drenna::DecideAction() {
    int16_t level = 0;
    if (OpenDecision(level)) return;
    const bool ground = IsStandingOnGround();
    if (cardSealTimer == 0 && (TryCards(level, ground) || TryCommandSkills(level, ground))) return;
    if (DecisionPressed(0) && TryStandardButtonA(level, ground, false)) return;
    if (DecisionPressed(1)) {
        const int32_t b = TryB(level, ground);
        if (b == 1) return;
    }
    if (DecisionPressed(2)) TryC(level, ground);
}
