// The vanish and reappear steps that both games' fighters use in their
// vanishing moves: from frame 4 of the move's first sequence the fighter
// narrows, stretches and fades out; later it widens and fades back in.
#pragma once

#include <algorithm>
#include <cstdint>

// One update of the fade-out; C is a game's fighter class.
template <class C>
void VanishStep(C& c) {
    if (c.sequenceIndex != 0) return;
    if (c.EnteredFrame(4)) {
        c.centreX = 0.0f;
        c.centreY = 100.0f;
        c.scaleX = c.scaleY = 1.0f;
        c.color = 0xFFFFFFFFu;
        c.PlayCharacterSe(6);
    }
    if (c.frameIndex > 3) {
        if (c.scaleX > 0.0f) {
            c.scaleX -= 0.1f;
            c.scaleY += 0.2f;
        }
        if (c.Alpha() > 25) c.SetAlpha(static_cast<uint8_t>(c.Alpha() - 25));
    }
}

// One update of the fade-in, until the fighter is whole again.
template <class C>
void ReappearStep(C& c) {
    if (c.scaleX < 1.0f) {
        c.scaleX += 0.1f;
        c.scaleY -= 0.2f;
        c.SetAlpha(static_cast<uint8_t>(std::min(c.Alpha() + 25, 255)));
    } else {
        c.scaleX = c.scaleY = 1.0f;
        c.SetAlpha(255);
    }
}
