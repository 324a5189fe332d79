// Kessin's card-driven (story) control, which both games' Kessin run alike:
// by the front card it plays a routine of its story actions. K is a game's
// Kessin; the game clears the input and hands cards 248..255 to the
// computer before calling RunCardDrivenControl. K provides, besides the
// battle object's fields (actionId) and SetAction, TurnToOpponent:
//   int16_t& PatternPhase()   the routine's step
//   void PlanStoryHop(speedX, speedY, gravity)   what the story hop 701 takes
//   Target()                  the opponent, or null
#pragma once

#include <cstdint>

#include "engine/MathUtil.h"

namespace kessin {

// By the front card (0..15), each routine opening with the declaration 770:
// a hop at the opponent and the walls 710 (0..3), the dropper 720 whenever
// idle (4..7), a hop and a storm 730 or 731 (8..11), the dash to the centre
// 740 once (12..15). Idle is the story pose 700 or the stand.
template <class K>
void RunCardDrivenControl(K& k, int32_t card) {
    if (card < 0 || card > 15) return;
    int16_t& phase = k.PatternPhase();
    const bool idle = k.actionId == 700 || k.actionId == 0;
    const auto* target = k.Target();
    const bool opponentUp = target && target->health > 0;
    const int32_t pattern = card / 4;
    if (phase == 0) {
        if (idle) {
            k.SetAction(770);
            phase = 1;
        }
        return;
    }
    if (pattern == 1) {
        if (phase == 1 && idle) k.SetAction(720);
        return;
    }
    if (pattern == 3) {
        if (phase == 1 && idle) {
            phase = 2;
            k.SetAction(740);
        }
        return;
    }
    if (phase == 1) {
        if (!idle || !opponentUp) return;
        k.TurnToOpponent();
        const float speedX = static_cast<float>(RandomInt(20));
        k.PlanStoryHop(speedX, 10.0f + static_cast<float>(RandomInt(4)), 0.5f);
        k.SetAction(701);
        phase = 2;
        return;
    }
    if (phase != 2) return;
    if (!opponentUp) {
        phase = 1;
        return;
    }
    if (!idle) return;
    k.TurnToOpponent();
    phase = 1;
    if (pattern == 0)
        k.SetAction(710);
    else
        k.SetAction(RandomInt(100) > 50 ? 730 : 731);
}

}  // namespace kessin
