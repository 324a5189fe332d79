// The draw pile's shuffle both games use: 100 times a position drawn from the
// match generator moves to the front. The draws are part of a replay.
#pragma once

#include <cstdint>

#include "engine/MathUtil.h"

// Nothing for an empty pile (no draw either).
template <class Pile>
void ShuffleDrawPile(Pile& pile) {
    const auto n = static_cast<uint32_t>(pile.size());
    if (n == 0) return;
    for (int i = 0; i < 100; ++i) {
        uint32_t k = RandomInt(n);
        if (k >= n) k = n - 1;  // the topmost words give n itself
        const auto id = pile[k];
        pile.erase(pile.begin() + k);
        pile.insert(pile.begin(), id);
    }
}
