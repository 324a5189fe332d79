// Action steps both games' Ambrel take alike, as templates over the game's
// fighter layout. C provides the battle object's fields and slots it names
// (actionId, sequenceIndex, x, y, speedX, speedY, gravity, HasLanded,
// GetGroundHeight, SelectSequence, PlaySystemSe).
#pragma once

#include <algorithm>

namespace ambrel_steps {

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
