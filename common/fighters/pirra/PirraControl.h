// Pirra's computer opponent and card-driven (story) control, which both
// games' Pirra run alike. The game clears the input, resets the routine on
// a hit and hands cards 248..255 to the computer before calling
// RunCardDrivenControl.
//
// C provides, besides the battle object's fields (actionId, x, facing) and
// SetAction, TurnToOpponent:
//   int16_t& ControlStep(), ControlChoice()
//   void PlanJump(action, speedX, speedY, gravity) (the story jumps 701..703)
//   bool Idle() (in the story idle action or standing)
//   bool OpponentStanding() (there is an opponent with health above 0)
//   float OpponentX()
//   void RequestAction(action) (asks the decision for a story action)
#pragma once

#include <cstdint>

#include "common/battle/ComputerRoutines.h"
#include "engine/MathUtil.h"

namespace pirra_steps {

// The computer: the first shared routine with her rising commands, on the
// game's CharacterEx (whose ComputerLayout the caller's game provides).
template <class Base>
void RunComputerControl(Base& c) {
    computer::RunSharedRoutine(c, computer::kRoutineA, true);
}

// After the spiral: a jump toward the middle, ahead, or toward the middle
// after turning to it, the speeds drawn in the order each row lists them.
template <class C>
void ChooseSpiralJump(C& c) {
    int16_t& choice = c.ControlChoice();
    choice = static_cast<int16_t>(RandomInt(3));
    if (choice == 0) {
        const bool towardMiddle =
            (c.x < 640.0f && c.facing == 1) || (c.x > 640.0f && c.facing == -1);
        if (towardMiddle) {
            const float sy = 8.0f + RandomFloat(4);
            c.PlanJump(702, 10.0f + RandomFloat(8), sy, 0.5f);
        } else {
            const float sx = -(10.0f + RandomFloat(8));
            c.PlanJump(703, sx, 8.0f + RandomFloat(4), 0.5f);
        }
    } else if (choice == 1) {
        const float sy = 8.0f + RandomFloat(4);
        c.PlanJump(702, 10.0f + RandomFloat(8), sy, 0.5f);
    } else {
        c.facing = c.x > 640.0f ? -1 : 1;
        const float sx = 8.0f + RandomFloat(12);
        c.PlanJump(702, sx, 8.0f + RandomFloat(4), 0.5f);
    }
}

// By the front card (0..19): the orb dash (0..3), the bursts (4..7), the
// sweep and the random jumps (8..11), the barrage (12..15), the request of
// 750 (16..19); each card's routine opens with the declaration 770.
template <class C>
void RunCardDrivenControl(C& c, int32_t card) {
    if (card >= 16 && card <= 19) {
        // She has no action 750 of her own: her decision starts nothing for
        // it, and her story decks hold none of these cards.
        if (c.actionId != 750) c.RequestAction(750);
        return;
    }
    if (card < 0 || card > 15) return;
    int16_t& step = c.ControlStep();
    const bool idle = c.Idle();
    if (step == 0) {
        if (idle) {
            c.SetAction(770);
            step = 1;
        }
        return;
    }
    const bool alive = c.OpponentStanding();
    switch (card / 4) {
        case 0:
            if (step == 1 && alive && idle) {
                c.TurnToOpponent();
                const float sx = -RandomFloat(20);
                c.PlanJump(701, sx, 10.0f + RandomFloat(4), 0.5f);
                step = 2;
            } else if (step == 2) {
                if (!alive) {
                    step = 1;
                } else if (idle) {
                    c.SetAction(710);
                    step = 1;
                }
            }
            return;
        case 1:
            if ((step == 1 || step == 3) && idle) {
                c.TurnToOpponent();
                if (RandomInt(100) <= 50 && step == 1) {
                    c.SetAction(721);
                    step = 3;
                } else {
                    c.PlanJump(701, static_cast<float>(c.facing) * (c.OpponentX() - c.x) / 80.0f,
                               16.0f, 0.4f);
                    step = 2;
                }
            } else if (step == 2 && idle) {
                c.SetAction(720);
                step = 1;
            }
            return;
        case 2:
            if (!idle || (step != 1 && step != 2)) return;
            c.TurnToOpponent();
            if (step == 1) {
                c.SetAction(730);
                step = 2;
            } else {
                ChooseSpiralJump(c);
                step = 1;
            }
            return;
        default:
            // The barrage ends standing and its row gives no step after it:
            // idle again, she starts it over, or she would stand until hit.
            if ((step == 1 || step == 2) && idle) {
                c.SetAction(740);
                step = 2;
            }
            return;
    }
}

}  // namespace pirra_steps
