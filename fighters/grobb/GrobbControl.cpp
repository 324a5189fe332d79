// Grobb's computer control, which only tries to recover from hits, and its
// card-driven control, which runs the attack pattern of the front story
// card from the idle boss.
#include <cstdlib>

#include "engine/MathUtil.h"
#include "fighters/grobb/Grobb.h"

void Grobb::UpdateComputerControl() {
    commandBits = 0;
    specialCommandBits = 0;
    for (int32_t& button : buttons) button = 0;
    // The recovery's direction is one update's press like its button: kept,
    // it would walk (and guard with) the boss that is meant to stand still.
    stickX = stickY = 0;
    if (IsInHitReaction()) {
        // The planner's five words.
        for (int32_t i = 0; i < 5; ++i) fighterCounters[i] = 0;
        if (RandomUInt32() % 100u <= 10u) {
            buttons[0] = 1;
            stickX = static_cast<int32_t>(RandomInt(3)) - 1;
        }
    }
    cpuFrameRoll = static_cast<int16_t>(RandomInt(1000));
}

void Grobb::PrepareMiddleJump() {
    const bool towardMiddle = (x < 640.0f && facing == 1) || (x >= 640.0f && facing == -1);
    const float sx = 2.0f + RandomFloat(3);
    scriptJumpSpeedX = towardMiddle ? sx : -sx;
    scriptJumpSpeedY = 4.0f + 0.1f * RandomFloat(40);
    scriptJumpGravity = 0.2f;
}

void Grobb::UpdateCardDrivenControl() {
    const int32_t distance = target ? std::abs(static_cast<int32_t>(x - target->x)) : 0;
    const int32_t card = BeginCardDrivenControl();
    if (IsInHitReaction() && health <= 0) scriptHold = 0;
    if (card < 0) return;
    if (HandCardDrivenToComputer(card)) return;
    if (card > 19) return;
    int16_t& step = PlanStep();
    const bool idle = actionId == kActionStoryCardPhase || actionId == kActionStand;
    const bool resetByHit = scriptHold != 0 && IsInHitReaction();
    const int32_t group = card / 4;
    if (resetByHit) step = group == 3 ? static_cast<int16_t>(RandomInt(2) + 1) : int16_t{1};
    if (!idle) return;
    if (step == 0) {
        SetAction(group == 4 ? 771 : 770);
        step = 1;
        return;
    }
    switch (group) {
        case 0:
            if (step == 1) SetAction(710);
            return;
        case 1:
            if (step == 1) SetAction(720);
            return;
        case 2:
            if (step != 1) return;
            if (distance > 400 || RandomInt(100) <= 50)
                SetAction(730);
            else
                SetAction(731);
            return;
        case 3:
            if (step == 1) {
                SetAction(740);
                step = 2;
            } else if (step == 2 && target && target->health > 0) {
                TurnToOpponent();
                PrepareMiddleJump();
                SetAction(kActionJump);
                step = 1;
            }
            return;
        default:
            if (step == 1) SetAction(750);
            return;
    }
}
