// How the earlier game's animated objects (fighters, their objects, effects)
// draw their sprite: by the object's colour mode, with its colour word
// (0xAARRGGBB, the tint bytes) feeding the sprite effect's passes.
#pragma once

#include <cstdint>

class AnimationObjectBase;

namespace dorna {

enum : uint32_t {
    kColourModePlain = 0,
    kColourModeGrey = 1,
    kColourModeHidden = 2,  // drawn as nothing, but still alive and updated
    kColourModeFlash = 3,
    kColourModeMask = 4,
    kColourModeGreyFlash = 5,
};

// The colour word of an object from its tint bytes.
uint32_t ColourWord(const AnimationObjectBase& object);
void SetColourWord(AnimationObjectBase& object, uint32_t argb);

// The DrawSprite slot of every earlier animation object: mode 0 plain, 1
// greyscale, 2 nothing, 3 flash toward the colour by its alpha, 4 the colour
// mask, 5 greyscale then flash; any other mode draws nothing.
void DrawInColourMode(AnimationObjectBase& object);

}  // namespace dorna
