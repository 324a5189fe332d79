// Elvask's input decision: turns this frame's stick, buttons, commands and
// front card into the action that starts next. One action at most per call;
// the skill cooldowns refuse skills 3 and 4 while they run.
#include <cmath>
#include <span>

#include "fighters/elvask/Elvask.h"
#include "fighters/elvask/ElvaskData.h"

using namespace elvask;

bool Elvask::CooldownClear(int32_t skill) const {
    if (skill == 3) return skill3Cooldown <= 0;
    if (skill == 4) return skill4Cooldown <= 0;
    return true;
}

// The skill of an action 500..571: 0..3 (skills 1..4).
static int32_t SkillOf(int32_t action) {
    if (action < 520) return 0;
    if (action < 540) return 1;
    if (action < 560) return 2;
    return 3;
}

bool Elvask::TryCards(int16_t level, bool ground) {
    if (!CardButtonPressed() || hand.empty() || !CanUseHandCard(0) || dashCardFlag != 0)
        return false;
    if (ground && UseSystemCard(level)) return true;
    const int32_t card = hand.front().id;
    if (card >= 100 && card <= 199 && level <= 50 && CancelOpenByContact()) {
        for (const SkillCard& row : kSkillCards) {
            if (row.card != card) continue;
            const int16_t action = ground ? row.ground : row.air;
            if (action != 0 && CooldownClear(row.cooldown) && Startable(action)) {
                StartSkillInChain(action, SkillOf(action), level, true);
                return true;
            }
            break;
        }
    }
    if (level <= 100 && card >= 200 && card <= 299 && stickX == 0 && CancelOpenByContact()) {
        if (ground && card <= 219 && Startable(600 + (card - 200))) {
            StartSpellCardAction(600 + (card - 200), level);
            return true;
        }
        if (!ground && card == 201 && Startable(651)) {
            StartSpellCardAction(651, level);
            return true;
        }
    }
    return false;
}

bool Elvask::TryCommands(int16_t level, bool ground) {
    if (!CanCancelWithOrb()) return false;
    const std::span<const CommandRow> rows = ground ? std::span<const CommandRow>(kGroundCommands)
                                                    : std::span<const CommandRow>(kAirCommands);
    for (const CommandRow& row : rows) {
        if ((specialCommandBits & row.bit) == 0 || !CooldownClear(row.cooldown)) continue;
        const bool third = CardLevel(108 + row.skill) >= 1;
        const bool second = CardLevel(104 + row.skill) >= 1;
        auto start = [&](int16_t action, int16_t levelOf) {
            if (action == 0 || !Startable(action) || !SkillCancelAllowed(levelOf, row.skill, level))
                return false;
            StartSkillInChain(action, SkillOf(action), level, false);
            return true;
        };
        if (third && start(row.third, row.thirdLevelOf)) return true;
        if (second && start(row.second, row.second)) return true;
        if ((ground || (!third && !second)) && start(row.first, row.first)) return true;
    }
    return false;
}

bool Elvask::TryNormals(int16_t level) {
    const bool ground = IsStandingOnGround();
    const bool toward = stickX * facing > 0 || bufferedInput.stickX * facing > 0;
    const bool away = stickX * facing < 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const bool unconnected = !CancelOpenByContact();
    const bool orb = spirit >= kOrbPoints;
    if (DecisionPressed(0)) {
        if (ground) {
            if (actionId == 200 && stickY == 0 && toward && ActionAllowedAt(305, level))
                return StartAttack(305);
            if (!unconnected) {
                if (down && toward && ActionAllowedAt(304, level)) return StartAttack(304);
                if (down && ActionAllowedAt(303, level)) return StartAttack(303);
                if (stickY == 0 && toward && ActionAllowedAt(302, level)) return StartAttack(302);
            }
            if (!unconnected && stickY >= 0 && away &&
                (ActionAllowedAt(330, level) || actionId == 330))
                return StartAttack(330);
            if (contactState != 0 && contactState != 3) {
                // The chain, without a level test.
                if (actionId == 321) return StartAttack(322);
                if (actionId == 320) return StartAttack(321);
                if (actionId == 300) return StartAttack(320);
            } else if (!unconnected) {
                const bool far = target && std::fabs(target->x - x) > 120.0f;
                if (far && ActionAllowedAt(301, level)) return StartAttack(301);
                if (ActionAllowedAt(300, level)) return StartAttack(300);
            }
        } else if (TryStandardAirA(level)) {
            return true;
        }
    }
    if (DecisionPressed(1)) {
        if (ground) {
            if (actionId == 200 && stickY == 0 && toward) return StartAttack(408);
            if (!unconnected && orb) {
                if (down && ActionAllowedAt(402, level)) return StartAttack(402);
                if (stickY == 0 && toward && ActionAllowedAt(401, level)) return StartAttack(401);
                if (ActionAllowedAt(400, level)) return StartAttack(400);
            }
        } else if (!unconnected && orb) {
            if (down && ActionAllowedAt(406, level)) return StartAttack(406);
            if (ActionAllowedAt(404, level)) return StartAttack(404);
        }
    }
    if (DecisionPressed(2)) {
        if (ground) {
            if (actionId == 200 && stickY == 0 && toward) return StartAttack(418);
            if (!unconnected && orb) {
                if (down && ActionAllowedAt(412, level)) return StartAttack(412);
                if (stickY == 0 && toward && ActionAllowedAt(411, level)) return StartAttack(411);
                if (ActionAllowedAt(410, level)) return StartAttack(410);
            }
        } else {
            if (!unconnected && stickY <= 0) {
                if (toward && orb && ActionAllowedAt(415, level)) return StartAttack(415);
            } else if (!unconnected && stickY > 0) {
                if (!orb) return false;
                if (ActionAllowedAt(416, level)) return StartAttack(416);
            }
            if (!unconnected && orb && ActionAllowedAt(414, level)) return StartAttack(414);
        }
    }
    return false;
}

void Elvask::DecideAction() {
    int16_t level = 0;
    bool ground = false;
    if (OpenDecisionWithCards(*this, &Elvask::TryCards, &Elvask::TryCommands, level, ground))
        return;
    TryNormals(level);
}
