// Pirra's computer and card-driven control. Her computer opponent is the
// first shared routine with its two rising commands (set in her
// constructor). Under the card-driven control the front card picks a
// pattern of her story actions, each declared first by 770; the front cards
// 248..255 hand her to the computer.
#include "engine/MathUtil.h"
#include "fighters/pirra/Pirra.h"

namespace {

// The card-driven control's words (fighterCounters).
enum : int { kStep = 3, kChoice = 4 };

}  // namespace

void Pirra::UpdateComputerControl() { UpdateComputerControlSharedA(); }

void Pirra::PlanJump(int32_t action, float sx, float sy, float g) {
    scriptJumpSpeedX = sx;
    scriptJumpSpeedY = sy;
    scriptJumpGravity = g;
    SetAction(action);
}

void Pirra::UpdateCardDrivenControl() {
    const int32_t card = BeginCardDrivenControl();
    if (card < 0 || HandCardDrivenToComputer(card)) return;
    if (card >= 16 && card <= 19) {
        // She has no action 750 of her own: her decision starts nothing for
        // it, and her story decks hold none of these cards.
        if (actionId != 750) specialCommandBits = 750;
        return;
    }
    if (card > 15) return;
    int16_t& step = fighterCounters[kStep];
    const bool idle = actionId == kActionStoryCardPhase || actionId == kActionStand;
    if (step == 0) {
        if (idle) {
            SetAction(770);
            step = 1;
        }
        return;
    }
    const bool alive = target && target->health > 0;
    switch (card / 4) {
        case 0:
            if (step == 1 && alive && idle) {
                TurnToOpponent();
                const float sx = -RandomFloat(20);
                PlanJump(701, sx, 10.0f + RandomFloat(4), 0.5f);
                step = 2;
            } else if (step == 2) {
                if (!alive) {
                    step = 1;
                } else if (idle) {
                    SetAction(710);
                    step = 1;
                }
            }
            return;
        case 1:
            if ((step == 1 || step == 3) && idle) {
                TurnToOpponent();
                if (RandomInt(100) <= 50 && step == 1) {
                    SetAction(721);
                    step = 3;
                } else {
                    PlanJump(701, static_cast<float>(facing) * (target->x - x) / 80.0f, 16.0f,
                             0.4f);
                    step = 2;
                }
            } else if (step == 2 && idle) {
                SetAction(720);
                step = 1;
            }
            return;
        case 2:
            if (!idle || (step != 1 && step != 2)) return;
            TurnToOpponent();
            if (step == 1) {
                SetAction(730);
                step = 2;
            } else {
                ChooseSpiralJump();
                step = 1;
            }
            return;
        default:
            if (step == 1 && idle) {
                SetAction(740);
                step = 2;
            }
            return;
    }
}

// After the spiral: a jump toward the middle, ahead, or toward the middle
// after turning to it, the speeds drawn in the order each row lists them.
void Pirra::ChooseSpiralJump() {
    int16_t& choice = fighterCounters[kChoice];
    choice = static_cast<int16_t>(RandomInt(3));
    if (choice == 0) {
        const bool towardMiddle = (x < 640.0f && facing == 1) || (x > 640.0f && facing == -1);
        if (towardMiddle) {
            const float sy = 8.0f + RandomFloat(4);
            PlanJump(702, 10.0f + RandomFloat(8), sy, 0.5f);
        } else {
            const float sx = -(10.0f + RandomFloat(8));
            PlanJump(703, sx, 8.0f + RandomFloat(4), 0.5f);
        }
    } else if (choice == 1) {
        const float sy = 8.0f + RandomFloat(4);
        PlanJump(702, 10.0f + RandomFloat(8), sy, 0.5f);
    } else {
        facing = x > 640.0f ? -1 : 1;
        const float sx = 8.0f + RandomFloat(12);
        PlanJump(702, sx, 8.0f + RandomFloat(4), 0.5f);
    }
}
