#include "earlier/battle/SpriteDraw.h"

#include "common/battle/AnimationObject.h"

namespace dorna {

namespace {

// The greyscale weights of the dot-product passes.
constexpr float kGreyR = 0.299f;
constexpr float kGreyG = 0.587f;
constexpr float kGreyB = 0.114f;

}  // namespace

uint32_t ColourWord(const AnimationObjectBase& o) {
    return static_cast<uint32_t>(o.tintAlpha) << 24 | static_cast<uint32_t>(o.tintRed) << 16 |
           static_cast<uint32_t>(o.tintGreen) << 8 | o.tintBlue;
}

void SetColourWord(AnimationObjectBase& o, uint32_t argb) {
    o.tintAlpha = static_cast<uint8_t>(argb >> 24);
    o.tintRed = static_cast<uint8_t>(argb >> 16);
    o.tintGreen = static_cast<uint8_t>(argb >> 8);
    o.tintBlue = static_cast<uint8_t>(argb);
}

void DrawInColourMode(AnimationObjectBase& o) {
    const float a = o.tintAlpha / 255.0f;
    const float r = o.tintRed / 255.0f;
    const float g = o.tintGreen / 255.0f;
    const float b = o.tintBlue / 255.0f;
    switch (o.colorMode) {
        case kColourModePlain: o.sprite.Draw(); break;
        case kColourModeGrey: o.sprite.DrawDP(kGreyR, kGreyG, kGreyB); break;
        case kColourModeFlash: o.sprite.DrawFlash(a, r, g, b); break;
        case kColourModeMask: o.sprite.DrawMask(r, g, b); break;
        case kColourModeGreyFlash: o.sprite.DrawDPFlash(kGreyR, kGreyG, kGreyB, a, r, g, b); break;
        default: break;  // hidden, or a mode that draws nothing
    }
}

}  // namespace dorna
