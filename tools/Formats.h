// Writers of every resource format the games read, and the conversion of
// authoring files into their converted forms for the packer. Writers throw
// std::invalid_argument when given data the format cannot hold.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Resource.h"

namespace tools {

// An image as the converted form stores it: top-down rows of pitch pixels,
// each a stored value (palette index, A1R5G5B5 or A8R8G8B8 by format).
struct Image {
    uint8_t format = 32;  // 8, 16, 24 or 32
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0;             // pixels per stored row, at least width
    std::vector<uint32_t> pixels;  // pitch x height values

    // pitch = width, pixels zero.
    static Image Blank(uint8_t format, int32_t width, int32_t height);
    uint32_t& At(int32_t x, int32_t y) { return pixels[static_cast<size_t>(y) * pitch + x]; }
    uint32_t At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * pitch + x]; }
};

// Pixels to draw a picture on, `count` of them, each `fill`: one buffer
// reused from picture to picture, valid until the next call (the sample
// pictures are drawn one at a time, and under the sanitizers a fresh large
// buffer is a fresh mapping, most of the tool's time there).
std::vector<uint32_t>& ScratchPixels(size_t count, uint32_t fill);

// Uncompressed bottom-up BMPs, rows padded to 4 bytes. Pixels are given top
// down, width x height. colours: up to 256 0x00RRGGBB entries (the rest
// black); argb: 0xAARRGGBB (alpha dropped at 24 bits).
std::vector<uint8_t> EncodeBitmap8(int32_t width, int32_t height,
                                   const std::vector<uint8_t>& indices,
                                   const std::vector<uint32_t>& colours);
std::vector<uint8_t> EncodeBitmap24(int32_t width, int32_t height,
                                    const std::vector<uint32_t>& argb);
std::vector<uint8_t> EncodeBitmap32(int32_t width, int32_t height,
                                    const std::vector<uint32_t>& argb);

WaveFormatEx MakePcmFormat(uint16_t channels, uint32_t samplesPerSec, uint16_t bitsPerSample);
// RIFF WAVE: a 16-byte "fmt " chunk, then "data".
std::vector<uint8_t> EncodeWave(const WaveFormatEx& format, const std::vector<uint8_t>& pcm);
// .cv3: the 18-byte format, the data size, the data.
std::vector<uint8_t> EncodeConvertedWave(const WaveFormatEx& format,
                                         const std::vector<uint8_t>& pcm);

// .cv0/.cv1: the bytes scrambled.
std::vector<uint8_t> EncodeConvertedText(const std::vector<uint8_t>& text);

// .cv2 with raw rows, with a run-length stream, or whichever is smaller.
std::vector<uint8_t> EncodeConvertedImageRaw(const Image& image);
std::vector<uint8_t> EncodeConvertedImageRle(const Image& image);
std::vector<uint8_t> EncodeConvertedImage(const Image& image);

// .pal: the format byte and 256 entries (the rest zero) stored as given.
std::vector<uint8_t> EncodePaletteFile(uint8_t format, const std::vector<uint32_t>& entries);

// CSV text, each row ended by LF. Cells holding CR or LF are quoted; a cell
// holding ',', '#', '"' or a zero byte cannot be stored, nor a row of no
// cells.
std::string EncodeCsv(const std::vector<std::vector<std::string>>& rows);

// The converted name and bytes of an authoring file: ".bmp" to ".cv2" (or,
// for an 8-bit BMP whose file name starts with "palette", to a format-16
// ".pal"), ".wav" to ".cv3", ".csv" to ".cv1", ".txt" to ".cv0"; other files
// stay as they are. Extensions match in any letter case. False with a
// reason when the file is malformed; then nothing is changed.
bool ConvertForPacking(std::string* name, std::vector<uint8_t>* bytes, std::string* error);

}  // namespace tools
