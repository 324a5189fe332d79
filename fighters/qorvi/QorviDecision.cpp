// Qorvi's input decision: turns this frame's stick, buttons, commands and
// front card into the action that starts next, one at most per call.
#include <cmath>
#include <span>

#include "fighters/qorvi/Qorvi.h"
#include "fighters/qorvi/QorviData.h"

using namespace qorvi;

bool Qorvi::TryCards(int16_t level) {
    if (!CardButtonPressed() || hand.empty() || !CanUseHandCard(0) || dashCardFlag != 0)
        return false;
    const int32_t card = hand.front().id;
    if (IsStandingOnGround()) {
        if (UseSystemCard(level)) return true;
        if (card >= 100 && card <= 199 && level <= 50 && CancelOpenByContact()) {
            if (const SkillCard* row = GroundSkillCard(card)) {
                StartSkillInChain(row->action, SkillOfAction(row->action), level, true);
                return true;
            }
        }
        if (card >= 200 && card <= 299 && level <= 100 && stickX == 0 && CancelOpenByContact()) {
            if (const int16_t action = SpellAction(card); action != 0) {
                StartSpellCardAction(action, level);
                return true;
            }
        }
        return false;
    }
    if (level > 50 || !CancelOpenByContact()) return false;
    if (card == 108 && CardLevel(108) >= 1) {
        StartSkillInChain(512, SkillOfAction(512), level, true);
        return true;
    }
    if (card == 111) {
        StartSkillInChain(572, SkillOfAction(572), level, true);
        return true;
    }
    return false;
}

bool Qorvi::TryCommands(int16_t level) {
    if (!CanCancelWithOrb()) return false;
    const bool ground = IsStandingOnGround();
    const std::span<const CommandRow> rows = ground ? std::span<const CommandRow>(kGroundCommands)
                                                    : std::span<const CommandRow>(kAirCommands);
    for (const CommandRow& row : rows) {
        if ((specialCommandBits & row.bit) == 0) continue;
        for (const CommandVersion& v : row.versions) {
            if (v.action == 0) continue;
            if (v.card != 0 && CardLevel(v.card) < v.minLevel) continue;
            if (!SkillCancelAllowed(v.action, row.skill, level)) continue;
            StartSkillInChain(v.action, SkillOfAction(v.action), level, false);
            return true;
        }
    }
    return false;
}

bool Qorvi::TryNormals(int16_t level) {
    const bool ground = IsStandingOnGround();
    const bool forward = stickX * facing > 0 || bufferedInput.stickX * facing > 0;
    const bool back = stickX * facing < 0 || bufferedInput.stickX * facing < 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const bool neutral = stickY == 0;
    const bool cancel = CancelOpenByContact();
    const bool orb = spirit >= kOrbPoints;
    const bool contact = contactState != 0 && contactState != 3;
    auto ok = [&](int16_t action) { return ActionAllowedAt(action, level); };
    if (DecisionPressed(0)) {
        if (ground) {
            if (actionId == 200 && neutral && forward && ok(305)) return StartAttack(305);
            if (cancel && down && forward && ok(304)) return StartAttack(304);
            if (cancel && down && (ok(303) || actionId == 303)) return StartAttack(303);
            if (cancel && neutral && forward && ok(302)) return StartAttack(302);
            if (cancel && stickY >= 0 && back && (ok(330) || actionId == 330))
                return StartAttack(330);
            if (contact && actionId == 321) {
                if (down) return StartAttack(324);
                if (neutral && forward) return StartAttack(323);
                return StartAttack(322);
            }
            if (contact && actionId == 320) return StartAttack(321);
            if (contact && actionId == 300) return StartAttack(320);
            const bool far = target && std::fabs(target->x - x) > 110.0f;
            if (far && ok(301) && cancel) return StartAttack(301);
            if (ok(300) && cancel) return StartAttack(300);
        } else if (TryStandardAirA(level)) {
            return true;
        }
    }
    if (DecisionPressed(1)) {
        if (ground) {
            if (actionId == 200 && neutral && forward) return StartAttack(408);
            if (cancel && down && orb && ok(402)) return StartAttack(402);
            const bool fan = cancel && neutral && forward;
            if (fan && orb && ok(401)) return StartAttack(401);
            if (!(fan && !orb) && cancel && orb && ok(400)) return StartAttack(400);
        } else if (cancel) {
            if (down && orb && ok(406)) return StartAttack(406);
            const bool fan = stickY <= 0 && forward;
            if (fan && orb && ok(405)) return StartAttack(405);
            if (!(fan && !orb) && orb && ok(404)) return StartAttack(404);
        }
    }
    if (DecisionPressed(2)) {
        if (ground) {
            if (actionId == 200 && neutral && forward) return StartAttack(418);
            if (cancel && down && orb && ok(412)) return StartAttack(412);
            if (cancel && neutral && forward) {
                if (!orb) return false;
                if (ok(411)) return StartAttack(411);
            }
            if (cancel && orb && ok(410)) return StartAttack(410);
        } else if (cancel) {
            if (stickY <= 0 && forward) {
                if (!orb) return false;
                if (ok(415)) return StartAttack(415);
            }
            if (orb && ok(414)) return StartAttack(414);
        }
    }
    return false;
}

void Qorvi::DecideAction() {
    int16_t level = 0;
    if (OpenDecision(level)) return;
    if (cardSealTimer == 0) {
        if (TryCards(level)) return;
        if (TryCommands(level)) return;
    }
    TryNormals(level);
}
