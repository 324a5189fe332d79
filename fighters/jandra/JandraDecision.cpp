// Jandra's input decision: turns this frame's stick, buttons, commands and
// front card into at most one new action. The checks run in a fixed order and
// the first that starts an action ends the call; costs are paid by the
// actions themselves.
#include <cmath>

#include "fighters/jandra/Jandra.h"
#include "fighters/jandra/JandraData.h"

using namespace jandra;

bool Jandra::ContactGate() const {
    return actionId < kActionFirstAttack || (contactState != 0 && contactState != 3);
}

bool Jandra::TryCards(int16_t level, bool ground) {
    if (!CardButtonPressed() || hand.empty() || !CanUseHandCard(0) || dashCardFlag != 0)
        return false;
    if (ground && UseSystemCard(level)) return true;
    const int32_t card = hand.front().id;
    if (card >= 100 && card <= 199 && level <= 50 && ContactGate()) {
        if (card <= 111) {
            const SkillCard& row = kSkillCards[card - 100];
            const int16_t action = ground ? row.ground : row.air;
            if (action != 0 && SkillActionIsJandras(action)) {
                StartSkillInChain(action, SkillOf(action), level, true);
                return true;
            }
        }
    }
    if (level <= 100 && card >= 200 && card <= 299 && stickX == 0 && ContactGate()) {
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

bool Jandra::StartNormalAttack(int16_t action) {
    rotationZ = 0.0f;
    SetAction(action);
    ClearRecordedInput();
    return true;
}

bool Jandra::TryButton1(int16_t level, bool ground) {
    const bool forward = stickX * facing > 0 || bufferedInput.stickX * facing > 0;
    const bool back = stickX * facing < 0 || bufferedInput.stickX * facing < 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const bool up = stickY < 0 || bufferedInput.stickY < 0;
    const bool gate = ContactGate();
    if (ground) {
        if (actionId == 200 && stickY == 0 && forward && ActionAllowedAt(305, level))
            return StartNormalAttack(305);
        if (gate && down && forward && ActionAllowedAt(304, level)) return StartNormalAttack(304);
        if (gate && down && (ActionAllowedAt(303, level) || actionId == 303))
            return StartNormalAttack(303);
        if (gate && stickY == 0 && forward && ActionAllowedAt(302, level))
            return StartNormalAttack(302);
        if (gate && stickY >= 0 && back && (ActionAllowedAt(330, level) || actionId == 330))
            return StartNormalAttack(330);
        if (contactState != 0 && contactState != 3) {
            if (actionId == 321) return StartNormalAttack(322);
            if (actionId == 320) return StartNormalAttack(321);
            if (actionId == 300) return StartNormalAttack(320);
        }
        const bool far = target && std::fabs(target->x - x) > 90.0f;
        if (far && ActionAllowedAt(301, level) && gate) return StartNormalAttack(301);
        if (ActionAllowedAt(300, level) && gate) return StartNormalAttack(300);
        return false;
    }
    if (!gate) return false;
    if (up && stickX == 0 && ActionAllowedAt(309, level)) return StartNormalAttack(309);
    if (down && ActionAllowedAt(308, level)) return StartNormalAttack(308);
    if (stickY == 0 && forward && ActionAllowedAt(307, level)) return StartNormalAttack(307);
    if (ActionAllowedAt(306, level)) return StartNormalAttack(306);
    return false;
}

bool Jandra::TryButton2(int16_t level, bool ground) {
    const bool forward = stickX * facing > 0 || bufferedInput.stickX * facing > 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const bool gate = ContactGate();
    if (ground && actionId == 200 && stickY == 0 && forward) return StartNormalAttack(408);
    if (spirit < kOrb || !gate) return false;
    if (ground) {
        if (down && ActionAllowedAt(402, level)) return StartNormalAttack(402);
        if (stickY == 0 && forward && ActionAllowedAt(401, level)) return StartNormalAttack(401);
        if (ActionAllowedAt(400, level)) return StartNormalAttack(400);
        return false;
    }
    if (down && ActionAllowedAt(406, level)) return StartNormalAttack(406);
    if (stickY == 0 && forward && ActionAllowedAt(405, level)) return StartNormalAttack(405);
    if (ActionAllowedAt(404, level)) return StartNormalAttack(404);
    return false;
}

bool Jandra::TryButton3(int16_t level, bool ground) {
    const bool forward = stickX * facing > 0 || bufferedInput.stickX * facing > 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const bool gate = ContactGate();
    if (ground && actionId == 200 && stickY == 0 && forward) return StartNormalAttack(418);
    if (spirit < kOrb || !gate) return false;
    if (ground) {
        if (down && ActionAllowedAt(412, level)) return StartNormalAttack(412);
        if (stickY == 0 && forward && ActionAllowedAt(411, level)) return StartNormalAttack(411);
        if (ActionAllowedAt(410, level)) return StartNormalAttack(410);
        return false;
    }
    if (stickY <= 0 && forward && ActionAllowedAt(415, level)) return StartNormalAttack(415);
    if (stickY > 0 && ActionAllowedAt(416, level)) return StartNormalAttack(416);
    if (ActionAllowedAt(414, level)) return StartNormalAttack(414);
    return false;
}

void Jandra::DecideAction() {
    int16_t level = 0;
    uint32_t flags = 0;
    if (TryCommonDecisionStart(level, flags)) return;
    if (inputLockTimer != 0 || (flags & kFrameAcceptsActions) == 0) return;
    const bool ground = IsStandingOnGround();
    if (cardSealTimer == 0) {
        if (TryCards(level, ground)) return;
        if (TryCommands(level, ground)) return;
    }
    if (DecisionPressed(0) && TryButton1(level, ground)) return;
    if (DecisionPressed(1) && TryButton2(level, ground)) return;
    if (DecisionPressed(2)) TryButton3(level, ground);
}
