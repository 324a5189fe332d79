// Qorvi's input decision: turns this frame's stick, buttons, commands and
// front card into the action that starts next, one at most per call.
#include <cmath>
#include <span>

#include "fighters/qorvi/Qorvi.h"
#include "fighters/qorvi/QorviData.h"

using namespace qorvi;

bool Qorvi::CancelAllowed() const {
    return actionId < kActionFirstAttack || (contactState != 0 && contactState != 3);
}

bool Qorvi::TryCards(int16_t level) {
    if (!CardButtonPressed() || hand.empty() || !CanUseHandCard(0) || dashCardFlag != 0)
        return false;
    const int32_t card = hand.front().id;
    if (IsStandingOnGround()) {
        if (UseSystemCard(level)) return true;
        if (card >= 100 && card <= 199 && level <= 50 && CancelAllowed()) {
            if (const SkillCard* row = GroundSkillCard(card)) {
                StartSkillInChain(row->action, SkillOfAction(row->action), level, true);
                return true;
            }
        }
        if (card >= 200 && card <= 299 && level <= 100 && stickX == 0 && CancelAllowed()) {
            if (const int16_t action = SpellAction(card); action != 0) {
                StartSpellCardAction(action, level);
                return true;
            }
        }
        return false;
    }
    if (level > 50 || !CancelAllowed()) return false;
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
    const bool up = stickY < 0 || bufferedInput.stickY < 0;
    const bool neutral = stickY == 0;
    const bool cancel = CancelAllowed();
    const bool orb = spirit >= kOrbPoints;
    const bool contact = contactState != 0 && contactState != 3;
    auto start = [this](int16_t action) {
        rotationZ = 0.0f;
        SetAction(action);
        ClearRecordedInput();
        return true;
    };
    auto ok = [&](int16_t action) { return ActionAllowedAt(action, level); };
    if (DecisionPressed(0)) {
        if (ground) {
            if (actionId == 200 && neutral && forward && ok(305)) return start(305);
            if (cancel && down && forward && ok(304)) return start(304);
            if (cancel && down && (ok(303) || actionId == 303)) return start(303);
            if (cancel && neutral && forward && ok(302)) return start(302);
            if (cancel && stickY >= 0 && back && (ok(330) || actionId == 330)) return start(330);
            if (contact && actionId == 321) {
                if (down) return start(324);
                if (neutral && forward) return start(323);
                return start(322);
            }
            if (contact && actionId == 320) return start(321);
            if (contact && actionId == 300) return start(320);
            const bool far = target && std::fabs(target->x - x) > 110.0f;
            if (far && ok(301) && cancel) return start(301);
            if (ok(300) && cancel) return start(300);
        } else if (cancel) {
            if (up && stickX == 0 && ok(309)) return start(309);
            if (down && ok(308)) return start(308);
            if (neutral && forward && ok(307)) return start(307);
            if (ok(306)) return start(306);
        }
    }
    if (DecisionPressed(1)) {
        if (ground) {
            if (actionId == 200 && neutral && forward) return start(408);
            if (cancel && down && orb && ok(402)) return start(402);
            const bool fan = cancel && neutral && forward;
            if (fan && orb && ok(401)) return start(401);
            if (!(fan && !orb) && cancel && orb && ok(400)) return start(400);
        } else if (cancel) {
            if (down && orb && ok(406)) return start(406);
            const bool fan = stickY <= 0 && forward;
            if (fan && orb && ok(405)) return start(405);
            if (!(fan && !orb) && orb && ok(404)) return start(404);
        }
    }
    if (DecisionPressed(2)) {
        if (ground) {
            if (actionId == 200 && neutral && forward) return start(418);
            if (cancel && down && orb && ok(412)) return start(412);
            if (cancel && neutral && forward) {
                if (!orb) return false;
                if (ok(411)) return start(411);
            }
            if (cancel && orb && ok(410)) return start(410);
        } else if (cancel) {
            if (stickY <= 0 && forward) {
                if (!orb) return false;
                if (ok(415)) return start(415);
            }
            if (orb && ok(414)) return start(414);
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
