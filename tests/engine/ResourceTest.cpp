#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/BitmapRules.h"
#include "engine/Package.h"
#include "engine/Resource.h"
#include "engine/ScrambleKeys.h"
#include "tests/fixtures/Fixtures.h"
#include "tools/Formats.h"

namespace {

using fixtures::Bytes;

class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_packageIndex.Clear();
        g_useConvertedResources = false;
    }
    void TearDown() override { g_useConvertedResources = false; }

    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        fixtures::WriteBytes(dir_.File(name), bytes);
    }

    fixtures::TempDir dir_{true};
};

std::vector<uint8_t> Text(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// The converted-text stream written out independently of the shared helper,
// so that a slip in the helper shows here.
std::vector<uint8_t> ScrambledByHand(const std::string& s) {
    std::vector<uint8_t> out;
    unsigned key = scramble::kTextKeyStart;
    for (size_t i = 0; i < s.size(); ++i) {
        out.push_back(static_cast<uint8_t>(static_cast<uint8_t>(s[i]) ^ key));
        key = (key + scramble::kTextAdd + 256u * 256u - (i * scramble::kTextMul) % 256u) % 256u;
    }
    return out;
}

// Copies into a texture whose pitch is not a whole number of texels, checks
// that nothing lands outside the rows' texels, and returns the texels.
std::vector<uint32_t> CopyToTexture(const ImageData& image) {
    size_t texel = image.format == 8 || image.format == 16 ? 2 : 4;
    size_t rowBytes = static_cast<size_t>(image.width) * texel;
    size_t pitch = rowBytes + 2 * texel;  // what the copy must round down to
    std::vector<uint8_t> buffer(pitch * image.height + 16, 0xAB);
    EXPECT_TRUE(
        CopyImageToTexture(buffer.data(), static_cast<int32_t>(pitch + 1), image.format, image));
    std::vector<uint32_t> texels;
    for (int32_t y = 0; y < image.height; ++y) {
        const uint8_t* row = buffer.data() + y * pitch;
        for (int32_t x = 0; x < image.width; ++x) {
            uint32_t v = 0;
            std::memcpy(&v, row + x * texel, texel);
            texels.push_back(v);
        }
        for (size_t i = rowBytes; i < pitch; ++i)
            EXPECT_EQ(row[i], 0xAB) << "row " << y << " padding byte " << i;
    }
    for (size_t i = pitch * image.height; i < buffer.size(); ++i)
        EXPECT_EQ(buffer[i], 0xAB) << "past the last row";
    return texels;
}

// The texels an image must give, from its stored values.
std::vector<uint32_t> ExpectedTexels(const tools::Image& image, const uint16_t* palette) {
    std::vector<uint32_t> out;
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x)
            out.push_back(image.format == 8 ? palette[image.At(x, y)] : image.At(x, y));
    return out;
}

const uint16_t* TestPalette() {
    static uint16_t table[256];
    for (int i = 0; i < 256; ++i) table[i] = static_cast<uint16_t>(0x8000 | (i * 131));
    return table;
}

TEST(ResourceName, LastFourBytesAreReplaced) {
    struct Case {
        std::string path;
        const char* extension;
        bool ok;
        std::string expected;
    };
    const Case cases[] = {
        {"data/script/a.txt", ".cv0", true, "data/script/a.cv0"},
        {"data/stand/x.bmp", ".cv2", true, "data/stand/x.cv2"},
        {"data/se/001.wav", ".cv3", true, "data/se/001.cv3"},
        {"a.jpeg", ".cv2", true, "a..cv2"},  // a longer extension keeps its first letter
        {"ab.tx", ".cv0", true, "a.cv0"},    // a shorter one costs a letter of the name
        {"abcd", ".pal", true, ".pal"},
        {"abc", ".cv0", false, ""},
        {"", ".cv0", false, ""},
        {std::string(255, 'x') + ".bmp", ".cv2", true,
         std::string(255, 'x') + ".cv2"},                     // 259 bytes
        {std::string(256, 'x') + ".bmp", ".cv2", false, ""},  // 260 bytes
    };
    for (const Case& c : cases) {
        std::string out = "unchanged";
        EXPECT_EQ(RewriteResourceName(c.path.c_str(), c.extension, &out), c.ok) << c.path;
        if (c.ok) {
            EXPECT_EQ(out, c.expected) << c.path;
        }
    }
}

TEST_F(ResourceTest, ConvertedModeReadsOnlyTheConvertedNames) {
    tools::Image img = tools::Image::Blank(16, 2, 1);
    img.At(0, 0) = 0x8001;
    img.At(1, 0) = 0x7C00;
    Write("data/s.cv0", ScrambledByHand("script"));
    Write("data/t.cv1", ScrambledByHand("1,2\n"));
    Write("data/p.cv2", tools::EncodeConvertedImageRaw(img));
    Write("data/w.cv3", tools::EncodeConvertedWave(tools::MakePcmFormat(1, 8000, 8), {1, 2, 3}));
    Write("data/palette000.pal", tools::EncodePaletteFile(16, {0x1234}));

    auto loadAll = [] {
        FileImage text, csv;
        ImageData image;
        WaveData wave;
        PaletteData palette;
        std::vector<bool> ok = {
            LoadTextResource(text, "data/s.txt"), LoadCsvResource(csv, "data/t.csv"),
            LoadImageResource(image, "data/p.bmp"), LoadWaveResource(wave, "data/w.wav"),
            LoadPaletteResource("data/palette000.bmp", palette, 16)};
        if (ok[0]) {
            EXPECT_STREQ(text.data.get(), "script");
        }
        if (ok[1]) {
            EXPECT_STREQ(csv.data.get(), "1,2\n");
        }
        if (ok[2]) {
            EXPECT_EQ(CopyToTexture(image), (std::vector<uint32_t>{0x8001, 0x7C00}));
        }
        if (ok[3]) {
            EXPECT_EQ(wave.size, 3u);
        }
        if (ok[4]) {
            EXPECT_EQ(palette.Entry16(0), 0x1234);
        }
        return ok;
    };
    EXPECT_EQ(loadAll(), std::vector<bool>(5, false));  // no authoring files exist
    g_useConvertedResources = true;
    EXPECT_EQ(loadAll(), std::vector<bool>(5, true));

    // A name too short or too long to rewrite fails before any file is tried.
    Write("a", Text("x"));
    FileImage f;
    EXPECT_FALSE(LoadTextResource(f, "a"));
    EXPECT_FALSE(LoadTextResource(f, (std::string(300, 'a') + ".txt").c_str()));
}

TEST_F(ResourceTest, WholeFilesAndConvertedText) {
    Write("plain.txt", Text("abc"));
    Write("conv.cv0", ScrambledByHand("Hello, table\r\n"));
    Write("empty.txt", {});

    FileImage f;
    ASSERT_TRUE(ReadWholeFile(f, "plain.txt"));
    ASSERT_EQ(f.size, 3u);
    EXPECT_EQ(std::memcmp(f.data.get(), "abc", 4), 0);  // terminator included

    ASSERT_TRUE(ReadConvertedText(f, "conv.cv0"));
    ASSERT_EQ(f.size, 14u);
    EXPECT_EQ(std::string(f.data.get(), f.size), "Hello, table\r\n");
    EXPECT_EQ(f.data[f.size], '\0');

    // An empty file succeeds with size 0 and leaves the buffer alone; a
    // missing file fails and keeps everything.
    const char* before = f.data.get();
    EXPECT_TRUE(ReadWholeFile(f, "empty.txt"));
    EXPECT_EQ(f.size, 0u);
    EXPECT_EQ(f.data.get(), before);
    ASSERT_TRUE(ReadWholeFile(f, "plain.txt"));
    EXPECT_FALSE(ReadConvertedText(f, "missing.cv0"));
    EXPECT_EQ(f.size, 3u);
    EXPECT_STREQ(f.data.get(), "abc");
}

TEST_F(ResourceTest, RawAndRunLengthGiveTheSameTexels) {
    auto fill = [](tools::Image img, auto value) {
        for (int32_t y = 0; y < img.height; ++y)
            for (int32_t x = 0; x < img.width; ++x) img.At(x, y) = value(x, y);
        return img;
    };
    auto withPitch = [](uint8_t format, int32_t w, int32_t h, int32_t pitch) {
        tools::Image img = tools::Image::Blank(format, w, h);
        img.pitch = pitch;
        img.pixels.assign(static_cast<size_t>(pitch) * h, 0);
        return img;
    };
    struct Case {
        const char* what;
        tools::Image image;
    };
    const Case cases[] = {
        // Runs of 4 over rows of 3 cross every row end.
        {"8-bit indices, pitch 4",
         fill(withPitch(8, 3, 4, 4), [](int x, int y) { return (y * 3 + x) / 4 * 50; })},
        {"16-bit odd width",
         fill(tools::Image::Blank(16, 5, 3), [](int x, int y) { return 0x8000u + (x + y) % 3; })},
        {"16-bit pitch beyond width",
         fill(withPitch(16, 3, 2, 7), [](int x, int) { return 0x7C00u + x; })},
        {"24-bit",
         fill(withPitch(24, 4, 2, 4), [](int x, int y) { return 0xFF000000u | (y * 4 + x) / 3; })},
        {"32-bit one run",
         fill(tools::Image::Blank(32, 3, 3), [](int, int) { return 0x80112233u; })},
        {"1x1", fill(tools::Image::Blank(32, 1, 1), [](int, int) { return 0x01020304u; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("raw.cv2", tools::EncodeConvertedImageRaw(c.image));
        Write("rle.cv2", tools::EncodeConvertedImageRle(c.image));
        ImageData raw, rle;
        ASSERT_TRUE(ReadConvertedImage(raw, "raw.cv2"));
        ASSERT_TRUE(ReadConvertedImage(rle, "rle.cv2"));
        EXPECT_EQ(raw.rleSize, 0u);
        EXPECT_NE(rle.rleSize, 0u);
        EXPECT_EQ(raw.format, c.image.format);
        EXPECT_EQ(raw.pitch, c.image.pitch);
        raw.palette = rle.palette = TestPalette();
        std::vector<uint32_t> expected = ExpectedTexels(c.image, TestPalette());
        EXPECT_EQ(CopyToTexture(raw), expected);
        EXPECT_EQ(CopyToTexture(rle), expected);
    }
}

TEST_F(ResourceTest, HandMadeConvertedImages) {
    // 16-bit, 3x2, runs (4, 0x1111) and (2, 0x2222): the first run ends one
    // texel into the second row.
    Write("rle.cv2",
          Bytes().U8(16).U32(3).U32(2).U32(3).U32(8).U16(4).U16(0x1111).U16(2).U16(0x2222));
    // 8-bit, 2x2, raw rows of pitch 4.
    Write("raw.cv2", Bytes().U8(8).U32(2).U32(2).U32(4).U32(0).Raw({1, 2, 9, 9, 3, 0, 9, 9}));
    ImageData image;
    ASSERT_TRUE(ReadConvertedImage(image, "rle.cv2"));
    EXPECT_EQ(CopyToTexture(image),
              (std::vector<uint32_t>{0x1111, 0x1111, 0x1111, 0x1111, 0x2222, 0x2222}));
    ASSERT_TRUE(ReadConvertedImage(image, "raw.cv2"));
    EXPECT_EQ(image.pitch, 4);
    image.palette = TestPalette();
    const uint16_t* p = TestPalette();
    EXPECT_EQ(CopyToTexture(image), (std::vector<uint32_t>{p[1], p[2], p[3], p[0]}));
}

TEST_F(ResourceTest, RunLengthStreamsThatDoNotFitAreClipped) {
    // 32-bit 3x2 (6 texels); the stream bytes are given after the header.
    struct Case {
        const char* what;
        std::vector<uint8_t> stream;
        std::vector<uint32_t> texels;
    };
    const Case cases[] = {
        {"ends early: the rest is 0", Bytes().U32(4).U32(7), {7, 7, 7, 7, 0, 0}},
        {"runs past the last texel",
         Bytes().U32(5).U32(7).U32(100).U32(8).U32(3).U32(9),
         {7, 7, 7, 7, 7, 8}},
        {"half a pair at the end", Bytes().U32(2).U32(7).U32(4), {7, 7, 0, 0, 0, 0}},
        {"count 0 writes nothing", Bytes().U32(0).U32(5).U32(6).U32(7), {7, 7, 7, 7, 7, 7}},
        {"count of 2^32 - 1", Bytes().U32(0xFFFFFFFF).U32(6), {6, 6, 6, 6, 6, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes file;
        file.U8(32).U32(3).U32(2).U32(3).U32(static_cast<uint32_t>(c.stream.size())).Raw(c.stream);
        Write("x.cv2", file);
        ImageData image;
        ASSERT_TRUE(ReadConvertedImage(image, "x.cv2"));
        EXPECT_EQ(CopyToTexture(image), c.texels);
    }
}

TEST_F(ResourceTest, MalformedConvertedImagesAreRefused) {
    auto header = [](uint32_t format, uint32_t w, uint32_t h, uint32_t pitch, uint32_t rle) {
        return Bytes().U8(format).U32(w).U32(h).U32(pitch).U32(rle);
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"header cut short", std::vector<uint8_t>(Bytes().U8(8).U32(1).U32(1).U32(1).U16(0).Get())},
        {"format 12", header(12, 1, 1, 1, 0).Raw({1, 2})},
        {"format 0", header(0, 1, 1, 1, 0).Raw({1})},
        {"width 0", header(8, 0, 1, 4, 0).Raw({1, 2, 3, 4})},
        {"negative height", header(8, 1, 0xFFFFFFFF, 4, 0).Raw({1, 2, 3, 4})},
        {"pitch below width", header(8, 4, 1, 3, 0).Raw({1, 2, 3, 4})},
        {"raw data one byte short", header(16, 2, 2, 2, 0).Raw({1, 2, 3, 4, 5, 6, 7})},
        {"raw size past 32 bits", header(32, 16384, 16384, 0x7FFFFFFF, 0).Raw({1, 2, 3, 4})},
        {"run-length size past the end", header(16, 1, 1, 1, 8).Raw({1, 0, 5, 0})},
        {"wider than the limit",
         header(16, kMaxImageSide + 1, 1, kMaxImageSide + 1, 4).Raw({1, 0, 5, 0})},
    };
    Write("good.cv2", header(8, 1, 1, 1, 0).Raw({7}));
    ImageData image;
    ASSERT_TRUE(ReadConvertedImage(image, "good.cv2"));
    const uint8_t* pixels = image.pixels.get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("bad.cv2", c.bytes);
        std::string error;
        EXPECT_FALSE(ParseConvertedImage(c.bytes.data(), c.bytes.size(), image, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(ReadConvertedImage(image, "bad.cv2"));
        EXPECT_EQ(image.pixels.get(), pixels);  // the record keeps its previous contents
        EXPECT_EQ(image.format, 8);
        EXPECT_EQ(image.width, 1);
    }
    EXPECT_FALSE(ReadConvertedImage(image, "missing.cv2"));
}

TEST(CopyImageToTexture, RefusesWhatWouldNotFit) {
    ImageData image;
    std::vector<uint8_t> stream = Bytes().U16(4).U16(0x1234);
    ASSERT_TRUE(ParseConvertedImage(
        Bytes().U8(16).U32(2).U32(2).U32(2).U32(4).Raw(stream).Get().data(), 21, image));
    std::vector<uint8_t> texture(16, 0xAB);
    EXPECT_FALSE(
        CopyImageToTexture(texture.data(), 3, 16, image));  // rows of 2 texels need 4 bytes
    EXPECT_FALSE(CopyImageToTexture(texture.data(), 8, 32, image));  // not the image's format
    EXPECT_FALSE(CopyImageToTexture(texture.data(), 8, 0, image));
    EXPECT_FALSE(CopyImageToTexture(texture.data(), -8, 16, image));
    EXPECT_EQ(texture, std::vector<uint8_t>(16, 0xAB));
    EXPECT_TRUE(CopyImageToTexture(texture.data(), 5, 16, image));  // 5 rounds down to 4
    Bytes expected;
    expected.U16(0x1234).U16(0x1234).U16(0x1234).U16(0x1234).U32(0xABABABAB).U32(0xABABABAB);
    EXPECT_EQ(texture, expected.Get());

    // An 8-bit image with no palette gives texel 0.
    ImageData indexed;
    ASSERT_TRUE(ParseConvertedImage(
        Bytes().U8(8).U32(2).U32(1).U32(2).U32(0).U8(1).U8(2).Get().data(), 19, indexed));
    uint16_t texels[2] = {0xAAAA, 0xAAAA};
    EXPECT_TRUE(CopyImageToTexture(texels, 4, 8, indexed));
    EXPECT_EQ(texels[0], 0);
    EXPECT_EQ(texels[1], 0);
}

// A BMP written out by hand: file header, 40-byte info header, colour table,
// rows bottom-up.
Bytes BitmapHeaders(int32_t w, int32_t h, uint16_t bits, uint32_t tableEntries, uint32_t rowBytes) {
    uint32_t offset = 54 + tableEntries * 4;
    uint32_t stride = (rowBytes + 3) / 4 * 4;
    Bytes b;
    b.Str("BM").U32(offset + stride * static_cast<uint32_t>(h)).U16(0).U16(0).U32(offset);
    b.U32(40).U32(static_cast<uint32_t>(w)).U32(static_cast<uint32_t>(h)).U16(1).U16(bits).U32(0);
    b.U32(stride * static_cast<uint32_t>(h)).U32(0).U32(0).U32(tableEntries).U32(0);
    return b;
}

std::vector<uint8_t> HandMade24() {
    // 2x2; the file's first row is the picture's bottom row. Rows are 6 bytes padded to 8.
    return BitmapHeaders(2, 2, 24, 0, 6)
        .Raw({0xFF, 0x00, 0x00, /**/ 0x00, 0xFF, 0x00, /**/ 0, 0})   // bottom: blue, green
        .Raw({0x00, 0x00, 0xFF, /**/ 0x10, 0x20, 0x30, /**/ 0, 0});  // top: red, (r30 g20 b10)
}

std::vector<uint8_t> HandMade8() {
    // 3x2 indices with a colour table: entry 0 (b10 g20 r30), entry 1 (bFF g80 r08), the rest grey.
    Bytes b = BitmapHeaders(3, 2, 8, 256, 3);
    b.Raw({0x10, 0x20, 0x30, 0}).Raw({0xFF, 0x80, 0x08, 0});
    for (int i = 2; i < 256; ++i) b.Raw({0x40, 0x40, 0x40, 0});
    b.Raw({4, 5, 6, 0});  // bottom row
    b.Raw({1, 0, 3, 0});  // top row
    return b;
}

TEST_F(ResourceTest, BitmapsLoadTopDown) {
    ImageData image;
    std::vector<uint8_t> bmp24 = HandMade24();
    Write("a.bmp", bmp24);
    ASSERT_TRUE(LoadBitmapImage(image, "a.bmp"));
    EXPECT_EQ(image.format, 24);
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.pitch, 4);  // width rounded up to 4 pixels
    EXPECT_EQ(CopyToTexture(image),
              (std::vector<uint32_t>{0xFFFF0000, 0xFF302010, 0xFF0000FF, 0xFF00FF00}));
    // The earlier game's rules: the pure green pixel is fully transparent,
    // a black one stays opaque black.
    SetBitmapRules(BitmapRules::kEarlier);
    const bool loaded = LoadBitmapImage(image, "a.bmp");
    Write("black.bmp", BitmapHeaders(1, 1, 24, 0, 4).U8(0).U8(0).U8(0).U8(0));
    ImageData black;
    const bool blackLoaded = LoadBitmapImage(black, "black.bmp");
    SetBitmapRules(BitmapRules::kLater);
    ASSERT_TRUE(loaded && blackLoaded);
    EXPECT_EQ(CopyToTexture(image),
              (std::vector<uint32_t>{0xFFFF0000, 0xFF302010, 0xFF0000FF, 0x00000000}));
    EXPECT_EQ(CopyToTexture(black), (std::vector<uint32_t>{0xFF000000}));

    Write("b.bmp", HandMade8());
    ASSERT_TRUE(LoadBitmapImage(image, "b.bmp"));
    EXPECT_EQ(image.format, 8);
    EXPECT_EQ(image.pitch, 4);
    ASSERT_EQ(image.pixelBytes, 8u);
    EXPECT_EQ(std::vector<uint8_t>(image.pixels.get(), image.pixels.get() + 8),
              (std::vector<uint8_t>{1, 0, 3, 0, 4, 5, 6, 0}));

    // 32 bits: pixels as stored, alpha included. 1x2, no padding needed.
    Write("c.bmp", BitmapHeaders(1, 2, 32, 0, 4).U32(0x80FF0000).U32(0x00000001));
    ASSERT_TRUE(LoadBitmapImage(image, "c.bmp"));
    EXPECT_EQ(image.format, 32);
    EXPECT_EQ(CopyToTexture(image), (std::vector<uint32_t>{0x00000001, 0x80FF0000}));
}

// A stored format asked of the reader: 16 bits make black transparent and
// set the alpha bit on every other colour; an 8-bit file's colours come from
// its table (entry 0 transparent); 32 bits of a file without alpha give 24;
// 8 bits of a 24-bit file are refused.
TEST_F(ResourceTest, BitmapsConvertToTheRequestedFormat) {
    auto words16 = [](const ImageData& i) {
        std::vector<uint16_t> w(i.pixelBytes / 2);
        std::memcpy(w.data(), i.pixels.get(), i.pixelBytes);
        return w;
    };
    auto words32 = [](const ImageData& i) {
        std::vector<uint32_t> w(i.pixelBytes / 4);
        std::memcpy(w.data(), i.pixels.get(), i.pixelBytes);
        return w;
    };
    const std::vector<uint8_t> bmp24 = HandMade24();
    const std::vector<uint8_t> bmp8 = HandMade8();
    const std::vector<uint8_t> black = BitmapHeaders(1, 1, 24, 0, 4).U8(0).U8(0).U8(0).U8(0);
    ImageData image;
    ASSERT_TRUE(ParseBitmapImage(bmp24.data(), bmp24.size(), image, nullptr, 16));
    EXPECT_EQ(image.format, 16);
    // Rows top-down, pitch 4: red, (r30 g20 b10), pad, pad, then blue, green.
    EXPECT_EQ(words16(image), (std::vector<uint16_t>{0xFC00, 0x8000 | 6 << 10 | 4 << 5 | 2, 0, 0,
                                                     0x801F, 0x83E0, 0, 0}));
    ASSERT_TRUE(ParseBitmapImage(black.data(), black.size(), image, nullptr, 16));
    EXPECT_EQ(words16(image)[0], 0);

    ASSERT_TRUE(ParseBitmapImage(bmp8.data(), bmp8.size(), image, nullptr, 16));
    EXPECT_EQ(image.format, 16);
    const std::vector<uint16_t> w = words16(image);
    EXPECT_EQ(w[0], 0x8000 | 1 << 10 | 16 << 5 | 31);  // entry 1: r08 g80 bFF
    EXPECT_EQ(w[1], (6 << 10 | 4 << 5 | 2));           // entry 0, transparent
    EXPECT_EQ(w[2], 0x8000 | 8 << 10 | 8 << 5 | 8);    // grey

    ASSERT_TRUE(ParseBitmapImage(bmp8.data(), bmp8.size(), image, nullptr, 32));
    EXPECT_EQ(image.format, 24);
    const std::vector<uint32_t> c = words32(image);
    EXPECT_EQ(c[0], 0xFF0880FFu);
    EXPECT_EQ(c[1], 0x00302010u);

    ASSERT_TRUE(ParseBitmapImage(bmp24.data(), bmp24.size(), image, nullptr, 32));
    EXPECT_EQ(image.format, 24);
    EXPECT_EQ(words32(image)[0], 0xFFFF0000u);

    std::string error;
    EXPECT_FALSE(ParseBitmapImage(bmp24.data(), bmp24.size(), image, &error, 8));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ParseBitmapImage(bmp24.data(), bmp24.size(), image, &error, 12));
    EXPECT_EQ(image.format, 24);  // a refused read leaves the last image
}

TEST_F(ResourceTest, MalformedBitmapsAreRefused) {
    const std::vector<uint8_t> good = HandMade24();
    auto patch = [&](size_t at, std::vector<uint8_t> with) {
        std::vector<uint8_t> b = good;
        std::copy(with.begin(), with.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
        return b;
    };
    auto cut = [&](size_t n) {
        return std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"not BM", patch(0, {'B', 'A'})},
        {"headers cut short", cut(50)},
        {"last row cut short", cut(good.size() - 1)},
        {"data offset past the file", patch(10, {0xFF, 0xFF, 0, 0})},
        {"data offset near 2^32", patch(10, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"width 0", patch(18, {0, 0, 0, 0})},
        {"height 0", patch(22, {0, 0, 0, 0})},
        {"top-down (negative height)", patch(22, {0xFE, 0xFF, 0xFF, 0xFF})},
        {"huge height", patch(22, {0xFF, 0xFF, 0xFF, 0x7F})},
        {"1 bit", patch(28, {1, 0})},
        {"4 bits", patch(28, {4, 0})},
        {"16 bits", patch(28, {16, 0})},
        {"run-length compressed", patch(30, {1, 0, 0, 0})},
        {"bit fields", patch(30, {3, 0, 0, 0})},
        {"12-byte core header", patch(14, {12, 0, 0, 0})},
    };
    Write("good.bmp", good);
    ImageData image;
    ASSERT_TRUE(LoadBitmapImage(image, "good.bmp"));
    const uint8_t* pixels = image.pixels.get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("bad.bmp", c.bytes);
        EXPECT_FALSE(LoadBitmapImage(image, "bad.bmp"));
        EXPECT_EQ(image.pixels.get(), pixels);
        EXPECT_EQ(image.format, 24);
    }
}

TEST_F(ResourceTest, BitmapPaletteMakesIndexZeroTransparent) {
    Write("palette000.bmp", HandMade8());
    Write("picture.bmp", HandMade24());
    PaletteData palette;
    ASSERT_TRUE(ReadBitmapPalette("palette000.bmp", palette, 16));
    EXPECT_EQ(palette.format, 16);
    EXPECT_EQ(palette.Entry16(0), 0x1882);  // r30 g20 b10 → 6, 4, 2 with the alpha bit clear
    EXPECT_EQ(palette.Entry16(1), 0x861F);  // r08 g80 bFF → 1, 16, 31 opaque
    EXPECT_EQ(palette.Entry16(255), 0xA108);

    for (uint8_t format : {24, 32}) {
        PaletteData p32;
        ASSERT_TRUE(ReadBitmapPalette("palette000.bmp", p32, format));
        EXPECT_EQ(p32.format, format);
        EXPECT_EQ(p32.Entry32(0), 0x00302010u);
        EXPECT_EQ(p32.Entry32(1), 0xFF0880FFu);
    }

    // The texels of an 8-bit image come from the palette; index 0 is clear.
    ImageData image;
    ASSERT_TRUE(LoadBitmapImage(image, "palette000.bmp"));
    image.palette = palette.table.get();
    EXPECT_EQ(CopyToTexture(image),
              (std::vector<uint32_t>{0x861F, 0x1882, 0xA108, 0xA108, 0xA108, 0xA108}));

    const uint16_t* table = palette.table.get();
    EXPECT_FALSE(ReadBitmapPalette("palette000.bmp", palette, 8));  // not a palette format
    EXPECT_FALSE(ReadBitmapPalette("picture.bmp", palette, 16));    // not an 8-bit BMP
    EXPECT_FALSE(ReadBitmapPalette("missing.bmp", palette, 16));
    std::vector<uint8_t> cut = HandMade8();
    cut.resize(54 + 1023);
    Write("cut.bmp", cut);
    EXPECT_FALSE(ReadBitmapPalette("cut.bmp", palette, 16));  // colour table runs past the end
    EXPECT_EQ(palette.table.get(), table);
    EXPECT_EQ(palette.format, 16);

    // A table declared shorter than 256 entries leaves the rest black.
    std::vector<uint8_t> shortTable = HandMade8();
    shortTable[46] = 2;  // colours used: 2
    shortTable[47] = 0;
    Write("short.bmp", shortTable);
    ASSERT_TRUE(ReadBitmapPalette("short.bmp", palette, 32));
    EXPECT_EQ(palette.Entry32(1), 0xFF0880FFu);
    EXPECT_EQ(palette.Entry32(2), 0xFF000000u);
}

TEST_F(ResourceTest, PaletteFiles) {
    Bytes p16;
    p16.U8(16);
    for (int i = 0; i < 256; ++i) p16.U16(0x8000 + i);
    Bytes p32;
    p32.U8(32);
    for (int i = 0; i < 256; ++i) p32.U32(0x01000000u * i + 0x10203);
    Write("p16.pal", p16);
    Write("p32.pal", p32);
    std::vector<uint8_t> cut = p16;
    cut.pop_back();
    Write("cut.pal", cut);
    Write("odd.pal", Bytes().U8(8).U32(1));
    Write("empty.pal", {});

    PaletteData palette;
    ASSERT_TRUE(ReadPaletteFile("p32.pal", palette));
    EXPECT_EQ(palette.format, 32);
    EXPECT_EQ(palette.Entry32(255), 0xFF010203u);  // used as stored, alpha included
    ASSERT_TRUE(ReadPaletteFile("p16.pal", palette));
    EXPECT_EQ(palette.format, 16);
    EXPECT_EQ(palette.Entry16(0), 0x8000);
    EXPECT_EQ(palette.Entry16(255), 0x80FF);

    const uint16_t* table = palette.table.get();
    EXPECT_FALSE(ReadPaletteFile("cut.pal", palette));
    EXPECT_FALSE(ReadPaletteFile("empty.pal", palette));
    EXPECT_EQ(palette.table.get(), table);
    EXPECT_EQ(palette.format, 16);

    // An unknown format byte succeeds without a table; 8-bit texels are then 0.
    ASSERT_TRUE(ReadPaletteFile("odd.pal", palette));
    EXPECT_EQ(palette.format, 8);
    EXPECT_EQ(palette.table, nullptr);
    EXPECT_EQ(palette.Entry16(0), 0);
}

// A RIFF WAVE built field by field.
struct WaveParts {
    std::string riff = "RIFF", wave = "WAVE", fmt = "fmt ", data = "data";
    uint16_t tag = 1, channels = 2;
    uint32_t rate = 22050;
    uint16_t align = 4, bits = 16;
    std::vector<uint8_t> fmtExtra;  // bytes after the 16 fields
    std::vector<uint8_t> between;   // a chunk between "fmt " and "data"
    uint32_t dataSize = 4;
    std::vector<uint8_t> pcm = {1, 2, 3, 4};
    int fmtLength = -1;  // default: 16 + extra

    std::vector<uint8_t> Build() const {
        Bytes fields;
        fields.U16(tag).U16(channels).U32(rate).U32(rate * align).U16(align).U16(bits);
        fields.Raw(fmtExtra);
        std::vector<uint8_t> f = fields;
        uint32_t length =
            fmtLength < 0 ? static_cast<uint32_t>(f.size()) : static_cast<uint32_t>(fmtLength);
        if (length < f.size()) f.resize(length);
        Bytes b;
        b.Str(riff).U32(0).Str(wave);
        b.Str(fmt).U32(length).Raw(f);
        b.Raw(between);
        b.Str(data).U32(dataSize).Raw(pcm);
        return b;
    }
};

TEST_F(ResourceTest, WaveFiles) {
    struct Case {
        const char* what;
        WaveParts parts;
        bool ok;
        uint32_t size;
        uint16_t extraSize;
    };
    auto with = [](auto change) {
        WaveParts p;
        change(p);
        return p;
    };
    const Case cases[] = {
        {"16-byte format", WaveParts{}, true, 4, 0},
        {"18-byte format", with([](WaveParts& p) {
             p.fmtExtra = {0, 0};
         }),
         true, 4, 0},
        {"20-byte format: 18 kept, the rest skipped", with([](WaveParts& p) {
             p.fmtExtra = {2, 0, 0xEE, 0xEE};
         }),
         true, 4, 2},
        {"data size past the file is clamped", with([](WaveParts& p) { p.dataSize = 1000; }), true,
         4, 0},
        {"LIST chunk before data",
         with([](WaveParts& p) { p.between = Bytes().Str("LIST").U32(4).Str("INFO"); }), false, 0,
         0},
        {"data size 0", with([](WaveParts& p) { p.dataSize = 0; }), false, 0, 0},
        {"no data bytes at all", with([](WaveParts& p) { p.pcm.clear(); }), false, 0, 0},
        {"not RIFF", with([](WaveParts& p) { p.riff = "RIFX"; }), false, 0, 0},
        {"not WAVE", with([](WaveParts& p) { p.wave = "AVI "; }), false, 0, 0},
        {"no fmt chunk", with([](WaveParts& p) { p.fmt = "fact"; }), false, 0, 0},
        {"data tag misspelt", with([](WaveParts& p) { p.data = "DATA"; }), false, 0, 0},
        {"format length past the file", with([](WaveParts& p) { p.fmtLength = 5000; }), false, 0,
         0},
        {"format chunk of 14 bytes lacks the sample size",
         with([](WaveParts& p) { p.fmtLength = 14; }), false, 0, 0},
        {"not PCM", with([](WaveParts& p) { p.tag = 3; }), false, 0, 0},
        {"no channels", with([](WaveParts& p) { p.channels = 0; }), false, 0, 0},
        {"rate 0", with([](WaveParts& p) { p.rate = 0; }), false, 0, 0},
        {"block align 0", with([](WaveParts& p) { p.align = 0; }), false, 0, 0},
        {"0 bits", with([](WaveParts& p) { p.bits = 0; }), false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("s.wav", c.parts.Build());
        WaveData wave;
        wave.format.extraSize = 0x7777;
        wave.data = std::make_unique<uint8_t[]>(1);
        wave.size = 1;
        const uint8_t* old = wave.data.get();
        ASSERT_EQ(ReadWaveFile(wave, "s.wav"), c.ok);
        if (!c.ok) {
            EXPECT_EQ(wave.data.get(), old);
            EXPECT_EQ(wave.size, 1u);
            continue;
        }
        EXPECT_EQ(wave.size, c.size);
        EXPECT_EQ(std::vector<uint8_t>(wave.data.get(), wave.data.get() + wave.size),
                  (std::vector<uint8_t>{1, 2, 3, 4}));
        EXPECT_EQ(wave.format.formatTag, 1);
        EXPECT_EQ(wave.format.channels, 2);
        EXPECT_EQ(wave.format.samplesPerSec, 22050u);
        EXPECT_EQ(wave.format.avgBytesPerSec, 88200u);
        EXPECT_EQ(wave.format.blockAlign, 4);
        EXPECT_EQ(wave.format.bitsPerSample, 16);
        EXPECT_EQ(wave.format.extraSize, c.extraSize);
    }
}

TEST_F(ResourceTest, ConvertedWaves) {
    auto cv3 = [](uint16_t tag, uint16_t channels, uint32_t size, std::vector<uint8_t> pcm) {
        Bytes b;
        b.U16(tag).U16(channels).U32(8000).U32(8000).U16(1).U16(8).U16(0);
        b.U32(size).Raw(pcm);
        return b.Get();
    };
    Write("sound.cv3", cv3(1, 1, 3, {9, 8, 7}));
    Write("silent.cv3", cv3(1, 1, 0, {}));
    Write("long.cv3", cv3(1, 1, 100, {9, 8}));
    Write("float.cv3", cv3(3, 1, 3, {9, 8, 7}));
    Write("mute.cv3", cv3(1, 0, 3, {9, 8, 7}));
    std::vector<uint8_t> cut = cv3(1, 1, 0, {});
    cut.pop_back();
    Write("cut.cv3", cut);

    WaveData wave;
    ASSERT_TRUE(ReadConvertedWave(wave, "sound.cv3"));
    EXPECT_EQ(wave.size, 3u);
    EXPECT_EQ(wave.data[2], 7);
    EXPECT_EQ(wave.format.samplesPerSec, 8000u);
    ASSERT_TRUE(ReadConvertedWave(wave, "long.cv3"));
    EXPECT_EQ(wave.size, 2u);

    const uint8_t* old = wave.data.get();
    for (const char* bad : {"float.cv3", "mute.cv3", "cut.cv3", "missing.cv3"}) {
        EXPECT_FALSE(ReadConvertedWave(wave, bad)) << bad;
        EXPECT_EQ(wave.data.get(), old);
        EXPECT_EQ(wave.size, 2u);
    }

    // Size 0 is a silent sound without data.
    ASSERT_TRUE(ReadConvertedWave(wave, "silent.cv3"));
    EXPECT_EQ(wave.size, 0u);
    EXPECT_EQ(wave.data, nullptr);
    EXPECT_EQ(wave.format.formatTag, 1);
}

}  // namespace
