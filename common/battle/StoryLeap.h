// The story leap both games' fighters share (actions 796 and 799): after
// its first sequence the fighter jumps in a 90-update arc to a fixed place,
// lands there facing the way given and plays out its landing sequence.
#pragma once

#include <cstdint>

// One update of the leap. C is a game's fighter class; distance is its
// field for the leap's length. Returns the action to set when the leap's
// animation has ended (restAction), else -1.
template <class C>
int32_t UpdateStoryLeap(C& c, float& distance, float targetX, int8_t landFacing, int16_t restAction,
                        uint32_t landSe) {
    if (c.sequenceIndex >= 1 && c.sequenceIndex <= 3) {
        c.speedY -= c.gravity;
        if (c.HasLanded()) {
            c.PlaySystemSe(landSe);
            c.x = targetX;
            c.facing = landFacing;
            c.SelectSequence(4);
            c.y = c.GetGroundHeight();
            c.ClearVelocity();
            return -1;
        }
    }
    const bool ended = c.AdvanceFrame();
    if (c.EnteredSequence(1)) {
        c.keepMomentum = 0;
        distance = targetX - c.x;
        c.speedX = c.facing * (targetX - c.x) / 90.0f;
        c.speedY = 11.5f;
        c.gravity = 0.25555557f;  // 11.5 / 45: the leap lasts 90 updates
    }
    return ended ? restAction : -1;
}
