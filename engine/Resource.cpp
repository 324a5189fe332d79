#include "engine/Resource.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <vector>

#include "engine/BitmapRules.h"
#include "engine/ByteOrder.h"
#include "engine/ScrambleKeys.h"

// Stored pixels and texels are little-endian values copied as they are.
static_assert(std::endian::native == std::endian::little);

PaletteData g_currentPalette;
CCriticalSection g_currentPaletteLock;

namespace {

constexpr size_t kConvertedImageHeader = 17;
constexpr size_t kBitmapHeaders = 14 + 40;
constexpr uint32_t kMaxPathBuffer = 260;

uint16_t U16(const uint8_t* p) { return LoadU16LE(p); }
uint32_t U32(const uint8_t* p) { return LoadU32LE(p); }

int32_t I32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }

bool Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

// Archive readers return false at the entry's end and plain readers may
// move fewer bytes than asked, so read until done or nothing moves.
bool ReadExactly(CFileReader* reader, void* buffer, uint32_t n) {
    uint8_t* out = static_cast<uint8_t*>(buffer);
    uint32_t got = 0;
    while (got < n) {
        if (!reader->Read(out + got, n - got)) break;
        uint32_t moved = reader->GetBytesRead();
        if (moved == 0) break;
        got += moved;
    }
    return got == n;
}

bool ReadAllBytes(const char* path, std::vector<uint8_t>& bytes) {
    ResourceFile file;
    if (!file.Open(path)) return false;
    uint32_t size = file->GetSize();
    bytes.resize(size);
    return size == 0 || ReadExactly(file.Get(), bytes.data(), size);
}

bool ValidPcmFormat(const WaveFormatEx& f, std::string* error) {
    if (f.formatTag != 1) return Fail(error, "sound is not PCM");
    if (f.channels == 0 || f.samplesPerSec == 0 || f.blockAlign == 0 || f.bitsPerSample == 0)
        return Fail(error,
                    "sound format has a zero channel count, rate, block size or sample size");
    return true;
}

void StoreTexel(uint8_t* at, uint32_t value, size_t texelBytes) {
    if (texelBytes == 2) {
        uint16_t v = static_cast<uint16_t>(value);
        std::memcpy(at, &v, 2);
    } else {
        std::memcpy(at, &value, 4);
    }
}

uint32_t LoadStored(const uint8_t* at, size_t storedBytes) {
    switch (storedBytes) {
        case 1: return at[0];
        case 2: return U16(at);
        default: return U32(at);
    }
}

}  // namespace

size_t StoredPixelBytes(uint8_t format) {
    switch (format) {
        case 8: return 1;
        case 16: return 2;
        case 24:
        case 32: return 4;
        default: return 0;
    }
}

uint32_t PaletteData::TableBytes(uint8_t format) {
    switch (format) {
        case 16: return 512;
        case 24:
        case 32: return 1024;
        default: return 0;
    }
}

uint16_t PaletteData::Entry16(int index) const {
    if (!table || format != 16 || index < 0 || index > 255) return 0;
    return table[index];
}

uint32_t PaletteData::Entry32(int index) const {
    if (!table || (format != 24 && format != 32) || index < 0 || index > 255) return 0;
    return static_cast<uint32_t>(table[2 * index]) | static_cast<uint32_t>(table[2 * index + 1])
                                                         << 16;
}

bool RewriteResourceName(const char* path, const char* extension, std::string* out) {
    if (!path || !extension || std::strlen(extension) != 4) return false;
    size_t n = std::strlen(path);
    // The name must fit the fixed path buffer with its terminator and have
    // four characters to overwrite.
    if (n < 4 || n >= kMaxPathBuffer) return false;
    out->assign(path, n - 4);
    out->append(extension);
    return true;
}

bool LoadTextResource(FileImage& file, const char* path) {
    if (!g_useConvertedResources) return ReadWholeFile(file, path);
    std::string name;
    return RewriteResourceName(path, ".cv0", &name) && ReadConvertedText(file, name.c_str());
}

bool LoadCsvResource(FileImage& file, const char* path) {
    if (!g_useConvertedResources) return ReadWholeFile(file, path);
    std::string name;
    return RewriteResourceName(path, ".cv1", &name) && ReadConvertedText(file, name.c_str());
}

bool LoadImageResource(ImageData& image, const char* path) {
    if (!g_useConvertedResources) return LoadBitmapImage(image, path);
    std::string name;
    return RewriteResourceName(path, ".cv2", &name) && ReadConvertedImage(image, name.c_str());
}

namespace {

// Whether the file a loader reads for path is there; `extension` names the
// converted form.
bool ResourceExists(const char* path, const char* extension) {
    std::string name = path ? path : "";
    if (g_useConvertedResources && !RewriteResourceName(path, extension, &name)) return false;
    ResourceFile file;
    return file.Open(name.c_str());
}

}  // namespace

bool ImageResourceExists(const char* path) { return ResourceExists(path, ".cv2"); }

bool CsvResourceExists(const char* path) { return ResourceExists(path, ".cv1"); }

bool LoadWaveResource(WaveData& wave, const char* path) {
    if (!g_useConvertedResources) return ReadWaveFile(wave, path);
    std::string name;
    return RewriteResourceName(path, ".cv3", &name) && ReadConvertedWave(wave, name.c_str());
}

bool LoadPaletteResource(const char* path, PaletteData& palette, uint8_t format) {
    if (!g_useConvertedResources) return ReadBitmapPalette(path, palette, format);
    std::string name;
    return RewriteResourceName(path, ".pal", &name) && ReadPaletteFile(name.c_str(), palette);
}

bool ReadWholeFile(FileImage& file, const char* path) {
    ResourceFile in;
    if (!in.Open(path)) return false;
    uint32_t size = in->GetSize();
    if (size == 0) {
        file.size = 0;
        return true;
    }
    auto data = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(size) + 1);
    if (!ReadExactly(in.Get(), data.get(), size)) return false;
    data[size] = '\0';
    file.data = std::move(data);
    file.size = size;
    return true;
}

bool ReadConvertedText(FileImage& file, const char* path) {
    FileImage read;
    if (!ReadWholeFile(read, path)) return false;
    if (read.size == 0) {
        file.size = 0;  // as for a plain empty file, the old buffer stays
        return true;
    }
    scramble::ScrambleText(reinterpret_cast<uint8_t*>(read.data.get()), read.size);
    file = std::move(read);
    return true;
}

bool ParseConvertedImage(const uint8_t* bytes, size_t size, ImageData& image, std::string* error) {
    if (size < kConvertedImageHeader) return Fail(error, "image header truncated");
    uint8_t format = bytes[0];
    int32_t width = I32(bytes + 1);
    int32_t height = I32(bytes + 5);
    int32_t pitch = I32(bytes + 9);
    uint32_t rleSize = U32(bytes + 13);
    size_t pixelBytes = StoredPixelBytes(format);
    if (pixelBytes == 0) return Fail(error, "image format is not 8, 16, 24 or 32");
    if (width <= 0 || height <= 0) return Fail(error, "image width or height is not positive");
    if (width > kMaxImageSide || height > kMaxImageSide) return Fail(error, "image is too large");
    if (pitch < width) return Fail(error, "image pitch is below its width");
    uint64_t need = rleSize != 0
                        ? rleSize
                        : static_cast<uint64_t>(pitch) * static_cast<uint64_t>(height) * pixelBytes;
    if (need > size - kConvertedImageHeader) return Fail(error, "image pixel data truncated");

    auto pixels = std::make_unique_for_overwrite<uint8_t[]>(need);
    std::memcpy(pixels.get(), bytes + kConvertedImageHeader, need);
    image.format = format;
    image.width = width;
    image.height = height;
    image.pitch = pitch;
    image.rleSize = rleSize;
    image.pixels = std::move(pixels);
    image.pixelBytes = need;
    return true;
}

bool ReadConvertedImage(ImageData& image, const char* path) {
    std::vector<uint8_t> bytes;
    return ReadAllBytes(path, bytes) && ParseConvertedImage(bytes.data(), bytes.size(), image);
}

namespace {

std::atomic<BitmapRules> g_bitmapRules{BitmapRules::kLater};

}  // namespace

void SetBitmapRules(BitmapRules rules) { g_bitmapRules.store(rules); }
BitmapRules GetBitmapRules() { return g_bitmapRules.load(); }

bool ParseBitmapImage(const uint8_t* bytes, size_t size, ImageData& image, std::string* error,
                      uint8_t requestedFormat) {
    if (size < 2 || bytes[0] != 'B' || bytes[1] != 'M') return Fail(error, "not a BMP file");
    if (size < kBitmapHeaders) return Fail(error, "BMP headers truncated");
    uint32_t dataOffset = U32(bytes + 10);
    uint32_t infoSize = U32(bytes + 14);
    int32_t width = I32(bytes + 18);
    int32_t height = I32(bytes + 22);
    uint16_t bitCount = U16(bytes + 28);
    uint32_t compression = U32(bytes + 30);
    if (infoSize < 40) return Fail(error, "BMP info header is not a 40-byte or larger header");
    if (bitCount != 8 && bitCount != 24 && bitCount != 32)
        return Fail(error, "BMP is not 8, 24 or 32 bits per pixel");
    if (compression != 0) return Fail(error, "BMP is compressed");
    if (width <= 0) return Fail(error, "BMP width is not positive");
    if (height <= 0) return Fail(error, "BMP height is not positive (top-down BMPs are not read)");
    if (width > kMaxImageSide || height > kMaxImageSide) return Fail(error, "BMP is too large");
    uint64_t stride = (static_cast<uint64_t>(width) * bitCount + 31) / 32 * 4;
    if (dataOffset > size || stride * static_cast<uint64_t>(height) > size - dataOffset)
        return Fail(error, "BMP pixel rows run past the end of the file");

    // The stored format: the one asked for, or the file's; 32 bits asked of a
    // file without alpha gives 24.
    uint8_t format = requestedFormat == 0 ? static_cast<uint8_t>(bitCount) : requestedFormat;
    if (format == 32 && bitCount <= 24) format = 24;
    if (StoredPixelBytes(format) == 0)
        return Fail(error, "requested image format is not 8, 16, 24 or 32");
    if (format == 8 && bitCount != 8)
        return Fail(error, "8-bit image asked of a BMP with more bits");
    PaletteData palette;
    if (bitCount == 8 && format != 8 &&
        !ParseBitmapPalette(bytes, size, palette, format == 16 ? 16 : 32, error))
        return false;

    size_t pixelBytes = StoredPixelBytes(format);
    int32_t pitch = (width + 3) & ~3;
    size_t total = static_cast<size_t>(pitch) * static_cast<size_t>(height) * pixelBytes;
    auto pixels = std::make_unique<uint8_t[]>(total);  // zeroed: the pitch padding stays 0
    const bool greenKey = GetBitmapRules() == BitmapRules::kEarlier;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* src = bytes + dataOffset + stride * static_cast<uint64_t>(height - 1 - y);
        uint8_t* dst =
            pixels.get() + static_cast<size_t>(y) * static_cast<size_t>(pitch) * pixelBytes;
        if (format == 8) {
            std::memcpy(dst, src, static_cast<size_t>(width));
            continue;
        }
        if (format == 32 && bitCount == 32) {
            std::memcpy(dst, src, static_cast<size_t>(width) * 4);
            continue;
        }
        for (int32_t x = 0; x < width; ++x) {
            if (bitCount == 8) {
                if (format == 16) {
                    const uint16_t c = palette.Entry16(src[x]);
                    std::memcpy(dst + 2 * x, &c, 2);
                } else {
                    const uint32_t c = palette.Entry32(src[x]);
                    std::memcpy(dst + 4 * x, &c, 4);
                }
                continue;
            }
            const uint8_t* bgr = src + static_cast<size_t>(bitCount / 8) * x;
            if (format == 16) {
                // Black is the transparent colour of a 16-bit picture.
                uint16_t c =
                    static_cast<uint16_t>((bgr[2] >> 3) << 10 | (bgr[1] >> 3) << 5 | (bgr[0] >> 3));
                if (bgr[0] | bgr[1] | bgr[2]) c |= 0x8000u;
                std::memcpy(dst + 2 * x, &c, 2);
                continue;
            }
            uint32_t argb = 0xFF000000u | static_cast<uint32_t>(bgr[2]) << 16 |
                            static_cast<uint32_t>(bgr[1]) << 8 | bgr[0];
            if (greenKey && argb == 0xFF00FF00u) argb = 0;
            std::memcpy(dst + 4 * x, &argb, 4);
        }
    }
    image.format = format;
    image.width = width;
    image.height = height;
    image.pitch = pitch;
    image.rleSize = 0;
    image.pixels = std::move(pixels);
    image.pixelBytes = total;
    return true;
}

bool LoadBitmapImage(ImageData& image, const char* path, uint8_t requestedFormat) {
    std::vector<uint8_t> bytes;
    return ReadAllBytes(path, bytes) &&
           ParseBitmapImage(bytes.data(), bytes.size(), image, nullptr, requestedFormat);
}

bool ParseBitmapPalette(const uint8_t* bytes, size_t size, PaletteData& palette, uint8_t format,
                        std::string* error) {
    if (PaletteData::TableBytes(format) == 0)
        return Fail(error, "palette format is not 16, 24 or 32");
    if (size < 2 || bytes[0] != 'B' || bytes[1] != 'M') return Fail(error, "not a BMP file");
    if (size < kBitmapHeaders) return Fail(error, "BMP headers truncated");
    uint32_t infoSize = U32(bytes + 14);
    if (infoSize < 40) return Fail(error, "BMP info header is not a 40-byte or larger header");
    if (U16(bytes + 28) != 8) return Fail(error, "palette BMP is not 8 bits per pixel");
    // The colour table follows the info header. A table declared shorter
    // than 256 entries leaves the rest black.
    uint32_t used = U32(bytes + 46);
    uint32_t entries = used == 0 || used > 256 ? 256 : used;
    uint64_t tableOffset = 14 + static_cast<uint64_t>(infoSize);
    if (tableOffset > size || static_cast<uint64_t>(entries) * 4 > size - tableOffset)
        return Fail(error, "BMP colour table runs past the end of the file");

    const uint8_t* colours = bytes + tableOffset;
    auto table = std::make_unique<uint16_t[]>(PaletteData::TableBytes(format) / 2);
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t b = 0, g = 0, r = 0;
        if (i < entries) {
            b = colours[4 * i];
            g = colours[4 * i + 1];
            r = colours[4 * i + 2];
        }
        if (format == 16) {
            table[i] = static_cast<uint16_t>(0x8000u | (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
        } else {
            uint32_t argb = 0xFF000000u | r << 16 | g << 8 | b;
            table[2 * i] = static_cast<uint16_t>(argb);
            table[2 * i + 1] = static_cast<uint16_t>(argb >> 16);
        }
    }
    // Index 0 is the transparent colour of every 8-bit image.
    if (format == 16)
        table[0] &= 0x7FFF;
    else
        table[1] &= 0x00FF;
    // Format and table change together, only on success: a format stored
    // ahead of a failed read would pair with the old, differently sized table.
    palette.format = format;
    palette.table = std::move(table);
    return true;
}

bool ReadBitmapPalette(const char* path, PaletteData& palette, uint8_t format) {
    if (PaletteData::TableBytes(format) == 0) return false;
    std::vector<uint8_t> bytes;
    return ReadAllBytes(path, bytes) &&
           ParseBitmapPalette(bytes.data(), bytes.size(), palette, format);
}

bool ParsePaletteFile(const uint8_t* bytes, size_t size, PaletteData& palette, std::string* error) {
    if (size < 1) return Fail(error, "palette file is empty");
    uint8_t format = bytes[0];
    uint32_t tableBytes = PaletteData::TableBytes(format);
    if (tableBytes == 0) {
        // An unknown format loads as a palette without a table.
        palette.format = format;
        palette.table.reset();
        return true;
    }
    if (size - 1 < tableBytes) return Fail(error, "palette table truncated");
    auto table = std::make_unique<uint16_t[]>(tableBytes / 2);
    for (uint32_t i = 0; i < tableBytes / 2; ++i) table[i] = U16(bytes + 1 + 2 * i);
    palette.format = format;
    palette.table = std::move(table);
    return true;
}

bool ReadPaletteFile(const char* path, PaletteData& palette) {
    std::vector<uint8_t> bytes;
    return ReadAllBytes(path, bytes) && ParsePaletteFile(bytes.data(), bytes.size(), palette);
}

bool ParseWaveFile(const uint8_t* bytes, size_t size, WaveData& wave, std::string* error) {
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return Fail(error, "not a RIFF WAVE file");
    size_t pos = 12;
    if (size - pos < 8 || std::memcmp(bytes + pos, "fmt ", 4) != 0)
        return Fail(error, "WAVE file has no \"fmt \" chunk first");
    uint32_t formatLength = U32(bytes + pos + 4);
    pos += 8;
    if (formatLength > size - pos) return Fail(error, "WAVE format chunk truncated");
    // Only the fields of the 18-byte record are kept; a shorter chunk leaves
    // the rest zero, a longer one is skipped past.
    WaveFormatEx format{};
    std::memcpy(&format, bytes + pos, std::min<size_t>(formatLength, sizeof format));
    pos += formatLength;
    if (size - pos < 8 || std::memcmp(bytes + pos, "data", 4) != 0)
        return Fail(error, "WAVE \"data\" chunk does not follow the format chunk");
    uint32_t dataSize = U32(bytes + pos + 4);
    pos += 8;
    if (dataSize > size - pos) dataSize = static_cast<uint32_t>(size - pos);
    if (dataSize == 0) return Fail(error, "WAVE file holds no sound data");
    if (!ValidPcmFormat(format, error)) return false;

    auto data = std::make_unique_for_overwrite<uint8_t[]>(dataSize);
    std::memcpy(data.get(), bytes + pos, dataSize);
    wave.format = format;
    wave.data = std::move(data);
    wave.size = dataSize;
    return true;
}

bool ReadWaveFile(WaveData& wave, const char* path) {
    std::vector<uint8_t> bytes;
    return ReadAllBytes(path, bytes) && ParseWaveFile(bytes.data(), bytes.size(), wave);
}

bool ParseConvertedWave(const uint8_t* bytes, size_t size, WaveData& wave, std::string* error) {
    constexpr size_t kHeader = sizeof(WaveFormatEx) + 4;
    if (size < kHeader) return Fail(error, "sound header truncated");
    WaveFormatEx format;
    std::memcpy(&format, bytes, sizeof format);
    if (!ValidPcmFormat(format, error)) return false;
    uint32_t dataSize = U32(bytes + sizeof format);
    if (dataSize > size - kHeader) dataSize = static_cast<uint32_t>(size - kHeader);
    std::unique_ptr<uint8_t[]> data;
    if (dataSize != 0) {
        data = std::make_unique_for_overwrite<uint8_t[]>(dataSize);
        std::memcpy(data.get(), bytes + kHeader, dataSize);
    }
    wave.format = format;
    wave.data = std::move(data);
    wave.size = dataSize;
    return true;
}

bool ReadConvertedWave(WaveData& wave, const char* path) {
    std::vector<uint8_t> bytes;
    return ReadAllBytes(path, bytes) && ParseConvertedWave(bytes.data(), bytes.size(), wave);
}

bool CopyImageToTexture(void* destination, int32_t destinationPitch, uint8_t format,
                        const ImageData& image) {
    size_t stored = StoredPixelBytes(format);
    if (!destination || stored == 0 || format != image.format || !image.pixels) return false;
    size_t texel = format == 8 || format == 16 ? 2 : 4;
    if (image.width <= 0 || image.height <= 0 || image.pitch < image.width) return false;
    if (destinationPitch < 0) return false;
    size_t pitch = static_cast<size_t>(destinationPitch) / texel * texel;
    size_t width = static_cast<size_t>(image.width);
    size_t height = static_cast<size_t>(image.height);
    if (pitch < width * texel) return false;

    uint8_t* out = static_cast<uint8_t*>(destination);
    const uint8_t* src = image.pixels.get();
    const uint16_t* palette = image.palette;
    auto texelOf = [&](uint32_t value) -> uint32_t {
        if (format != 8) return value;
        return palette ? palette[value & 0xFF] : 0;
    };

    if (image.rleSize == 0) {
        size_t srcPitch = static_cast<size_t>(image.pitch) * stored;
        if (static_cast<uint64_t>(srcPitch) * height > image.pixelBytes) return false;
        for (size_t y = 0; y < height; ++y, src += srcPitch, out += pitch) {
            if (format == 8) {
                for (size_t x = 0; x < width; ++x) StoreTexel(out + 2 * x, texelOf(src[x]), 2);
            } else {
                std::memcpy(out, src, width * texel);
            }
        }
        return true;
    }

    // Runs fill width x height texels across row ends. A stream that ends
    // early leaves the rest 0; runs past the last texel are cut there.
    size_t streamBytes = std::min<size_t>(image.rleSize, image.pixelBytes);
    size_t pairBytes = 2 * stored;
    uint64_t total = static_cast<uint64_t>(width) * height;
    uint64_t done = 0;
    size_t pos = 0;
    size_t x = 0;
    uint8_t* row = out;
    auto put = [&](uint32_t value, uint64_t count) {
        while (count > 0) {
            size_t span = static_cast<size_t>(std::min<uint64_t>(count, width - x));
            for (size_t i = 0; i < span; ++i) StoreTexel(row + (x + i) * texel, value, texel);
            x += span;
            count -= span;
            done += span;
            if (x == width) {
                x = 0;
                row += pitch;
            }
        }
    };
    while (done < total && streamBytes - pos >= pairBytes) {
        uint32_t count = LoadStored(src + pos, stored);
        uint32_t value = LoadStored(src + pos + stored, stored);
        pos += pairBytes;
        put(texelOf(value), std::min<uint64_t>(count, total - done));
    }
    put(0, total - done);
    return true;
}
