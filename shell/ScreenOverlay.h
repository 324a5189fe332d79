// The full-screen fade that scenes and scripts use, the overlay drawn above
// every scene, and the frame-rate read-out.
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

// The fade rectangle, then the menus. False when the device was busy.
bool DrawScreenOverlay();
// The game's frame rate (and a network session's input delay) when the
// configuration asks for it.
void DrawFpsCounter();
