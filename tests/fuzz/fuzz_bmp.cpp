// BMP images and palettes; a BMP that loads must convert to a .cv2 (or a
// .pal) that gives the same texels (or entries).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Resource.h"
#include "tests/fuzz/ImageFuzz.h"
#include "tools/Formats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (uint8_t format : {8, 16, 24, 32}) {
        PaletteData palette;
        bool ok = ParseBitmapPalette(data, size, palette, format);
        if (ok && (format == 8 || !palette.table)) __builtin_trap();
        if (!ok) continue;
        std::string name = "data/palette000.bmp";
        std::vector<uint8_t> bytes(data, data + size);
        std::string error;
        if (format == 16 && tools::ConvertForPacking(&name, &bytes, &error) &&
            name.ends_with(".pal")) {
            PaletteData converted;
            if (!ParsePaletteFile(bytes.data(), bytes.size(), converted) ||
                std::memcmp(converted.table.get(), palette.table.get(), 512) != 0)
                __builtin_trap();
        }
    }

    ImageData image;
    if (!ParseBitmapImage(data, size, image)) return 0;
    std::vector<uint8_t> direct = fuzz::CopyToTexture(image, true);

    std::string name = "data/picture.bmp";
    std::vector<uint8_t> bytes(data, data + size);
    std::string error;
    if (!tools::ConvertForPacking(&name, &bytes, &error)) __builtin_trap();
    ImageData converted;
    if (!ParseConvertedImage(bytes.data(), bytes.size(), converted)) __builtin_trap();
    if (fuzz::CopyToTexture(converted, true) != direct) __builtin_trap();
    return 0;
}
