// The full-screen fade that scenes, menus and scripts of both games use: a
// colour covering the screen by a value from 0 (clear) to 1 (covered),
// moved by one step per update. Game-loop thread only.
#pragma once

#include <cstdint>

// frames > 0: covers over that many updates from the current value; else at once.
void StartScreenFadeOut(uint32_t argb, int32_t frames);
// frames > 0: uncovers over that many updates; else at once.
void StartScreenFadeIn(uint32_t argb, int32_t frames);
bool IsScreenFadingOut();
float GetScreenFadeValue();
// One update of the fade (part of the per-turn input step).
void StepScreenFade();
// The fade rectangle over the screen, when any; false when the device was busy.
bool DrawScreenFade();
