#include "tools/Formats.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/FileAccess.h"
#include "engine/ScrambleKeys.h"
#include "tools/ByteWriter.h"

namespace tools {

namespace {

void Require(bool ok, const char* what) {
    if (!ok) throw std::invalid_argument(what);
}

size_t StoredBytes(uint8_t format) {
    size_t n = StoredPixelBytes(format);
    Require(n != 0, "image format must be 8, 16, 24 or 32");
    return n;
}

uint32_t MaxStored(size_t bytes) { return bytes == 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1; }

// The BMP file: its headers, then the rows bottom-up, each padded to four
// bytes, which fillRow(row, y) writes from the top-down row y. The pixels go
// a row at a time, not a call per byte nor through a copy of the picture:
// under the sanitizers each large buffer is a fresh mapping, and the sample
// data tool's pictures took most of its time in them.
template <typename FillRow>
std::vector<uint8_t> EncodeBitmap(int32_t width, int32_t height, uint16_t bitCount,
                                  const std::vector<uint32_t>& colours, FillRow fillRow) {
    Require(width > 0 && height > 0, "BMP width and height must be positive");
    Require(static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4 < 0x7FFFFFFFu,
            "BMP too large");
    uint32_t bytesPerPixel = bitCount / 8;
    uint32_t rowBytes = static_cast<uint32_t>(width) * bytesPerPixel;
    uint32_t stride = (rowBytes + 3) & ~3u;
    uint32_t tableBytes = bitCount == 8 ? 256 * 4 : 0;
    uint32_t dataOffset = 14 + 40 + tableBytes;
    uint32_t imageBytes = stride * static_cast<uint32_t>(height);

    ByteWriter w;
    w.bytes.reserve(dataOffset + imageBytes);
    w.U8('B').U8('M').U32(dataOffset + imageBytes).U16(0).U16(0).U32(dataOffset);
    w.U32(40)
        .U32(static_cast<uint32_t>(width))
        .U32(static_cast<uint32_t>(height))
        .U16(1)
        .U16(bitCount);
    w.U32(0).U32(imageBytes).U32(2835).U32(2835).U32(bitCount == 8 ? 256 : 0).U32(0);
    if (bitCount == 8) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i < colours.size() ? colours[i] : 0;
            w.U8(c).U8(c >> 8).U8(c >> 16).U8(0);
        }
    }
    std::vector<uint8_t> row(stride);  // the padding stays zero
    for (int32_t y = height - 1; y >= 0; --y) {
        fillRow(row.data(), y);
        w.Raw(row.data(), stride);
    }
    return std::move(w.bytes);
}

bool EndsWithNoCase(const std::string& s, const char* suffix) {
    size_t n = std::strlen(suffix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char a = s[s.size() - n + i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (a != suffix[i]) return false;
    }
    return true;
}

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char a = s[i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (a != prefix[i]) return false;
    }
    return true;
}

bool IsEightBitBitmap(const std::vector<uint8_t>& b) {
    return b.size() >= 30 && b[0] == 'B' && b[1] == 'M' && (b[28] | b[29] << 8) == 8;
}

// Into `image`, whose pixel buffer is reused (see ConvertForPacking).
void ImageFromDecoded(const ImageData& d, Image& image) {
    image.format = d.format;
    image.width = d.width;
    image.height = d.height;
    image.pitch = d.pitch;
    size_t stored = StoredBytes(d.format);
    size_t count = static_cast<size_t>(d.pitch) * static_cast<size_t>(d.height);
    image.pixels.resize(count);
    for (size_t i = 0; i < count; ++i) {
        uint32_t v = 0;
        std::memcpy(&v, d.pixels.get() + i * stored, stored);
        image.pixels[i] = v;
    }
}

}  // namespace

Image Image::Blank(uint8_t format, int32_t width, int32_t height) {
    Image image;
    image.format = format;
    image.width = width;
    image.height = height;
    image.pitch = width;
    image.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    return image;
}

std::vector<uint32_t>& ScratchPixels(size_t count, uint32_t fill) {
    thread_local std::vector<uint32_t> pixels;
    pixels.assign(count, fill);
    return pixels;
}

std::vector<uint8_t> EncodeBitmap8(int32_t width, int32_t height,
                                   const std::vector<uint8_t>& indices,
                                   const std::vector<uint32_t>& colours) {
    Require(width > 0 && height > 0, "BMP width and height must be positive");
    Require(indices.size() == static_cast<size_t>(width) * static_cast<size_t>(height),
            "BMP pixel count must be width x height");
    Require(colours.size() <= 256, "an 8-bit BMP holds at most 256 colours");
    return EncodeBitmap(width, height, 8, colours, [&](uint8_t* row, int32_t y) {
        std::memcpy(row, indices.data() + static_cast<size_t>(y) * static_cast<size_t>(width),
                    static_cast<size_t>(width));
    });
}

std::vector<uint8_t> EncodeBitmap24(int32_t width, int32_t height,
                                    const std::vector<uint32_t>& argb) {
    Require(width > 0 && height > 0, "BMP width and height must be positive");
    Require(argb.size() == static_cast<size_t>(width) * static_cast<size_t>(height),
            "BMP pixel count must be width x height");
    return EncodeBitmap(width, height, 24, {}, [&](uint8_t* out, int32_t y) {
        const uint32_t* in = argb.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t c = in[x];
            *out++ = static_cast<uint8_t>(c);
            *out++ = static_cast<uint8_t>(c >> 8);
            *out++ = static_cast<uint8_t>(c >> 16);
        }
    });
}

std::vector<uint8_t> EncodeBitmap32(int32_t width, int32_t height,
                                    const std::vector<uint32_t>& argb) {
    Require(width > 0 && height > 0, "BMP width and height must be positive");
    Require(argb.size() == static_cast<size_t>(width) * static_cast<size_t>(height),
            "BMP pixel count must be width x height");
    return EncodeBitmap(width, height, 32, {}, [&](uint8_t* out, int32_t y) {
        const uint32_t* in = argb.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int32_t x = 0; x < width; ++x)
            for (int b = 0; b < 4; ++b) *out++ = static_cast<uint8_t>(in[x] >> (8 * b));
    });
}

WaveFormatEx MakePcmFormat(uint16_t channels, uint32_t samplesPerSec, uint16_t bitsPerSample) {
    WaveFormatEx f{};
    f.formatTag = 1;
    f.channels = channels;
    f.samplesPerSec = samplesPerSec;
    f.blockAlign = static_cast<uint16_t>(channels * bitsPerSample / 8);
    f.avgBytesPerSec = samplesPerSec * f.blockAlign;
    f.bitsPerSample = bitsPerSample;
    f.extraSize = 0;
    return f;
}

std::vector<uint8_t> EncodeWave(const WaveFormatEx& format, const std::vector<uint8_t>& pcm) {
    Require(pcm.size() <= 0xFFFFFFFFu - 64, "sound data too large for RIFF");
    uint32_t size = static_cast<uint32_t>(pcm.size());
    uint32_t pad = size & 1;  // chunks are padded to even length
    ByteWriter w;
    w.Tag("RIFF").U32(4 + (8 + 16) + (8 + size + pad)).Tag("WAVE");
    w.Tag("fmt ").U32(16).U16(format.formatTag).U16(format.channels).U32(format.samplesPerSec);
    w.U32(format.avgBytesPerSec).U16(format.blockAlign).U16(format.bitsPerSample);
    w.Tag("data").U32(size).Raw(pcm.data(), pcm.size());
    if (pad) w.U8(0);
    return std::move(w.bytes);
}

std::vector<uint8_t> EncodeConvertedWave(const WaveFormatEx& format,
                                         const std::vector<uint8_t>& pcm) {
    Require(pcm.size() <= 0xFFFFFFFFu, "sound data too large");
    ByteWriter w;
    w.U16(format.formatTag)
        .U16(format.channels)
        .U32(format.samplesPerSec)
        .U32(format.avgBytesPerSec);
    w.U16(format.blockAlign).U16(format.bitsPerSample).U16(format.extraSize);
    w.U32(static_cast<uint32_t>(pcm.size())).Raw(pcm.data(), pcm.size());
    return std::move(w.bytes);
}

std::vector<uint8_t> EncodeConvertedText(const std::vector<uint8_t>& text) {
    Require(text.size() <= 0xFFFFFFFFu, "text too large");
    std::vector<uint8_t> out = text;
    scramble::ScrambleText(out.data(), static_cast<uint32_t>(out.size()));
    return out;
}

namespace {

size_t CheckImage(const Image& image) {
    size_t stored = StoredBytes(image.format);
    Require(image.width > 0 && image.height > 0, "image width and height must be positive");
    Require(image.pitch >= image.width, "image pitch must be at least its width");
    Require(
        image.pixels.size() == static_cast<size_t>(image.pitch) * static_cast<size_t>(image.height),
        "image must hold pitch x height pixels");
    // Every value fits four bytes.
    if (stored < 4) {
        uint32_t max = MaxStored(stored);
        for (uint32_t v : image.pixels) Require(v <= max, "pixel value does not fit the format");
    }
    return stored;
}

constexpr size_t kImageHeaderBytes = 17;

void ImageHeader(ByteWriter& w, const Image& image, uint32_t rleSize) {
    w.U8(image.format)
        .U32(static_cast<uint32_t>(image.width))
        .U32(static_cast<uint32_t>(image.height));
    w.U32(static_cast<uint32_t>(image.pitch)).U32(rleSize);
}

}  // namespace

std::vector<uint8_t> EncodeConvertedImageRaw(const Image& image) {
    size_t stored = CheckImage(image);
    ByteWriter w;
    ImageHeader(w, image, 0);
    // In place, as the bitmaps' pixels.
    w.bytes.resize(kImageHeaderBytes + image.pixels.size() * stored);
    uint8_t* out = w.bytes.data() + kImageHeaderBytes;
    for (uint32_t v : image.pixels)
        for (size_t b = 0; b < stored; ++b) *out++ = static_cast<uint8_t>(v >> (8 * b));
    return std::move(w.bytes);
}

std::vector<uint8_t> EncodeConvertedImageRle(const Image& image) {
    size_t stored = CheckImage(image);
    uint32_t maxCount = MaxStored(stored);
    // Runs cover width x height pixels in reading order; the pitch padding
    // is not part of the stream.
    ByteWriter runs;
    bool open = false;
    uint32_t value = 0;
    uint32_t count = 0;
    for (int32_t y = 0; y < image.height; ++y) {
        for (int32_t x = 0; x < image.width; ++x) {
            uint32_t v = image.At(x, y);
            if (open && v == value && count < maxCount) {
                ++count;
                continue;
            }
            if (open) runs.Value(count, stored).Value(value, stored);
            open = true;
            value = v;
            count = 1;
        }
    }
    runs.Value(count, stored).Value(value, stored);
    Require(runs.bytes.size() <= 0xFFFFFFFFu, "run-length stream too large");
    ByteWriter w;
    ImageHeader(w, image, static_cast<uint32_t>(runs.bytes.size()));
    w.Raw(runs.bytes.data(), runs.bytes.size());
    return std::move(w.bytes);
}

std::vector<uint8_t> EncodeConvertedImage(const Image& image) {
    // The raw form's size is known unwritten, and most pictures pack into
    // far fewer runs: only the smaller form is written.
    std::vector<uint8_t> rle = EncodeConvertedImageRle(image);
    const size_t rawSize = kImageHeaderBytes + image.pixels.size() * StoredBytes(image.format);
    return rle.size() < rawSize ? rle : EncodeConvertedImageRaw(image);
}

std::vector<uint8_t> EncodePaletteFile(uint8_t format, const std::vector<uint32_t>& entries) {
    Require(format == 16 || format == 24 || format == 32, "palette format must be 16, 24 or 32");
    Require(entries.size() <= 256, "a palette holds at most 256 entries");
    size_t stored = format == 16 ? 2 : 4;
    ByteWriter w;
    w.U8(format);
    for (size_t i = 0; i < 256; ++i) {
        uint32_t v = i < entries.size() ? entries[i] : 0;
        Require(v <= MaxStored(stored), "palette entry does not fit the format");
        w.Value(v, stored);
    }
    return std::move(w.bytes);
}

std::string EncodeCsv(const std::vector<std::vector<std::string>>& rows) {
    std::string out;
    for (const std::vector<std::string>& row : rows) {
        Require(!row.empty(), "a CSV row holds at least one cell");
        for (size_t i = 0; i < row.size(); ++i) {
            const std::string& cell = row[i];
            Require(cell.find_first_of(std::string(",#\"\0", 4)) == std::string::npos,
                    "a CSV cell cannot hold ',', '#', '\"' or a zero byte");
            if (i != 0) out += ',';
            bool quote = cell.find_first_of("\r\n") != std::string::npos;
            if (quote) out += '"';
            out += cell;
            if (quote) out += '"';
        }
        out += '\n';
    }
    return out;
}

bool ConvertForPacking(std::string* name, std::vector<uint8_t>* bytes, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    const char* extension = nullptr;
    std::vector<uint8_t> converted;
    std::string reason;

    if (EndsWithNoCase(*name, ".bmp")) {
        std::string file;
        SplitPath(*name, nullptr, &file);
        if (StartsWithNoCase(file, "palette") && IsEightBitBitmap(*bytes)) {
            PaletteData palette;
            if (!ParseBitmapPalette(bytes->data(), bytes->size(), palette, 16, &reason))
                return fail(reason);
            std::vector<uint32_t> entries(256);
            for (int i = 0; i < 256; ++i) entries[i] = palette.Entry16(i);
            converted = EncodePaletteFile(16, entries);
            extension = ".pal";
        } else {
            ImageData image;
            if (!ParseBitmapImage(bytes->data(), bytes->size(), image, &reason))
                return fail(reason);
            // One decoded picture at a time, in a buffer kept from the last:
            // a tool packs hundreds, and under the sanitizers a fresh buffer
            // of a large picture is a fresh mapping.
            thread_local Image decoded;
            ImageFromDecoded(image, decoded);
            converted = EncodeConvertedImage(decoded);
            extension = ".cv2";
        }
    } else if (EndsWithNoCase(*name, ".wav")) {
        WaveData wave;
        if (!ParseWaveFile(bytes->data(), bytes->size(), wave, &reason)) return fail(reason);
        converted = EncodeConvertedWave(
            wave.format, std::vector<uint8_t>(wave.data.get(), wave.data.get() + wave.size));
        extension = ".cv3";
    } else if (EndsWithNoCase(*name, ".csv")) {
        converted = EncodeConvertedText(*bytes);
        extension = ".cv1";
    } else if (EndsWithNoCase(*name, ".txt")) {
        converted = EncodeConvertedText(*bytes);
        extension = ".cv0";
    } else {
        return true;
    }

    std::string newName;
    if (!RewriteResourceName(name->c_str(), extension, &newName))
        return fail("name is too long for the game to load");
    *name = std::move(newName);
    *bytes = std::move(converted);
    return true;
}

}  // namespace tools
