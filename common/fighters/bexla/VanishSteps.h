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

// A glow's pulse: the alpha climbs by 5 to full (work counter 0 then marks
// it lit), then sinks by 4; false once it has faded out, when the object
// ends. O has Alpha, SetAlpha and `workCounters`.
template <class O>
bool PulseAlpha(O& o) {
    const uint8_t alpha = o.Alpha();
    if (o.workCounters[0] == 0) {
        if (alpha > 250) {
            o.SetAlpha(255);
            o.workCounters[0] = 1;
        } else {
            o.SetAlpha(static_cast<uint8_t>(alpha + 5));
        }
        return true;
    }
    if (alpha < 4) return false;
    o.SetAlpha(static_cast<uint8_t>(alpha - 4));
    return true;
}
