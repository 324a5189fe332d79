// Steps both games' Lisket hold to the letter, over each game's fighter
// layout.
#pragma once

#include <cstdint>

namespace lisket_steps {

// Fully opaque at once: the fade factor and the fade back to full, the
// sprite's alpha with them (every hit reaction but the last knock-down
// starts with it). C provides SetAlpha.
template <class C>
void ResetFade(C& c, float& fadeFactor, int16_t& fadeAlpha) {
    fadeFactor = 1.0f;
    fadeAlpha = 255;
    c.SetAlpha(255);
}

}  // namespace lisket_steps
