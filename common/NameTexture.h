// Drawing a rendered name (a profile's or a session player's) on a plate.
#pragma once

#include <cstdint>

#include "engine/HandleManager.h"

// The whole texture with its top-left corner at (x, y), tinted by colour;
// nothing for no texture.
void DrawNameTexture(ManagedHandle texture, float x, float y, uint32_t colour);
