#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/CsvReader.h"
#include "engine/Package.h"
#include "engine/ScrambleKeys.h"
#include "tests/fixtures/Fixtures.h"
#include "tools/Archive.h"
#include "tools/Formats.h"
#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"

namespace {

using fixtures::Bytes;

std::vector<uint8_t> V(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Texels of an image written to a tightly pitched texture.
std::vector<uint8_t> Texels(const ImageData& image) {
    size_t texel = image.format == 8 || image.format == 16 ? 2 : 4;
    size_t pitch = static_cast<size_t>(image.width) * texel;
    std::vector<uint8_t> out(pitch * image.height);
    EXPECT_TRUE(CopyImageToTexture(out.data(), static_cast<int32_t>(pitch), image.format, image));
    return out;
}

std::vector<uint32_t> Random(size_t n, uint32_t mask, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<uint32_t> v(n);
    for (uint32_t& x : v) x = rng() & mask;
    return v;
}

TEST(FormatWriters, BitmapAndWaveLayoutsByteForByte) {
    Bytes bmp;
    bmp.Str("BM").U32(58).U32(0).U32(54);
    bmp.U32(40).U32(1).U32(1).U16(1).U16(24).U32(0).U32(4).U32(2835).U32(2835).U32(0).U32(0);
    bmp.Raw({0x33, 0x22, 0x11, 0});  // blue, green, red, row padding
    EXPECT_EQ(tools::EncodeBitmap24(1, 1, {0xFF112233}), bmp.Get());

    Bytes wav;
    wav.Str("RIFF").U32(40).Str("WAVE");
    wav.Str("fmt ").U32(16).U16(1).U16(1).U32(8000).U32(8000).U16(1).U16(8);
    wav.Str("data").U32(3).Raw({1, 2, 3, 0});  // odd data is padded
    EXPECT_EQ(tools::EncodeWave(tools::MakePcmFormat(1, 8000, 8), {1, 2, 3}), wav.Get());

    std::vector<uint8_t> cv3 =
        Bytes().U16(1).U16(2).U32(44100).U32(176400).U16(4).U16(16).U16(0).U32(2).Raw({5, 6});
    EXPECT_EQ(tools::EncodeConvertedWave(tools::MakePcmFormat(2, 44100, 16), {5, 6}), cv3);

    std::vector<uint8_t> pal = tools::EncodePaletteFile(32, {0x11223344});
    ASSERT_EQ(pal.size(), 1025u);
    EXPECT_EQ(std::vector<uint8_t>(pal.begin(), pal.begin() + 6),
              (std::vector<uint8_t>{32, 0x44, 0x33, 0x22, 0x11, 0}));
    EXPECT_EQ(tools::EncodePaletteFile(16, {}).size(), 513u);
}

TEST(FormatWriters, BitmapsRoundTripThroughTheReader) {
    // Odd widths exercise the row padding of every depth.
    for (int32_t w : {1, 3, 5, 8}) {
        const int32_t h = 3;
        size_t n = static_cast<size_t>(w) * h;
        std::vector<uint32_t> colours = Random(n, 0xFFFFFFFF, w);
        ImageData image;

        std::vector<uint8_t> b32 = tools::EncodeBitmap32(w, h, colours);
        ASSERT_TRUE(ParseBitmapImage(b32.data(), b32.size(), image));
        for (size_t i = 0; i < n; ++i) {
            uint32_t v;
            std::memcpy(&v, image.pixels.get() + 4 * ((i / w) * image.pitch + i % w), 4);
            ASSERT_EQ(v, colours[i]) << "32-bit, width " << w << ", pixel " << i;
        }

        std::vector<uint8_t> b24 = tools::EncodeBitmap24(w, h, colours);
        ASSERT_TRUE(ParseBitmapImage(b24.data(), b24.size(), image));
        for (size_t i = 0; i < n; ++i) {
            uint32_t v;
            std::memcpy(&v, image.pixels.get() + 4 * ((i / w) * image.pitch + i % w), 4);
            ASSERT_EQ(v, colours[i] | 0xFF000000) << "24-bit, width " << w << ", pixel " << i;
        }

        std::vector<uint8_t> indices(n);
        for (size_t i = 0; i < n; ++i) indices[i] = static_cast<uint8_t>(colours[i]);
        std::vector<uint8_t> b8 = tools::EncodeBitmap8(w, h, indices, {0x102030});
        ASSERT_EQ(b8.size(), 54u + 1024u + static_cast<size_t>((w + 3) / 4 * 4) * h);
        ASSERT_TRUE(ParseBitmapImage(b8.data(), b8.size(), image));
        for (size_t i = 0; i < n; ++i)
            ASSERT_EQ(image.pixels[(i / w) * image.pitch + i % w], indices[i])
                << "8-bit, width " << w;
    }
}

TEST(FormatWriters, ConvertedImagePicksTheSmallerCoding) {
    // A flat 8-bit row of 300 needs two runs, each count fitting 8 bits.
    tools::Image flat = tools::Image::Blank(8, 300, 1);
    for (uint32_t& p : flat.pixels) p = 9;
    std::vector<uint8_t> rle = Bytes().U8(8).U32(300).U32(1).U32(300).U32(4).Raw({255, 9, 45, 9});
    EXPECT_EQ(tools::EncodeConvertedImageRle(flat), rle);
    EXPECT_EQ(tools::EncodeConvertedImage(flat), rle);

    tools::Image noisy = tools::Image::Blank(16, 7, 3);
    noisy.pixels = Random(noisy.pixels.size(), 0xFFFF, 1);
    noisy.pixels[0] = noisy.pixels[1] + 1;
    std::vector<uint8_t> chosen = tools::EncodeConvertedImage(noisy);
    EXPECT_EQ(chosen, tools::EncodeConvertedImageRaw(noisy));
    EXPECT_EQ(chosen.size(), 17u + 7 * 3 * 2);

    tools::Image bad = tools::Image::Blank(8, 2, 2);
    bad.pixels[0] = 256;
    EXPECT_THROW(tools::EncodeConvertedImageRaw(bad), std::invalid_argument);
    bad = tools::Image::Blank(16, 2, 2);
    bad.pitch = 1;
    EXPECT_THROW(tools::EncodeConvertedImageRle(bad), std::invalid_argument);
    EXPECT_THROW(tools::EncodeConvertedImageRaw(tools::Image::Blank(12, 1, 1)),
                 std::invalid_argument);
}

TEST(FormatWriters, CsvRoundTripsThroughTheReader) {
    std::vector<std::vector<std::string>> rows = {
        {"1", "", "three"}, {""}, {"line\r\nbreak", "x"}, {"\x83\x5c"}};
    std::string text = tools::EncodeCsv(rows);
    CsvReader csv;
    csv.Parse(text.c_str());
    std::vector<std::vector<std::string>> back;
    for (const CsvReader::Row& row : csv.GetTable()) back.emplace_back(row.begin(), row.end());
    EXPECT_EQ(back, rows);
    for (const char* cell : {"a,b", "#x", "\"q\""})
        EXPECT_THROW(tools::EncodeCsv({{cell}}), std::invalid_argument) << cell;
    EXPECT_THROW(tools::EncodeCsv({{}}), std::invalid_argument);
}

class ConvertForPackingTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_packageIndex.Clear();
        g_useConvertedResources = false;
    }
    void TearDown() override {
        g_packageIndex.Clear();
        g_useConvertedResources = false;
    }

    static std::vector<uint8_t> Picture8() {
        std::vector<uint8_t> indices = {0, 1, 2, 3, 3, 3, 2, 1, 0, 9, 9, 9, 9, 9, 9};
        return tools::EncodeBitmap8(5, 3, indices,
                                    {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x123456});
    }
    static std::vector<uint8_t> Picture24() {
        return tools::EncodeBitmap24(3, 2, {1, 2, 3, 0x808080, 0x808080, 0x808080});
    }
    static std::vector<uint8_t> Sound() {
        return tools::EncodeWave(tools::MakePcmFormat(2, 22050, 16), {1, 2, 3, 4, 5, 6, 7, 8});
    }

    fixtures::TempDir dir_{true};
};

TEST_F(ConvertForPackingTest, NamesAndBytes) {
    struct Case {
        std::string name;
        std::vector<uint8_t> bytes;
        std::string converted;
    };
    const Case cases[] = {
        {"data/a.bmp", Picture24(), "data/a.cv2"},
        {"data/b.BMP", Picture8(), "data/b.cv2"},
        {"data/character/x/Palette000.bmp", Picture8(), "data/character/x/Palette000.pal"},
        {"data/palette_picture.bmp", Picture24(),
         "data/palette_picture.cv2"},                              // not 8-bit: an image
        {"data/palette/a.bmp", Picture8(), "data/palette/a.cv2"},  // the folder does not count
        {"data/se/001.wav", Sound(), "data/se/001.cv3"},
        {"data/t.csv", V("1,2\n"), "data/t.cv1"},
        {"data/s.Txt", V("text"), "data/s.cv0"},
        {"data/bgm/m.ogg", V("OggS"), "data/bgm/m.ogg"},
        {"data/x.dat", V("\1\2"), "data/x.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string name = c.name;
        std::vector<uint8_t> bytes = c.bytes;
        std::string error;
        ASSERT_TRUE(tools::ConvertForPacking(&name, &bytes, &error)) << error;
        EXPECT_EQ(name, c.converted);
        fixtures::WriteBytes(dir_.File("in"), c.bytes);
        fixtures::WriteBytes(dir_.File("out"), bytes);

        std::string extension = c.converted.substr(c.converted.size() - 4);
        if (extension == ".cv2") {
            ImageData original, converted;
            ASSERT_TRUE(LoadBitmapImage(original, "in"));
            ASSERT_TRUE(ReadConvertedImage(converted, "out"));
            EXPECT_EQ(converted.format, original.format);
            EXPECT_EQ(converted.pitch, (converted.width + 3) / 4 * 4);
            uint16_t palette[256] = {};
            for (int i = 0; i < 256; ++i) palette[i] = static_cast<uint16_t>(i * 257);
            original.palette = converted.palette = palette;
            EXPECT_EQ(Texels(converted), Texels(original));
        } else if (extension == ".pal") {
            PaletteData expected, converted;
            ASSERT_TRUE(ReadBitmapPalette("in", expected, 16));
            ASSERT_TRUE(ReadPaletteFile("out", converted));
            EXPECT_EQ(converted.format, 16);
            EXPECT_EQ(std::memcmp(converted.table.get(), expected.table.get(), 512), 0);
            EXPECT_EQ(converted.Entry16(0) & 0x8000, 0);  // index 0 transparent
        } else if (extension == ".cv3") {
            WaveData expected, converted;
            ASSERT_TRUE(ReadWaveFile(expected, "in"));
            ASSERT_TRUE(ReadConvertedWave(converted, "out"));
            EXPECT_EQ(std::memcmp(&converted.format, &expected.format, sizeof(WaveFormatEx)), 0);
            ASSERT_EQ(converted.size, expected.size);
            EXPECT_EQ(std::memcmp(converted.data.get(), expected.data.get(), expected.size), 0);
        } else if (extension == ".cv0" || extension == ".cv1") {
            EXPECT_NE(bytes, c.bytes);
            FileImage text;
            ASSERT_TRUE(ReadConvertedText(text, "out"));
            EXPECT_EQ(std::vector<uint8_t>(text.data.get(), text.data.get() + text.size), c.bytes);
        } else {
            EXPECT_EQ(bytes, c.bytes);
        }
    }
}

TEST_F(ConvertForPackingTest, MalformedInputsGiveAReasonAndChangeNothing) {
    std::vector<uint8_t> cutPalette = Picture8();
    cutPalette.resize(100);
    const std::pair<std::string, std::vector<uint8_t>> cases[] = {
        {"a.bmp", V("not a bitmap")},
        {"a.bmp", {}},
        {"palette001.bmp", cutPalette},
        {"a.wav", V("RIFF....WAVE")},
        {"a.wav", tools::EncodeWave(WaveFormatEx{3, 1, 8000, 32000, 4, 32, 0},
                                    {1, 2, 3, 4})},  // float samples
    };
    for (const auto& [original, bytes] : cases) {
        std::string name = original;
        std::vector<uint8_t> data = bytes;
        std::string error;
        EXPECT_FALSE(tools::ConvertForPacking(&name, &data, &error)) << original;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(name, original);
        EXPECT_EQ(data, bytes);
    }
}

TEST_F(ConvertForPackingTest, ConvertedArchiveLoadsLikeTheAuthoringFiles) {
    std::vector<tools::ArchiveEntry> entries = {
        {"data/pic.bmp", Picture24()},       {"data/idx.bmp", Picture8()},
        {"data/palette000.bmp", Picture8()}, {"data/se.wav", Sound()},
        {"data/table.csv", V("1,2\n3\n")},
    };
    for (const tools::ArchiveEntry& e : entries) fixtures::WriteBytes(dir_.File(e.name), e.data);

    // Loaded from the plain authoring files first.
    ImageData pic, idx;
    PaletteData palette;
    WaveData sound;
    CsvReader table;
    ASSERT_TRUE(LoadImageResource(pic, "data/pic.bmp"));
    ASSERT_TRUE(LoadImageResource(idx, "data/idx.bmp"));
    ASSERT_TRUE(LoadPaletteResource("data/palette000.bmp", palette, 16));
    ASSERT_TRUE(LoadWaveResource(sound, "data/se.wav"));
    ASSERT_TRUE(table.Load("data/table.csv"));
    idx.palette = palette.table.get();

    std::string error;
    for (tools::ArchiveEntry& e : entries)
        ASSERT_TRUE(tools::ConvertForPacking(&e.name, &e.data, &error)) << error;
    ASSERT_TRUE(tools::WriteArchive(dir_.File("data.dat"), entries, &error)) << error;
    ASSERT_TRUE(LoadPackageDirectory(dir_.File("data.dat").c_str()));
    g_useConvertedResources = true;

    ImageData pic2, idx2;
    PaletteData palette2;
    WaveData sound2;
    CsvReader table2;
    ASSERT_TRUE(LoadImageResource(pic2, "data/pic.bmp"));
    ASSERT_TRUE(LoadImageResource(idx2, "data/idx.bmp"));
    ASSERT_TRUE(LoadPaletteResource("data/palette000.bmp", palette2, 16));
    ASSERT_TRUE(LoadWaveResource(sound2, "data/se.wav"));
    ASSERT_TRUE(table2.Load("data/table.csv"));
    idx2.palette = palette2.table.get();

    EXPECT_EQ(Texels(pic2), Texels(pic));
    EXPECT_EQ(Texels(idx2), Texels(idx));
    ASSERT_EQ(sound2.size, sound.size);
    EXPECT_EQ(std::memcmp(sound2.data.get(), sound.data.get(), sound.size), 0);
    EXPECT_EQ(table2.GetTable(), table.GetTable());

    // Once an archive is mounted, a name it lacks fails like a missing file,
    // even though the plain file exists.
    fixtures::WriteBytes(dir_.File("data/extra.cv2"),
                         tools::EncodeConvertedImage(tools::Image::Blank(32, 1, 1)));
    ImageData extra;
    EXPECT_FALSE(LoadImageResource(extra, "data/extra.bmp"));
}

// The fighters' sample decks: one CSV row of ids under the fighter's folder;
// a run of looping sequences as one mask.
TEST(SampleFighterData, DeckIsOneRowOfIdsAndSequenceRunsAreMasks) {
    std::vector<tools::ArchiveEntry> entries;
    const int deck[] = {100, 219, 7};
    tools::AddSampleDeck(entries, "feldra", deck);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "data/csv/feldra/deck.csv");
    const std::string text(entries[0].data.begin(), entries[0].data.end());
    EXPECT_EQ(text.rfind("100,219,7", 0), 0u) << text;
    EXPECT_LE(std::count(text.begin(), text.end(), '\n'), 1) << "one row";
    static_assert(tools::Seqs(1, 3) == 0b1110u);
    static_assert(tools::Seqs(4, 4) == tools::Seq(4));
    static_assert(tools::Seqs(2, 1) == 0u, "an empty run");
}

}  // namespace
