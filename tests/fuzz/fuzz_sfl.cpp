// Loop-point side files: any bytes scan without reading outside them, and a
// loop that comes out has its end after its start.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/Bgm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Copied so that a read past the end lands outside the allocation.
    uint8_t* bytes = new uint8_t[size ? size : 1];
    if (size) std::memcpy(bytes, data, size);
    LoopPoints points = LoopPointFile::Parse(bytes, size);
    delete[] bytes;

    for (uint32_t rate : {1u, 22050u, 44100u}) {
        double start = -1.0, end = -1.0;
        bool loop = LoopPointFile::ToSeconds(points, rate, &start, &end);
        if (loop && !(start > 0.0 && end > start)) __builtin_trap();
        if (!loop && (start != 0.0 || end != 0.0)) __builtin_trap();
    }
    return 0;
}
