// Jandra's input decision: turns this frame's stick, buttons, commands and
// front card into at most one new action. The checks run in a fixed order and
// the first that starts an action ends the call; costs are paid by the
// actions themselves.
#include <cmath>

#include "fighters/jandra/Jandra.h"
#include "fighters/jandra/JandraData.h"

using namespace jandra;

bool Jandra::TryCards(int16_t level, bool ground) {
    if (!CardButtonPressed() || hand.empty() || !CanUseHandCard(0) || dashCardFlag != 0)
        return false;
    if (ground && UseSystemCard(level)) return true;
    const int32_t card = hand.front().id;
    if (card >= 100 && card <= 199 && level <= 50 && CancelOpenByContact()) {
        if (card <= 111) {
            const SkillCard& row = kSkillCards[card - 100];
            const int16_t action = ground ? row.ground : row.air;
            if (action != 0 && SkillActionIsJandras(action)) {
                StartSkillInChain(action, SkillOf(action), level, true);
                return true;
            }
        }
    }
    if (level <= 100 && card >= 200 && card <= 299 && stickX == 0 && CancelOpenByContact()) {
        if (ground) {
            if (card <= 219 && SpellActionBuilt(600 + card - 200)) {
                StartSpellCardAction(600 + card - 200, level);
                return true;
            }
        } else {
            for (const AirSpell& s : kAirSpells) {
                if (s.card != card || !SpellActionBuilt(s.action)) continue;
                StartSpellCardAction(s.action, level);
                if (s.action == 603) SelectSequence(2);
                return true;
            }
        }
    }
    return false;
}

bool Jandra::TryCommands(int16_t level, bool ground) {
    if (!CanCancelWithOrb()) return false;
    for (const CommandRow& row : kCommands) {
        if ((specialCommandBits & row.bit) == 0) continue;
        auto passes = [&](const Candidate& c) {
            if (c.action == 0 || !SkillActionIsJandras(c.action)) return false;
            if (c.card != 0 && CardLevel(c.card) < 1) return false;
            return SkillCancelAllowed(c.action, SkillOf(c.action), level);
        };
        if (ground) {
            for (const Candidate& c : row.ground) {
                if (!passes(c)) continue;
                StartSkillInChain(c.action, SkillOf(c.action), level, false);
                return true;
            }
            continue;
        }
        const bool gateOpen = CardLevel(row.airGateA) == 0 && CardLevel(row.airGateB) == 0;
        for (int i = 0; i < 2; ++i) {
            if (i >= row.airGatedFrom && !gateOpen) break;
            if (!passes(row.air[i])) continue;
            StartSkillInChain(row.air[i].action, SkillOf(row.air[i].action), level, false);
            return true;
        }
    }
    return false;
}

bool Jandra::TryButton2(int16_t level, bool ground) {
    const bool forward = stickX * facing > 0 || bufferedInput.stickX * facing > 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const bool gate = CancelOpenByContact();
    if (ground && actionId == 200 && stickY == 0 && forward) return StartAttack(408);
    if (spirit < kOrb || !gate) return false;
    if (ground) {
        if (down && ActionAllowedAt(402, level)) return StartAttack(402);
        if (stickY == 0 && forward && ActionAllowedAt(401, level)) return StartAttack(401);
        if (ActionAllowedAt(400, level)) return StartAttack(400);
        return false;
    }
    if (down && ActionAllowedAt(406, level)) return StartAttack(406);
    if (stickY == 0 && forward && ActionAllowedAt(405, level)) return StartAttack(405);
    if (ActionAllowedAt(404, level)) return StartAttack(404);
    return false;
}

bool Jandra::TryButton3(int16_t level, bool ground) {
    const bool forward = stickX * facing > 0 || bufferedInput.stickX * facing > 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const bool gate = CancelOpenByContact();
    if (ground && actionId == 200 && stickY == 0 && forward) return StartAttack(418);
    if (spirit < kOrb || !gate) return false;
    if (ground) {
        if (down && ActionAllowedAt(412, level)) return StartAttack(412);
        if (stickY == 0 && forward && ActionAllowedAt(411, level)) return StartAttack(411);
        if (ActionAllowedAt(410, level)) return StartAttack(410);
        return false;
    }
    if (stickY <= 0 && forward && ActionAllowedAt(415, level)) return StartAttack(415);
    if (stickY > 0 && ActionAllowedAt(416, level)) return StartAttack(416);
    if (ActionAllowedAt(414, level)) return StartAttack(414);
    return false;
}

void Jandra::DecideAction() {
    int16_t level = 0;
    bool ground = false;
    if (OpenDecisionWithCards(*this, &Jandra::TryCards, &Jandra::TryCommands, level, ground))
        return;
    if (DecisionPressed(0) && TryStandardButtonA(level, ground, true)) return;
    if (DecisionPressed(1) && TryButton2(level, ground)) return;
    if (DecisionPressed(2)) TryButton3(level, ground);
}
