// Gilvane's input decision: turns this frame's stick, buttons, commands and
// front card into the action that starts next, one at most per call.
#include <cmath>
#include <span>

#include "fighters/gilvane/Gilvane.h"
#include "fighters/gilvane/GilvaneData.h"

using namespace gilvane;

bool Gilvane::Open() const { return actionId < 300 || (contactState != 0 && contactState != 3); }

void Gilvane::StartSkill(int32_t action, int16_t level, bool fromCard) {
    const int32_t skill = SkillOfAction(action);
    if (skill >= 0 && specialPermissions[skill] == 0) {
        specialPermissions[skill] = 1;
        ++levelCounter;
    }
    CutWeatherTimerOnCardUse();
    if (fromCard) RaiseSkillLevelFiveSkills();
    StartSkillCardAction(action, level);
}

bool Gilvane::TryCards(int16_t level) {
    if (!CardButtonPressed() || hand.empty() || !CanUseHandCard(0) || dashCardFlag != 0)
        return false;
    const int32_t card = hand.front().id;
    const bool ground = IsStandingOnGround();
    if (ground && UseSystemCard(level)) return true;
    if (card >= 100 && card <= 199 && level <= 50 && Open()) {
        const std::span<const SkillCard> table = ground
                                                     ? std::span<const SkillCard>(kGroundSkillCards)
                                                     : std::span<const SkillCard>(kAirSkillCards);
        for (const SkillCard& row : table) {
            if (row.card != card) continue;
            StartSkill(row.action, level, true);
            return true;
        }
    }
    // Spell cards on the ground with the stick at rest; the cards whose
    // actions are not built stay in the hand.
    if (card >= 200 && card <= 299 && level <= 100 && stickX == 0 && Open()) {
        if (ground) {
            for (int16_t spell : kGroundSpellCards) {
                if (spell != card) continue;
                StartSpellCardAction(card + 400, level);
                return true;
            }
        } else {
            for (const SkillCard& row : kAirSpellCards) {
                if (row.card != card) continue;
                StartSpellCardAction(row.action, level);
                return true;
            }
        }
    }
    return false;
}

bool Gilvane::TryCommands(int16_t level) {
    if (!CanCancelWithOrb()) return false;
    const bool ground = IsStandingOnGround();
    for (const CommandRow& row : kCommandRows) {
        if ((specialCommandBits & row.bit) == 0) continue;
        const bool chain = actionId >= 500 && actionId <= 599 && specialPermissions[row.skill] == 0;
        if (!ground) {
            int16_t action = 0;
            if (row.air.action != 0 && CardLevel(row.air.card) >= 1)
                action = row.air.action;
            else if (row.firstAir != 0 && CardLevel(row.ground[0].card) < 1 &&
                     CardLevel(row.ground[1].card) < 1)
                action = row.firstAir;
            if (action == 0 || (!ActionAllowedAt(action, level) && !chain)) continue;
            StartSkill(action, level, false);
            return true;
        }
        for (const CommandVersion& v : row.ground) {
            if (v.card != 0 && CardLevel(v.card) < 1) continue;
            if (!ActionAllowedAt(v.action, level) && !chain) continue;
            StartSkill(v.action, level, false);
            return true;
        }
    }
    return false;
}

bool Gilvane::TryButtonA(int16_t level) {
    const bool forward = stickX * facing > 0 || bufferedInput.stickX * facing > 0;
    const bool back = stickX * facing < 0 || bufferedInput.stickX * facing < 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const bool up = stickY < 0 || bufferedInput.stickY < 0;
    const bool open = Open();
    if (IsStandingOnGround()) {
        if (actionId == 200 && stickY == 0 && forward && ActionAllowedAt(305, level))
            return StartAttack(305);
        if (open) {
            if (down && forward && ActionAllowedAt(304, level)) return StartAttack(304);
            if (down && !forward && ActionAllowedAt(303, level)) return StartAttack(303);
            if (!down && stickY == 0 && forward && ActionAllowedAt(302, level))
                return StartAttack(302);
            if (stickY >= 0 && back && ActionAllowedAt(330, level)) return StartAttack(330);
        }
        if (contactState != 0 && contactState != 3) {
            if (actionId == 320) return StartAttack(321);
            if (actionId == 300) return StartAttack(320);
        }
        if (!open) return false;
        const float distance = target ? std::abs(target->x - x) : 0.0f;
        if (distance > 120.0f && ActionAllowedAt(301, level)) return StartAttack(301);
        if (ActionAllowedAt(300, level)) return StartAttack(300);
        return false;
    }
    if (!open) return false;
    int16_t action = 306;
    if (up && stickX == 0)
        action = 309;
    else if (down)
        action = 308;
    else if (stickY == 0 && forward)
        action = 307;
    return ActionAllowedAt(action, level) && StartAttack(action);
}

bool Gilvane::TryButtonB(int16_t level) {
    const bool forward = stickX * facing > 0 || bufferedInput.stickX * facing > 0;
    const bool back = stickX * facing < 0 || bufferedInput.stickX * facing < 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const bool orb = spirit >= kOrbPoints;
    if (IsStandingOnGround()) {
        if (actionId == 200 && stickY == 0 && forward) return StartAttack(408);
        if (!Open()) return false;
        int16_t action = 400;
        if (down) {
            action = 402;
        } else if (stickY == 0 && back) {
            action = 407;
        } else if (stickY == 0 && forward) {
            if (!orb) return false;  // straight on to button C
            action = 401;
        }
        return orb && ActionAllowedAt(action, level) && StartAttack(action);
    }
    if (!Open()) return false;
    int16_t action = 404;
    if (down) {
        action = 406;
    } else if (stickY == 0 && back) {
        if (!orb) return false;  // straight on to button C
        action = 409;
    }
    return orb && ActionAllowedAt(action, level) && StartAttack(action);
}

bool Gilvane::TryButtonC(int16_t level) {
    const bool forward = stickX * facing > 0 || bufferedInput.stickX * facing > 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const bool orb = spirit >= kOrbPoints;
    if (IsStandingOnGround()) {
        if (actionId == 200 && stickY == 0 && forward) return StartAttack(418);
        if (!Open()) return false;
        int16_t action = 410;
        if (down)
            action = 412;
        else if (stickY == 0 && forward)
            action = 411;
        return orb && ActionAllowedAt(action, level) && StartAttack(action);
    }
    if (!Open()) return false;
    if (stickY <= 0) {
        const int16_t action = forward ? 415 : 414;
        return orb && ActionAllowedAt(action, level) && StartAttack(action);
    }
    if (!orb) return false;
    if (ActionAllowedAt(416, level)) return StartAttack(416);
    return ActionAllowedAt(414, level) && StartAttack(414);
}

void Gilvane::DecideAction() {
    int16_t level = 0;
    if (OpenDecision(level)) return;
    if (cardSealTimer == 0) {
        if (TryCards(level)) return;
        if (TryCommands(level)) return;
    }
    if (DecisionPressed(0) && TryButtonA(level)) return;
    if (DecisionPressed(1) && TryButtonB(level)) return;
    if (DecisionPressed(2)) TryButtonC(level);
}
