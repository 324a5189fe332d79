// Drenna's card-driven control (a story opponent's phases): the front card
// picks a behaviour, stepped in fighterCounters[3] with its countdown in
// fighterCounters[2]; cards 248..255 hand her to the computer control.
#include "engine/MathUtil.h"
#include "fighters/drenna/Drenna.h"

namespace {

enum : int { kTimer = 2, kPhase = 3 };

bool IsWalkerCard(int32_t card) { return card >= 0 && card <= 3; }

// The wait after an attack, by match difficulty; any other level sets none.
constexpr int16_t kAttackerWaits[4] = {30, 20, 15, 10};

}  // namespace

void Drenna::RunWalker() {
    int16_t& phase = fighterCounters[kPhase];
    int16_t& timer = fighterCounters[kTimer];
    const bool idle = actionId == kActionStoryCardPhase || actionId == kActionStand;
    const bool opponentUp = target && target->health > 0;
    if (phase == 0 && idle) {
        SetAction(770);
        phase = 1;
        return;
    }
    if (phase == 1 && idle && opponentUp) {
        TurnToOpponent();
        const uint32_t r = RandomInt(100);
        if (r <= 50) {
            SetAction(710);
        } else {
            SetAction(711);
            scriptJumpSpeedX = static_cast<float>(RandomInt(6)) - 3.0f;
            scriptJumpSpeedY = static_cast<float>(RandomInt(3)) + 12.0f;
            scriptJumpGravity = 0.5f;
        }
        phase = 2;
        return;
    }
    if (phase == 2 && idle && opponentUp) {
        TurnToOpponent();
        const bool backToWall = (facing == 1 && x < 180.0f) || (facing == -1 && x > 1100.0f);
        if (backToWall) {
            SetAction(705);
            scriptWalkSpeed1 = 6.0f;
            timer = static_cast<int16_t>(RandomInt(60) + 60);
        } else if (RandomInt(100) > 50) {
            SetAction(705);
            scriptWalkSpeed1 = 6.0f;
            timer = static_cast<int16_t>(RandomInt(60) + 90);
        } else {
            SetAction(706);
            scriptWalkSpeed2 = -6.0f;
            timer = static_cast<int16_t>(RandomInt(60) + 90);
        }
        return;
    }
    if (actionId != 705 && actionId != 706) return;
    // The walk turns at the walls.
    if (facing == 1 && x > 1220.0f && speedX > 0.0f)
        facing = -1;
    else if (facing == -1 && x < 60.0f && speedX > 0.0f)
        facing = 1;
    if (timer <= 0) {
        phase = 1;
        SetAction(kActionStoryCardPhase);
    }
}

// The attackers: a phase declaration, then the attack (720 followed by the
// jumping 721 for cards 4..7), a wait by difficulty and a teleport.
void Drenna::RunTimeAttacker(int16_t attack, bool jumpFollowUp) {
    int16_t& phase = fighterCounters[kPhase];
    int16_t& timer = fighterCounters[kTimer];
    const bool idle = actionId == kActionStoryCardPhase || actionId == kActionStand;
    if (!idle) return;
    const int16_t waitPhase = jumpFollowUp ? 3 : 2;
    if (phase == 0) {
        SetAction(770);
        phase = 1;
        return;
    }
    if (phase == 1) {
        SetAction(attack);
        phase = 2;
        TurnToOpponent();
        return;
    }
    if (jumpFollowUp && phase == 2) {
        SetAction(721);
        scriptJumpSpeedX = static_cast<float>(RandomInt(6)) - 3.0f;
        scriptJumpSpeedY = static_cast<float>(RandomInt(3)) + 12.0f;
        scriptJumpGravity = 0.5f;
        phase = 3;
        TurnToOpponent();
        return;
    }
    if (phase == waitPhase) {
        // The call that sets the wait also tests it.
        if (g_cpuLevel >= 0 && g_cpuLevel <= 3) timer = kAttackerWaits[g_cpuLevel];
        phase = static_cast<int16_t>(waitPhase + 1);
    }
    if (phase == waitPhase + 1 && timer <= 0) {
        SetAction(722);
        TurnToOpponent();
        phase = 1;
    }
}

void Drenna::UpdateCardDrivenControl() {
    const int32_t card = BeginCardDrivenControl();
    if (card < 0) return;
    if (IsWalkerCard(card)) {
        RunWalker();
        return;
    }
    if (card >= 4 && card <= 15) {
        if (card <= 7)
            RunTimeAttacker(720, true);
        else
            RunTimeAttacker(card <= 11 ? 730 : 740, false);
        return;
    }
    HandCardDrivenToComputer(card);
}
