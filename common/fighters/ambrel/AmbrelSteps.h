// Action steps both games' Ambrel take alike, as templates over the game's
// fighter layout. C provides the battle object's fields and slots it names
// (actionId, sequenceIndex, x, y, speedX, speedY, gravity, HasLanded,
// GetGroundHeight, SelectSequence, PlaySystemSe, ResetParameters,
// StartFlightAtRest).
#pragma once

#include <algorithm>

namespace ambrel_steps {

// The starts of her walks (4 forward at 6, 5 back at 5) and of the flight
// 214 from rest at 12, on the game's flight start. True when the action is
// one of them.
template <class C>
bool StartMovement(C& c) {
    switch (c.actionId) {
        case 4: c.speedX = 6.0f; return true;
        case 5: c.speedX = -5.0f; return true;
        case 214:
            c.ResetParameters();
            c.StartFlightAtRest(12.0f);
            return true;
        default: return false;
    }
}

// The story entrances 797 (from the left, to x 480) and 798 (from the
// right, to x 800): the fall lands into the run-out, sequence 3, which
// brakes to the mark and never passes it. True when the update ends here
// (the landing); otherwise the game's animation step follows.
template <class C>
bool EntranceStep(C& c) {
    const bool right = c.actionId == 798;
    const float stop = right ? 800.0f : 480.0f;
    if (c.sequenceIndex <= 2) {
        c.speedY -= c.gravity;
        if (c.HasLanded()) {
            c.SelectSequence(3);
            c.PlaySystemSe(30);
            c.y = c.GetGroundHeight();
            c.speedY = 0.0f;
            return true;
        }
    } else if (c.sequenceIndex == 3) {
        c.speedX -= 0.75f;
        if (c.speedX < 0.0f) {
            c.speedX = 0.0f;
            c.x = stop;
        }
        c.x = right ? std::max(c.x, stop) : std::min(c.x, stop);
    }
    return false;
}

}  // namespace ambrel_steps
