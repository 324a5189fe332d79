// Feldra's input decision: the movement cancels, hand cards, special-move
// commands and the normal attacks on A, B and C.
#include <cmath>

#include "fighters/feldra/Feldra.h"

namespace {

// The skill cards: card, ground action, air action (0 none).
struct SkillCardRow {
    int32_t card;
    int16_t ground, air;
};
constexpr SkillCardRow kSkillCards[] = {{100, 500, 502}, {101, 520, 522}, {102, 540, 542},
                                        {103, 560, 0},   {104, 505, 507}, {105, 525, 0},
                                        {106, 545, 0},   {107, 565, 0},   {108, 510, 512},
                                        {109, 530, 0},   {110, 550, 0},   {111, 570, 0}};

// Commands in the order tried: its bit for button B (C is the next bit up),
// the skill, the ground actions for C and B, the air actions for C and B
// (0: none).
struct CommandRow {
    uint32_t bitB;
    int32_t skill;
    int16_t groundC, groundB, airC, airB;
};
constexpr CommandRow kCommands[] = {
    {0x200, 3, 561, 560, 0, 0},
    {0x2000, 2, 541, 540, 543, 542},
    {0x20, 0, 501, 500, 503, 502},
    {0x2, 1, 521, 520, 523, 522},
};

// The higher versions of the skills, highest first: the skill, the card
// that teaches it, the ground actions for C and B, the air actions for C and
// B (0: none).
struct VersionRow {
    int32_t skill;
    int32_t card;
    int16_t groundC, groundB, airC, airB;
};
constexpr VersionRow kVersions[] = {
    {3, 111, 571, 570, 0, 0}, {3, 107, 566, 565, 0, 0},     {2, 110, 551, 550, 0, 0},
    {2, 106, 546, 545, 0, 0}, {0, 108, 511, 510, 513, 512}, {0, 104, 506, 505, 508, 507},
    {1, 109, 531, 530, 0, 0}, {1, 105, 525, 525, 0, 0},
};

struct Stick {
    bool toward, back, down, up;
};

}  // namespace

bool Feldra::TryButtonA(int16_t level) {
    if (!DecisionPressed(0)) return false;
    const bool open = CancelOpenByContact();
    const int32_t f = facing;
    const Stick st{
        f * stickX > 0 || f * bufferedInput.stickX > 0,
        f * stickX < 0 || f * bufferedInput.stickX<0, stickY> 0 || bufferedInput.stickY > 0,
        stickY < 0 || bufferedInput.stickY < 0};
    auto allowed = [&](int16_t id) { return ActionAllowedAt(id, level); };
    if (IsStandingOnGround()) {
        if (actionId == 200 && stickY == 0 && st.toward && allowed(305)) return StartAttack(305);
        if (open && st.down && st.toward && allowed(304)) return StartAttack(304);
        if (open && st.down && allowed(303)) return StartAttack(303);
        if (open && stickY == 0 && st.toward && allowed(302)) return StartAttack(302);
        if (open && stickY >= 0 && st.back && allowed(330)) return StartAttack(330);
        const bool connected = contactState != 0 && contactState != 3;
        if (connected && actionId == 320) return StartAttack(321);
        if (connected && actionId == 300) return StartAttack(320);
        const float distance = target ? std::fabs(target->x - x) : 0.0f;
        if (distance > 180.0f && allowed(301) && open) return StartAttack(301);
        if (allowed(300) && open) return StartAttack(300);
        return false;
    }
    return TryStandardAirA(level);
}

bool Feldra::TryButtonB(int16_t level) {
    if (!DecisionPressed(1)) return false;
    const bool open = CancelOpenByContact();
    const int32_t f = facing;
    const bool toward = f * stickX > 0 || f * bufferedInput.stickX > 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    auto allowed = [&](int16_t id) { return ActionAllowedAt(id, level); };
    if (IsStandingOnGround()) {
        if (actionId == 200 && stickY == 0 && toward) return StartAttack(408);
        if (spirit < 200) return false;
        if (open && down && allowed(402)) return StartAttack(402);
        if (open && allowed(400)) return StartAttack(400);
        return false;
    }
    if (spirit < 200) return false;
    if (open && down && allowed(406)) return StartAttack(406);
    if (open && allowed(404)) return StartAttack(404);
    return false;
}

// `stop` is set when a C press without the spirit for it ends the decision.
bool Feldra::TryButtonC(int16_t level, bool& stop) {
    if (!DecisionPressed(2)) return false;
    const bool open = CancelOpenByContact();
    const int32_t f = facing;
    const bool toward = f * stickX > 0 || f * bufferedInput.stickX > 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    auto allowed = [&](int16_t id) { return ActionAllowedAt(id, level); };
    if (IsStandingOnGround()) {
        if (actionId == 200 && stickY == 0 && toward) return StartAttack(418);
        if (spirit < 200) {
            stop = true;
            return false;
        }
        if (open && down && allowed(412)) return StartAttack(412);
        if (open && stickY == 0 && toward && allowed(411)) return StartAttack(411);
        if (open && allowed(410)) return StartAttack(410);
        return false;
    }
    if (spirit < 200) {
        stop = true;
        return false;
    }
    if (open && stickY <= 0 && toward && allowed(415)) return StartAttack(415);
    if (open && stickY > 0 && allowed(416)) return StartAttack(416);
    if (open && allowed(414)) return StartAttack(414);
    return false;
}

// A skill card raises its level between the chain bookkeeping and the start.
bool Feldra::StartSkill(int16_t action, int32_t skill, int16_t level, bool fromCard) {
    if (specialPermissions[skill] == 0) {
        ++levelCounter;
        specialPermissions[skill] = 1;
    }
    CutWeatherTimerOnCardUse();
    if (fromCard) RaiseSkillLevel();
    StartSkillCardAction(action, level);
    return true;
}

// The front card of the hand: a system card, a skill card of her skill rows
// (which raises its level), a spell card (on the ground, or the air forms of
// 201 and 207), or nothing.
bool Feldra::TryHandCard(int16_t level, bool ground) {
    const bool press = buttons[5] == 1 || buttons[5] == 2 || bufferedInput.pressed[5] != 0;
    if (!press || !CanUseHandCard(0) || dashCardFlag) return false;
    if (ground && UseSystemCard(level)) return true;
    if (handCount <= 0 || hand.empty()) return false;
    const int32_t card = hand.front().id;
    const bool spell = (card >= 200 && card <= 209) || card == 219;
    if (spell && level <= 100 && CancelOpenByContact()) {
        if (ground) {
            StartSpellCardAction(card + 400, level);
            return true;
        }
        if (card == 201 || card == 207) {
            StartSpellCardAction(card == 201 ? 651 : 657, level);
            return true;
        }
    }
    if (card < 100 || card > 199 || level > 50 || !CancelOpenByContact()) return false;
    for (const SkillCardRow& row : kSkillCards) {
        const int16_t action = ground ? row.ground : row.air;
        if (row.card != card || action == 0) continue;
        return StartSkill(action, (card - 100) % 4, level, true);
    }
    return false;
}

// The motion commands, C before B; the air form of skill 2 needs its card,
// skill 1's first version gives way once a higher one is learned (and in the
// air, where skill 1 has no higher version, the command then starts nothing).
bool Feldra::TrySpecials(int16_t level, bool ground) {
    if (!CanCancelWithOrb()) return false;
    auto chainAllowed = [&](int16_t levelOf, int32_t skill) {
        return ActionAllowedAt(levelOf, level) ||
               (actionId >= 500 && actionId <= 599 && specialPermissions[skill] == 0);
    };
    for (const CommandRow& row : kCommands) {
        if (!ground && row.airB == 0) continue;
        const bool firstGivesWay = row.skill == 1 && (Learned(105) || Learned(109));
        if (!ground && firstGivesWay) continue;
        if (!ground && row.skill == 2 && !Learned(102)) continue;
        for (const bool c : {true, false}) {
            if ((specialCommandBits & (c ? row.bitB << 1 : row.bitB)) == 0) continue;
            // The learned higher versions come first, highest first; in the
            // air the highest learned one is the only try.
            bool airTried = false;
            for (const VersionRow& v : kVersions) {
                if (v.skill != row.skill || !Learned(v.card)) continue;
                const int16_t id = ground ? (c ? v.groundC : v.groundB) : (c ? v.airC : v.airB);
                if (id == 0) continue;
                // 571 tests the cancel level of 570.
                const int16_t levelOf = id == 571 ? 570 : id;
                if (chainAllowed(levelOf, row.skill))
                    return StartSkill(id, row.skill, level, false);
                if (!ground) {
                    airTried = true;
                    break;
                }
            }
            if (airTried || firstGivesWay) continue;
            const int16_t id = ground ? (c ? row.groundC : row.groundB) : (c ? row.airC : row.airB);
            // The air forms of skill 2 test the cancel level of the ground ones.
            const int16_t levelOf =
                !ground && row.skill == 2 ? (c ? row.groundC : row.groundB) : id;
            if (chainAllowed(levelOf, row.skill)) return StartSkill(id, row.skill, level, false);
        }
    }
    return false;
}

void Feldra::DecideAction() {
    if (TryCycleHand()) return;
    const int16_t level = currentSequence ? currentSequence->cancelLevel : 0;
    const uint32_t flags = TestFrameFlags(kFrameAcceptsActions | kFrameMovementCancel);
    if (flags != 0) {
        const bool movementCancel = (flags & kFrameMovementCancel) != 0;
        if (specialCommandBits >= 700 && specialCommandBits <= 799) {
            SetAction(static_cast<int32_t>(specialCommandBits));
            FlushInputHistory();
            return;
        }
        if (IsOnGround() && !floating) {
            if (movementCancel && level >= 10 && TryHighJumpCancel()) return;
            if (TryGuardCancel() || TryHighJump(level, movementCancel) ||
                TryGroundDash(level, movementCancel))
                return;
        } else {
            const int32_t limit = weather == 10 ? 3 : 2;
            if (TryAirGuardCancel() || TryAirDashForward(level, movementCancel, limit, 2) ||
                TryAirDashBackward(level, movementCancel, limit, 1) ||
                TryFlight(level, movementCancel, limit))
                return;
        }
    }
    if (inputLockTimer != 0 || (flags & kFrameAcceptsActions) == 0) return;
    if (cardSealTimer == 0) {
        const bool ground = IsStandingOnGround();
        if (TryHandCard(level, ground) || TrySpecials(level, ground)) return;
    }
    if (TryButtonA(level) || TryButtonB(level)) return;
    bool stop = false;
    TryButtonC(level, stop);
}
