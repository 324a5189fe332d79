// Bexla's computer opponent, the same body in both games: it only writes the
// virtual input (stick, buttons, command words); the fighter's decision and
// the movement handling turn it into actions later in the same frame. Every
// random draw goes to the match generator in the order the rules are
// written, and a roll is drawn only when its rule is reached.
#pragma once

#include "common/battle/ComputerControl.h"

namespace computer {

// The rows the opponent walks; the same for both games.
struct BexlaRows {
    std::span<const FollowUpRows> followUps;
    std::span<const Rule> dash;
    ReactionRows neutral;
    const PlanTable* groundAir2;  // ground under air, second band
};
extern const BexlaRows kBexlaRows;

// One frame on the fighter layout C (instantiated by each game's Bexla).
template <class C>
void RunBexlaComputer(C& self);

}  // namespace computer
