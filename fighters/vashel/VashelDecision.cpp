// Vashel's input decision: turns this frame's stick, buttons, commands and
// front card into the action that starts next, one action at most per call.
#include <cmath>

#include "fighters/vashel/Vashel.h"
#include "fighters/vashel/VashelData.h"

using namespace vashel;

bool Vashel::TryCards(int16_t level, bool ground) {
    if (!CardButtonPressed() || hand.empty() || !CanUseHandCard(0) || dashCardFlag != 0)
        return false;
    if (ground && UseSystemCard(level)) return true;
    const int32_t card = hand.front().id;
    const bool skillCard = card >= 100 && card <= 199;
    const bool spellCard = card >= 200 && card <= 299;
    auto skill = [&](int32_t action) {
        if (action == 0) return false;
        StartSkillInChain(action, SkillOf(action), level, true);
        return true;
    };
    auto spell = [&](int32_t action) {
        if (action == 0) return false;
        StartSpellCardAction(action, level);
        return true;
    };
    if (ground) {
        if (skillCard && level <= 50 && CancelOpenByContact()) {
            int32_t action = 0;
            switch (card) {
                case 100: action = 500; break;
                case 101: action = 520; break;
                case 102: action = 540; break;
                case 103: action = placedCount > 0 ? 560 : 0; break;
                case 104: action = 505; break;
                case 105: action = 525; break;
                case 106: action = 545; break;
                case 107: action = orbiterCount > 2 ? 566 : 568; break;
                case 108: action = 510; break;
                case 109: action = 530; break;
                case 110: action = 550; break;
                case 111: action = placedCount > 0 ? 570 : 0; break;
                default: break;
            }
            return skill(action);
        }
        if (level <= 100 && spellCard && stickX == 0 && CancelOpenByContact() && card <= 211)
            return spell(600 + (card - 200));
        return false;
    }
    if (level <= 100 && spellCard && stickX == 0 && CancelOpenByContact()) {
        const int32_t action = card == 207 ? 657 : card == 209 ? 659 : card == 210 ? 660 : 0;
        return spell(action);
    }
    if (skillCard && level <= 50 && CancelOpenByContact()) {
        int32_t action = 0;
        switch (card) {
            case 101: action = 522; break;
            case 102: action = 542; break;
            case 104: action = 507; break;
            case 106: action = 547; break;
            case 107: action = orbiterCount > 2 ? 569 : 0; break;
            default: break;
        }
        return skill(action);
    }
    return false;
}

bool Vashel::TryCommands(int16_t level, bool ground) {
    if (!CanCancelWithOrb()) return false;
    auto start = [&](int32_t action, int32_t skill, int32_t levelOf) {
        if (!SkillCancelAllowed(levelOf, skill, level)) return false;
        StartSkillInChain(action, skill, level, false);
        return true;
    };
    const uint32_t bits = specialCommandBits;
    if (ground) {
        for (const GroundCommandRow& row : kGroundCommands) {
            if ((bits & row.bit) == 0) continue;
            if (CardLevel(108 + row.skill) > 0 && start(row.v2, row.skill, row.v2)) return true;
            if (CardLevel(104 + row.skill) > 0 && start(row.v1, row.skill, row.v1)) return true;
            if (start(row.v0, row.skill, row.v0)) return true;
        }
        for (const bool buttonB : {true, false}) {
            if ((bits & (buttonB ? kCommand2N2B : kCommand2N2C)) == 0) continue;
            if (placedCount > 0 && CardLevel(111) > 0 && start(570, 3, 570)) return true;
            if (CardLevel(107) > 0) {
                if (buttonB) {
                    if (orbiterCount > 2 && start(566, 3, 566)) return true;
                    if (orbiterCount < 3 && start(568, 3, 568)) return true;
                } else {
                    if (orbiterCount > 0 && start(565, 3, 565)) return true;
                    if (orbiterCount == 0 && start(568, 3, 568)) return true;
                }
            }
            if (placedCount > 0 && start(560, 3, 560)) return true;
        }
        return false;
    }
    const bool noUpper1 = CardLevel(105) == 0 && CardLevel(109) == 0;
    if ((bits & 0x400) && noUpper1 && start(523, 1, 523)) return true;
    if ((bits & 0x200) && noUpper1 && start(522, 1, 522)) return true;
    const bool noUpper2 = CardLevel(106) == 0 && CardLevel(110) == 0;
    if (bits & 0x40) {
        if (CardLevel(106) > 0 ? start(548, 2, 548) : noUpper2 && start(543, 2, 546)) return true;
    }
    if (bits & 0x20) {
        if (CardLevel(106) > 0 ? start(547, 2, 547) : noUpper2 && start(542, 2, 545)) return true;
    }
    if ((bits & 0x4) && CardLevel(104) > 0 && start(508, 0, 508)) return true;
    if ((bits & 0x2) && CardLevel(104) > 0 && start(507, 0, 507)) return true;
    if ((bits & kCommand2N2B) && CardLevel(107) > 0 && orbiterCount >= 3 && start(569, 3, 566))
        return true;
    if ((bits & kCommand2N2C) && CardLevel(107) > 0 && orbiterCount >= 1 && start(567, 3, 565))
        return true;
    return false;
}

bool Vashel::TryButtonA(int16_t level, bool ground) {
    return DecisionPressed(0) && TryStandardButtonA(level, ground, false, 140.0f);
}

bool Vashel::TryButtonB(int16_t level, bool ground) {
    if (!DecisionPressed(1)) return false;
    const bool forward = stickX * facing > 0 || bufferedInput.stickX * facing > 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const bool orb = spirit >= kOrbPoints;
    if (ground) {
        if (actionId == 200 && stickY == 0 && forward) return StartAttack(408);
        if (!CancelOpenByContact()) return false;
        if (down && orb && ActionAllowedAt(402, level)) return StartAttack(402);
        if (stickY == 0 && forward) {
            if (!orb) return false;
            if (ActionAllowedAt(401, level)) return StartAttack(401);
        }
        if (orb && ActionAllowedAt(400, level)) return StartAttack(400);
        return false;
    }
    if (!CancelOpenByContact()) return false;
    if (down) {
        if (!orb) return false;
        if (ActionAllowedAt(406, level)) return StartAttack(406);
    }
    if (orb && ActionAllowedAt(404, level)) return StartAttack(404);
    return false;
}

bool Vashel::TryButtonC(int16_t level, bool ground) {
    if (!DecisionPressed(2)) return false;
    const bool forward = stickX * facing > 0 || bufferedInput.stickX * facing > 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const bool orb = spirit >= kOrbPoints;
    if (ground && actionId == 200 && stickY == 0 && forward) return StartAttack(418);
    if (!CancelOpenByContact()) return false;
    const int16_t low = ground ? 412 : 416, ahead = ground ? 411 : 415, plain = ground ? 410 : 414;
    if (down && orb && ActionAllowedAt(low, level)) return StartAttack(low);
    if (stickY == 0 && forward) {
        if (!orb) return false;
        if (ActionAllowedAt(ahead, level)) return StartAttack(ahead);
    }
    if (!orb || !ActionAllowedAt(plain, level)) return false;
    return StartAttack(plain);
}

void Vashel::DecideAction() {
    int16_t level = 0;
    bool ground = false;
    if (OpenDecisionWithCards(*this, &Vashel::TryCards, &Vashel::TryCommands, level, ground))
        return;
    if (TryButtonA(level, ground)) return;
    if (TryButtonB(level, ground)) return;
    TryButtonC(level, ground);
}
