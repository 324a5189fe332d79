// RIFF WAVE sounds; a sound that loads must convert to a .cv3 that loads the same.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Resource.h"
#include "tools/Formats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WaveData wave;
    if (!ParseWaveFile(data, size, wave)) return 0;
    if (wave.size == 0 || wave.size > size || wave.format.blockAlign == 0) __builtin_trap();

    std::string name = "data/se/000.wav";
    std::vector<uint8_t> bytes(data, data + size);
    std::string error;
    if (!tools::ConvertForPacking(&name, &bytes, &error)) __builtin_trap();
    WaveData converted;
    if (!ParseConvertedWave(bytes.data(), bytes.size(), converted) || converted.size != wave.size ||
        std::memcmp(&converted.format, &wave.format, sizeof(WaveFormatEx)) != 0 ||
        std::memcmp(converted.data.get(), wave.data.get(), wave.size) != 0)
        __builtin_trap();
    return 0;
}
