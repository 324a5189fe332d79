// Converted images: header checks, raw and run-length copies into a texture.
#include <cstddef>
#include <cstdint>

#include "engine/Resource.h"
#include "tests/fuzz/ImageFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ImageData image;
    if (ParseConvertedImage(data, size, image)) fuzz::CopyToTexture(image, size % 2 == 0);
    return 0;
}
