// The full-screen fade that scenes and scripts use, the overlay drawn above
// every scene, and the frame-rate read-out.
#pragma once

#include <cstdint>

#include "common/ScreenFade.h"

// The fade rectangle, then the menus. False when the device was busy.
bool DrawScreenOverlay();
// The game's frame rate (and a network session's input delay) when the
// configuration asks for it.
void DrawFpsCounter();
