// Shared by the image fuzzers: writes a decoded image into a texture-sized
// buffer, so that a read or write outside the image shows under ASan.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Resource.h"

namespace fuzz {

// Texels of the image, or empty when it is too large to be worth copying
// here (the readers accept up to kMaxImageSide on each side).
inline std::vector<uint8_t> CopyToTexture(ImageData& image, bool withPalette) {
    static uint16_t palette[256];
    for (int i = 0; i < 256; ++i) palette[i] = static_cast<uint16_t>(0x8000 | i * 97);
    if (static_cast<uint64_t>(image.width) * static_cast<uint64_t>(image.height) > (1u << 20))
        return {};
    image.palette = withPalette ? palette : nullptr;
    size_t texel = image.format == 8 || image.format == 16 ? 2 : 4;
    size_t pitch = static_cast<size_t>(image.width) * texel;
    // Exactly the bytes of the rows, so any overrun is caught.
    std::vector<uint8_t> texture(pitch * static_cast<size_t>(image.height));
    if (!CopyImageToTexture(texture.data(), static_cast<int32_t>(pitch), image.format, image))
        __builtin_trap();
    return texture;
}

}  // namespace fuzz
