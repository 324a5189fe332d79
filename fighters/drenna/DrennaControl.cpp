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

void Drenna::RunTimeAttacker(int16_t attack) {
    int16_t& phase = fighterCounters[kPhase];
    int16_t& timer = fighterCounters[kTimer];
    const bool idle = actionId == kActionStoryCardPhase || actionId == kActionStand;
    if (!idle) return;
    switch (phase) {
        case 0:
            SetAction(770);
            phase = 1;
            return;
        case 1:
            SetAction(attack);
            phase = 2;
            TurnToOpponent();
            return;
        case 2:
            // The call that sets the wait also tests it.
            if (g_cpuLevel >= 0 && g_cpuLevel <= 3) timer = kAttackerWaits[g_cpuLevel];
            phase = 3;
            [[fallthrough]];
        case 3:
            if (timer <= 0) {
                SetAction(722);
                TurnToOpponent();
                phase = 1;
            }
            return;
        default: return;
    }
}

// The attacker cards 4..7 use the aimed story attacks, not built yet: they
// do nothing, like any card without a behaviour.
void Drenna::UpdateCardDrivenControl() {
    const int32_t card = BeginCardDrivenControl();
    if (card < 0) return;
    if (IsWalkerCard(card)) {
        RunWalker();
        return;
    }
    if (card >= 8 && card <= 15) {
        RunTimeAttacker(card <= 11 ? 730 : 740);
        return;
    }
    HandCardDrivenToComputer(card);
}
