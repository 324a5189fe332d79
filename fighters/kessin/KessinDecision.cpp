// Kessin's input decision: turns this frame's stick, buttons, commands and
// front card into at most one new action; the first check that starts one
// ends the call (the restart of 540 alone lets the decision go on).
#include <cstdlib>

#include "fighters/kessin/Kessin.h"

namespace {

// Motion commands as the recognition reports them with B (C is the next bit).
constexpr uint32_t k236B = 0x2, k214B = 0x20, k623B = 0x200, k2N2B = 0x20000000;

// A command's forms, version 2 first: the action and the skill level entry
// that must be learned (-1: none). The first form whose cancel level allows
// it (tested on `levelOf`, the same action unless given) starts.
struct CommandForm {
    int16_t action, levelOf, learned;
};
struct CommandRow {
    uint32_t bit;
    int32_t skill;
    CommandForm forms[3];
};
constexpr CommandRow kGroundCommands[] = {
    {k623B << 1, 1, {{531, 531, 9}, {526, 526, 5}, {521, 521, -1}}},
    {k623B, 1, {{530, 530, 9}, {525, 525, 5}, {520, 520, -1}}},
    {k214B << 1, 2, {{551, 550, 10}, {546, 546, 6}, {540, 540, -1}}},
    {k214B, 2, {{550, 550, 10}, {545, 545, 6}, {540, 540, -1}}},
    {k236B << 1, 0, {{511, 511, 8}, {506, 506, 4}, {500, 500, -1}}},
    {k236B, 0, {{510, 510, 8}, {505, 505, 4}, {500, 500, -1}}},
    {k2N2B << 1, 3, {{571, 571, 11}, {566, 566, 7}, {561, 561, -1}}},
    {k2N2B, 3, {{570, 570, 11}, {565, 565, 7}, {560, 560, -1}}},
};
constexpr CommandRow kAirCommands[] = {
    {k2N2B << 1, 3, {{573, 573, 11}, {0, 0, -1}, {0, 0, -1}}},
    {k2N2B, 3, {{572, 572, 11}, {0, 0, -1}, {0, 0, -1}}},
};

}  // namespace

bool Kessin::TryHandCard(int16_t level) {
    if (!CardButtonPressed() || hand.empty() || !CanUseHandCard(0) || dashCardFlag != 0)
        return false;
    const int32_t card = hand.front().id;
    const bool open = CancelOpenByContact();
    if (IsStandingOnGround()) {
        if (UseSystemCard(level)) return true;
        if (card >= 100 && card <= 199 && level <= 50 && open) {
            if (card > 111) return false;
            StartSkillInChain(kSkillCardGroundActions[card - 100], (card - 100) % 4, level, true);
            return true;
        }
        if (level <= 100 && card >= 200 && card <= 299 && stickX == 0 && open) {
            if ((card >= 200 && card <= 208) || card == 212) {
                StartSpellCardAction(card + 400, level);
                return true;
            }
        }
        return false;
    }
    if (card == 111 && level <= 50 && open) {
        StartSkillInChain(572, 3, level, true);
        return true;
    }
    if (level <= 100 && card >= 200 && card <= 299 && stickX == 0 && open) {
        // No spell card works in the air; the press still clears the motions.
        FlushInputHistory();
        return true;
    }
    return false;
}

// Repeating 214 during 540 moves it on to its next cut; the decision goes on.
void Kessin::RestartThreeStage() {
    if (spirit < 0 || (specialCommandBits & 0x60) == 0 || actionId != 540) return;
    if (sequenceIndex == 1 && frameIndex >= 6) {
        FlushInputHistory();
        SetAction(540);
        SelectSequence(2);
    }
    if (sequenceIndex == 0 && frameIndex >= 7) {
        FlushInputHistory();
        SetAction(540);
        const bool high = (specialCommandBits & 0x40) != 0 && SkillLevel(2) >= 2;
        SelectSequence(high ? 6 : 1);
    }
}

bool Kessin::TryCommands(int16_t level) {
    if (!CanCancelWithOrb()) return false;
    const bool ground = IsStandingOnGround();
    const CommandRow* rows = ground ? kGroundCommands : kAirCommands;
    const size_t count = ground ? std::size(kGroundCommands) : std::size(kAirCommands);
    for (size_t r = 0; r < count; ++r) {
        const CommandRow& row = rows[r];
        if ((specialCommandBits & row.bit) == 0) continue;
        for (const CommandForm& f : row.forms) {
            if (f.action == 0) continue;
            if (f.learned >= 0 && SkillLevel(f.learned) < 1) continue;
            if (!SkillCancelAllowed(f.levelOf, row.skill, level)) continue;
            StartSkillInChain(f.action, row.skill, level, false);
            return true;
        }
    }
    return false;
}

bool Kessin::TryB(int16_t level) {
    const bool toward = facing * stickX > 0 || facing * bufferedInput.stickX > 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const bool open = CancelOpenByContact();
    if (IsStandingOnGround()) {
        if (actionId == 200 && stickY == 0 && toward && ActionAllowedAt(408, level))
            return StartAttack(408);
        if (!open || spirit < kOrbPoints) return false;
        if (down && ActionAllowedAt(402, level)) return StartAttack(402);
        if (stickY == 0 && toward && ActionAllowedAt(401, level)) return StartAttack(401);
        if (ActionAllowedAt(400, level)) return StartAttack(400);
        return false;
    }
    if (!open || spirit < kOrbPoints) return false;
    if (down && ActionAllowedAt(406, level)) return StartAttack(406);
    if (ActionAllowedAt(404, level)) return StartAttack(404);
    return false;
}

bool Kessin::TryC(int16_t level) {
    const bool toward = facing * stickX > 0 || facing * bufferedInput.stickX > 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const bool ground = IsStandingOnGround();
    if (ground && actionId == 200 && stickY == 0 && toward && ActionAllowedAt(418, level))
        return StartAttack(418);
    if (spirit < kOrbPoints || !CancelOpenByContact()) return false;
    const int16_t base = ground ? 410 : 414;
    if (down && ActionAllowedAt(base + 2, level)) return StartAttack(base + 2);
    if (stickY == 0 && toward && ActionAllowedAt(base + 1, level)) return StartAttack(base + 1);
    if (ActionAllowedAt(base, level)) return StartAttack(base);
    return false;
}

bool Kessin::TryA(int16_t level) {
    const bool toward = facing * stickX > 0 || facing * bufferedInput.stickX > 0;
    const bool back = facing * stickX < 0 || facing * bufferedInput.stickX < 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const bool open = CancelOpenByContact();
    if (!IsStandingOnGround()) return TryStandardAirA(level);
    if (actionId == 200 && stickY == 0 && toward && ActionAllowedAt(305, level))
        return StartAttack(305);
    const float distance = target ? std::abs(x - target->x) : 0.0f;
    if (open) {
        if (down && toward && ActionAllowedAt(304, level)) return StartAttack(304);
        if (down) {
            if (distance > 100.0f && ActionAllowedAt(311, level)) return StartAttack(311);
            if (ActionAllowedAt(303, level) || actionId == 303) return StartAttack(303);
        } else if (stickY == 0 && toward) {
            if (actionId == 305 && sequenceIndex == 0) {
                rotationZ = 0.0f;
                SetAction(305);
                SelectSequence(1);
                ClearRecordedInput();
                return true;
            }
            if (ActionAllowedAt(302, level)) return StartAttack(302);
        }
    }
    if (open && stickY >= 0 && back && (ActionAllowedAt(330, level) || actionId == 330))
        return StartAttack(330);
    if (actionId >= 300 && contactState != 0 && contactState != 3) {
        if (actionId == 300) return StartAttack(320);
        if (actionId == 320) return StartAttack(321);
        if (actionId == 321) return StartAttack(322);
        if (actionId == 322) return StartAttack(323);
    }
    if (distance > 90.0f && ActionAllowedAt(301, level) && open) return StartAttack(301);
    if (ActionAllowedAt(300, level) && open) return StartAttack(300);
    return false;
}

void Kessin::DecideAction() {
    int16_t level = 0;
    if (OpenDecision(level)) return;
    if (cardSealTimer == 0) {
        if (TryHandCard(level)) return;
        if (IsStandingOnGround()) RestartThreeStage();
        if (TryCommands(level)) return;
    }
    if (DecisionPressed(0) && TryA(level)) return;
    if (DecisionPressed(1) && TryB(level)) return;
    if (DecisionPressed(2)) TryC(level);
}
