// Game resources in their authoring forms (text, CSV, BMP, RIFF WAVE) and
// converted forms (.cv0/.cv1 scrambled text, .cv2 texture-ready images,
// .cv3 bare-header sounds, .pal palettes), and the copy of a decoded image
// into a locked texture level.
//
// .cv2 layout (little-endian, packed): u8 format (8, 16, 24, 32), i32 width,
// i32 height, i32 pitch in pixels, u32 run-length size (0 = raw), then either
// the run-length stream of that size or raw rows top to bottom (pitch pixels
// per row; 1 byte per pixel for 8, 2 for 16, 4 for 24 and 32). A run-length
// stream is (count, value) pairs, both one stored pixel wide, filling width x
// height pixels across row ends.
// .cv3 layout: the 18-byte wave format, u32 data size, PCM data.
// .pal layout: u8 format (16, 24, 32), then 256 entries of 2 or 4 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/CriticalSection.h"
#include "engine/FileAccess.h"

// Largest width and height an image may have. Far beyond any texture the
// game makes, and small enough that texel counts stay well inside 32 bits.
constexpr int32_t kMaxImageSide = 16384;

// Bytes of one stored pixel of an image format, 0 for an unknown format.
size_t StoredPixelBytes(uint8_t format);

// A decoded image. Stored pixels: format 8 palette indices (1 byte), format
// 16 A1R5G5B5 (2 bytes), formats 24 and 32 A8R8G8B8 (4 bytes).
struct ImageData {
    uint8_t format = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0;                  // stored pixels per row
    uint32_t rleSize = 0;               // bytes of run-length stream; 0 = raw pixels
    const uint16_t* palette = nullptr;  // 256 A1R5G5B5 entries for format 8; not owned
    std::unique_ptr<uint8_t[]> pixels;
    size_t pixelBytes = 0;  // bytes held by pixels

    ImageData() = default;
    ImageData(ImageData&&) = default;
    ImageData& operator=(ImageData&&) = default;
};

// 256 entries: format 16 gives A1R5G5B5 entries (512 bytes), 24 and 32 give
// A8R8G8B8 entries (1,024 bytes). The table holds the entries' bytes as
// 16-bit halves in memory order, so a format-16 table is directly the
// palette an 8-bit image points at.
struct PaletteData {
    uint8_t format = 0;
    std::unique_ptr<uint16_t[]> table;

    // 512 or 1,024 for the known formats, 0 for any other.
    static uint32_t TableBytes(uint8_t format);
    uint16_t Entry16(int index) const;  // 0 without a 16-bit table
    uint32_t Entry32(int index) const;  // 0 without a 32-bit table
};

#pragma pack(push, 1)
// The 18-byte wave format record of a sound.
struct WaveFormatEx {
    uint16_t formatTag;  // 1 = PCM
    uint16_t channels;
    uint32_t samplesPerSec;
    uint32_t avgBytesPerSec;
    uint16_t blockAlign;
    uint16_t bitsPerSample;
    uint16_t extraSize;
};
#pragma pack(pop)
static_assert(sizeof(WaveFormatEx) == 18);

struct WaveData {
    WaveFormatEx format{};
    std::unique_ptr<uint8_t[]> data;
    uint32_t size = 0;
};

// The palette through which 8-bit images become texels. Hold
// g_currentPaletteLock from loading a palette into it until the last 8-bit
// image using it has been copied, and around every other read of it.
extern PaletteData g_currentPalette;
extern CCriticalSection g_currentPaletteLock;

// The converted name: path with its last four bytes replaced by extension
// (four bytes, e.g. ".cv2"). False for a path under 4 bytes or of 260 or more.
bool RewriteResourceName(const char* path, const char* extension, std::string* out);

// Loaders by authoring path; they read the converted form when
// g_useConvertedResources is set. On failure the record keeps its previous
// contents.
bool LoadTextResource(FileImage& file, const char* path);
bool LoadCsvResource(FileImage& file, const char* path);
bool LoadImageResource(ImageData& image, const char* path);
// Whether the picture's file (in the form LoadImageResource reads) is there,
// without reading it: a picture that could not be made without a device is
// not therefore missing.
bool ImageResourceExists(const char* path);
// Whether the table's file (in the form LoadCsvResource reads) is there.
bool CsvResourceExists(const char* path);
bool LoadWaveResource(WaveData& wave, const char* path);
// The converted form takes its format from the file; the authoring form is
// converted to the requested format.
bool LoadPaletteResource(const char* path, PaletteData& palette, uint8_t format);

// The whole file plus a zero byte. An empty file succeeds with size 0 and
// leaves the buffer as it was.
bool ReadWholeFile(FileImage& file, const char* path);
bool ReadConvertedText(FileImage& file, const char* path);
bool ReadConvertedImage(ImageData& image, const char* path);
// BMP with 8, 24 or 32 bits per pixel, uncompressed, bottom-up, stored in
// the requested format: 0 the file's own; 16 A1R5G5B5 (black transparent);
// 24 or 32 A8R8G8B8 (32 asked of a file without alpha gives 24); an 8-bit
// file's colours through its table, entry 0 transparent; 8 only from 8.
bool LoadBitmapImage(ImageData& image, const char* path, uint8_t requestedFormat = 0);
// The colour table of an 8-bit BMP as a palette of the given format (16, 24
// or 32); entry 0 is made transparent.
bool ReadBitmapPalette(const char* path, PaletteData& palette, uint8_t format);
// An unknown format byte succeeds and leaves the record without a table.
bool ReadPaletteFile(const char* path, PaletteData& palette);
// PCM RIFF WAVE whose "data" chunk follows the "fmt " chunk at once.
bool ReadWaveFile(WaveData& wave, const char* path);
// A data size of 0 succeeds as a silent sound without data.
bool ReadConvertedWave(WaveData& wave, const char* path);

// The same readers over bytes in memory; error, when given, receives a
// one-line reason on failure.
bool ParseConvertedImage(const uint8_t* bytes, size_t size, ImageData& image,
                         std::string* error = nullptr);
bool ParseBitmapImage(const uint8_t* bytes, size_t size, ImageData& image,
                      std::string* error = nullptr, uint8_t requestedFormat = 0);
bool ParseBitmapPalette(const uint8_t* bytes, size_t size, PaletteData& palette, uint8_t format,
                        std::string* error = nullptr);
bool ParsePaletteFile(const uint8_t* bytes, size_t size, PaletteData& palette,
                      std::string* error = nullptr);
bool ParseWaveFile(const uint8_t* bytes, size_t size, WaveData& wave, std::string* error = nullptr);
bool ParseConvertedWave(const uint8_t* bytes, size_t size, WaveData& wave,
                        std::string* error = nullptr);

// Writes the image into a locked texture level of its width and height:
// 16-bit A1R5G5B5 texels for formats 8 and 16, 32-bit A8R8G8B8 for 24 and 32.
// destinationPitch is in bytes (rounded down to whole texels). An 8-bit
// image without a palette gives texel 0; a run-length stream that ends early
// leaves the remaining texels 0. Writes nothing and returns false when format
// differs from the image's or is unknown, the image is inconsistent, or a
// row does not fit the pitch.
bool CopyImageToTexture(void* destination, int32_t destinationPitch, uint8_t format,
                        const ImageData& image);
