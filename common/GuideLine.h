// The help line along the bottom of the screen, drawn from the guide bars of
// one screen (either game's GuideBar: a shown flag, an alpha that fades
// toward it, Draw). The bars share the line: drawn as they are, a bar
// fading out and the one fading in would put two texts over each other for
// the length of the fade.
#pragma once

#include <cstddef>
#include <initializer_list>

// Draws one bar of the line: the shown one; with none shown, the one still
// fading out the most visibly.
template <class Bar>
void DrawGuideLine(Bar* const* bars, size_t count) {
    Bar* drawn = nullptr;
    for (size_t i = 0; i < count; ++i) {
        Bar* b = bars[i];
        if (b->alpha == 0) continue;
        const bool better = !drawn || (b->shown && !drawn->shown) ||
                            (!b->shown == !drawn->shown && b->alpha > drawn->alpha);
        if (better) drawn = b;
    }
    if (drawn) drawn->Draw();
}

template <class Bar>
void DrawGuideLine(std::initializer_list<Bar*> bars) {
    DrawGuideLine(bars.begin(), bars.size());
}

template <class Bar, size_t N>
void DrawGuideLine(Bar (&bars)[N]) {
    Bar* pointers[N];
    for (size_t i = 0; i < N; ++i) pointers[i] = &bars[i];
    DrawGuideLine(pointers, N);
}
