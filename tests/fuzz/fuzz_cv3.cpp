// Converted sounds.
#include <cstddef>
#include <cstdint>

#include "engine/Resource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WaveData wave;
    if (!ParseConvertedWave(data, size, wave)) return 0;
    if (wave.size > size || (wave.size != 0) != (wave.data != nullptr)) __builtin_trap();
    volatile uint8_t sum = 0;
    for (uint32_t i = 0; i < wave.size; ++i) sum = sum + wave.data[i];
    return 0;
}
