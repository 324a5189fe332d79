// Ambrel's card-driven (story) control, which both games' Ambrel run alike:
// by the front card she plays a routine of her story actions. C is a game's
// Ambrel; the game clears the input, resets the routine on a hit and hands
// cards 248..255 to the computer before calling RunCardDrivenControl.
//
// C provides, besides the battle object's fields (actionId, x, facing) and
// SetAction, TurnToOpponent:
//   int16_t& ControlStep(), ControlTimer()
//   float& WalkSpeedForward(), WalkSpeedBack() (the story walks 705, 706)
//   void PlanStoryHop(speedX, speedY, gravity) (what the story leap 701 takes)
//   Target() (the opponent, or null)
//   bool Built(action) (she has rules for the action)
//   void RequestAction(action) (asks the decision for a story action)
#pragma once

#include <cstdint>

#include "engine/MathUtil.h"

namespace ambrel_steps {

// The walk of the routines: away from a wall she is backed against, else
// forward or back at random.
template <class C>
void ControlWalk(C& c) {
    int16_t& timer = c.ControlTimer();
    if ((c.facing == 1 && c.x < 180.0f) || (c.facing == -1 && c.x > 1100.0f)) {
        c.WalkSpeedForward() = 5.0f;
        timer = static_cast<int16_t>(60 + RandomInt(30));
        c.SetAction(705);
        return;
    }
    const bool forward = RandomInt(100) > 50;
    if (forward)
        c.WalkSpeedForward() = 4.0f;
    else
        c.WalkSpeedBack() = -4.0f;
    timer = static_cast<int16_t>(30 + RandomInt(60));
    c.SetAction(forward ? 705 : 706);
}

// A walk whose time has run out hands back to step 1 in the story idle.
template <class C>
void ControlWalkEnd(C& c) {
    if ((c.actionId != 705 && c.actionId != 706) || c.ControlTimer() > 0) return;
    c.ControlStep() = 1;
    c.SetAction(700);
}

// By the front card (0..19): orbs (0..3), leaps and beams (4..7), balls
// and swaps (8..11), the phase change (12..15) and the request of 750
// (16..19). Actions she has no rules for are never started: she would
// stand frozen in them.
template <class C>
void RunCardDrivenControl(C& c, int32_t card) {
    if (card < 0 || card > 19) return;
    int16_t& step = c.ControlStep();
    const bool idle = c.actionId == 700 || c.actionId == 0;
    const auto* target = c.Target();
    const bool ready = idle && target && target->health > 0;
    const auto start = [&c, &step](int16_t action, int16_t next) {
        if (!c.Built(action)) return;
        c.SetAction(action);
        step = next;
    };
    if (card >= 16) {
        if (c.actionId != 750 && c.Built(750)) c.RequestAction(750);
        return;
    }
    if (step == 0) {
        if (idle) start(770, 1);
        return;
    }
    switch (card / 4) {
        case 0:
            if (step == 1) {
                if (ready) start(710, 2);
            } else if (step == 2) {
                if (ready) start(711, 3);
            } else if (step == 3 && ready) {
                c.TurnToOpponent();
                ControlWalk(c);
            } else if (step == 3) {
                ControlWalkEnd(c);
            }
            return;
        case 1:
            if (step == 1 && ready) {
                c.TurnToOpponent();
                const float speedX = 10.0f - static_cast<float>(RandomInt(20));
                c.PlanStoryHop(speedX, 10.0f + static_cast<float>(RandomInt(4)), 0.5f);
                start(701, 2);
            } else if (step == 2 && ready && c.Built(720)) {
                c.TurnToOpponent();
                start(720, 1);
            }
            return;
        case 2:
            if (step == 1 && ready) {
                start(730, 2);
            } else if (step == 2) {
                if (!ready) {
                    ControlWalkEnd(c);
                    return;
                }
                c.TurnToOpponent();
                if (RandomInt(100) < 50 && c.Built(732))
                    start(732, 1);
                else
                    ControlWalk(c);
            }
            return;
        default:
            if (step == 1 && idle) start(740, 2);
            return;
    }
}

}  // namespace ambrel_steps
