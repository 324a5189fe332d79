// Plan rows the fighters' own computer routines (Bexla's, Vashel's) run
// alike; how a routine ends a plan with a pause is its own. C is the
// fighter's input layout (stickX, stickY, commandBits, y).
#pragma once

#include <cstdint>

#include "engine/MathUtil.h"

namespace computer {

// The walk rows (1 right, 2 left): the stick held that way until the timer
// runs out, when the plan ends, one time in ten with a new wait of up to 60
// updates.
template <class C>
void WalkPlanStep(C& c, int16_t plan, int16_t& planWord, int16_t& timer) {
    c.stickX = plan == 1 ? 1 : -1;
    if (timer > 0) return;
    planWord = 0;
    if (RandomInt(100) <= 10) timer = static_cast<int16_t>(RandomInt(60));
}

// The jump rows (3-8): the stick at (sx, sy), or a high jump's command bits
// in its place; once airborne the routine's pause ends the plan.
template <class C, class EndWithPause>
void JumpPlanStep(C& c, int32_t sx, int32_t sy, uint32_t command, EndWithPause endWithPause) {
    if (command) {
        c.commandBits = command;
    } else {
        c.stickX = sx;
        c.stickY = sy;
    }
    if (c.y > 0.0f) endWithPause();
}

}  // namespace computer
