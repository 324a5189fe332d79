// Palette files.
#include <cstddef>
#include <cstdint>

#include "engine/Resource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PaletteData palette;
    if (!ParsePaletteFile(data, size, palette)) return 0;
    volatile uint32_t sum = 0;
    for (int i = 0; i < 256; ++i) sum = sum + palette.Entry16(i) + palette.Entry32(i);
    if (palette.table && PaletteData::TableBytes(palette.format) == 0) __builtin_trap();
    return 0;
}
