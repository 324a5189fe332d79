#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Font.h"
#include "platform/Text.h"

namespace {

const std::string& GameFace() {
    static const std::string face = platform::Utf8ToCp932("ＭＳ ゴシック");
    return face;
}

// A font selected into its own context, released at the end of the scope.
struct Selected {
    platform::FontHandle font;
    platform::DcHandle dc;
    explicit Selected(int32_t height, int32_t weight = 400, bool italic = false,
                      const std::string& face = GameFace()) {
        font = platform::CreateFontA(height, 0, 0, 0, weight, italic, 0, 0,
                                     platform::kShiftJisCharset, platform::kOutTtPrecis,
                                     platform::kClipDefaultPrecis, platform::kProofQuality,
                                     platform::kFfModern | platform::kFixedPitch, face.c_str());
        dc = platform::GetDC(nullptr);
        platform::SelectObject(dc, font);
    }
    ~Selected() {
        platform::SelectObject(dc, nullptr);
        platform::DeleteObject(font);
        platform::ReleaseDC(nullptr, dc);
    }
    struct Glyph {
        uint32_t result = platform::kGdiError;
        platform::GlyphMetrics m;
        std::vector<uint8_t> bits;
        int ink() const {
            int sum = 0;
            for (uint8_t b : bits) sum += b;
            return sum;
        }
    };
    Glyph Get(uint32_t code) const {
        Glyph g;
        g.result = platform::GetGlyphOutlineA(dc, code, platform::kGgoGray4Bitmap, &g.m, 0, nullptr,
                                              nullptr);
        if (g.result == platform::kGdiError) return g;
        g.bits.resize(g.result);
        if (g.result) {
            EXPECT_EQ(platform::GetGlyphOutlineA(dc, code, platform::kGgoGray4Bitmap, &g.m,
                                                 g.result, g.bits.data(), nullptr),
                      g.result);
        }
        return g;
    }
};

uint32_t Code(const char* utf8) {
    std::string s = platform::Utf8ToCp932(utf8);
    return s.size() == 2 ? static_cast<uint8_t>(s[0]) << 8 | static_cast<uint8_t>(s[1])
                         : static_cast<uint8_t>(s[0]);
}

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (platform::FontFileForFace(GameFace().c_str()).empty())
            GTEST_FAIL() << "the Japanese font is not installed (scripts/install-deps.sh)";
    }
};

TEST_F(FontTest, GameFaceIsTheJapaneseGothicAndOtherNamesFallBackOnceNoted) {
    std::string file = platform::FontFileForFace(GameFace().c_str());
    std::ifstream probe(file, std::ios::binary);
    EXPECT_TRUE(probe.good()) << file;

    testing::internal::CaptureStderr();
    std::string other1 = platform::FontFileForFace("NoSuchFace-Test");
    std::string other2 = platform::FontFileForFace("NoSuchFace-Test");
    std::string note = testing::internal::GetCapturedStderr();
    EXPECT_EQ(other1, file);
    EXPECT_EQ(other2, file);
    EXPECT_NE(note.find("NoSuchFace-Test"), std::string::npos);
    EXPECT_EQ(note.find("NoSuchFace-Test"), note.rfind("NoSuchFace-Test"));  // once
}

// The entry box and the ruby spread assume fixed cells: half-width characters
// advance half the cell height, full-width ones the whole.
TEST_F(FontTest, CellHeightGivesFixedPitchCells) {
    for (int32_t height : {12, 14, 24, 32}) {
        SCOPED_TRACE(height);
        Selected s(height);
        ASSERT_NE(s.font, nullptr);
        platform::TextMetrics tm;
        ASSERT_TRUE(platform::GetTextMetricsA(s.dc, &tm));
        EXPECT_EQ(tm.height, height);
        EXPECT_EQ(tm.ascent + tm.descent, height);
        EXPECT_GT(tm.ascent, tm.descent);
        for (const char* half : {"A", "1", " ", "ｱ"})
            EXPECT_EQ(s.Get(Code(half)).m.cellIncX, height / 2) << half;
        for (const char* full : {"あ", "漢", "Ａ", "■"})
            EXPECT_EQ(s.Get(Code(full)).m.cellIncX, height) << full;
    }
}

TEST_F(FontTest, GlyphBitmapsAreSeventeenLevelRowsPaddedToFourBytes) {
    Selected s(24);
    Selected::Glyph box = s.Get(Code("■"));
    ASSERT_NE(box.result, platform::kGdiError);
    uint32_t stride = (box.m.blackBoxX + 3) & ~3u;
    EXPECT_EQ(box.result, stride * box.m.blackBoxY);
    uint8_t top = 0;
    for (uint8_t b : box.bits) top = std::max(top, b);
    EXPECT_EQ(top, 16);  // a solid square reaches full coverage, nothing above it
    for (uint32_t y = 0; y < box.m.blackBoxY; ++y)
        for (uint32_t x = box.m.blackBoxX; x < stride; ++x)
            EXPECT_EQ(box.bits[y * stride + x], 0) << "padding";
    // The box sits on the line: its top within the ascent, its left near the pen.
    platform::TextMetrics tm;
    platform::GetTextMetricsA(s.dc, &tm);
    EXPECT_LE(box.m.originY, tm.ascent);
    EXPECT_GT(box.m.originY, 0);
    EXPECT_GE(box.m.originX, 0);
    EXPECT_LE(box.m.originX + static_cast<int32_t>(box.m.blackBoxX), 24);

    Selected::Glyph space = s.Get(' ');
    EXPECT_EQ(space.result, 0u);
    EXPECT_EQ(space.m.blackBoxX, 1u);
    EXPECT_EQ(space.m.blackBoxY, 1u);

    // Sign-extended single bytes are the same character.
    Selected::Glyph kana = s.Get(0xB1), extended = s.Get(0xFFFFFFB1u);
    EXPECT_EQ(kana.bits, extended.bits);
    EXPECT_GT(kana.ink(), 0);
}

TEST_F(FontTest, FailuresReportTheErrorValue) {
    Selected s(14);
    platform::GlyphMetrics m;
    const uint32_t size = platform::GetGlyphOutlineA(s.dc, Code("あ"), platform::kGgoGray4Bitmap,
                                                     &m, 0, nullptr, nullptr);
    ASSERT_GT(size, 4u);
    std::vector<uint8_t> small(size - 1);
    EXPECT_EQ(platform::GetGlyphOutlineA(s.dc, Code("あ"), platform::kGgoGray4Bitmap, &m, size - 1,
                                         small.data(), nullptr),
              platform::kGdiError);
    EXPECT_EQ(s.Get(0x8120).result, platform::kGdiError);  // a lead byte with an impossible trail
    EXPECT_EQ(s.Get(0x12345).result, platform::kGdiError);
    EXPECT_EQ(platform::GetGlyphOutlineA(s.dc, 'A', 1 /* monochrome */, &m, 0, nullptr, nullptr),
              platform::kGdiError);
    platform::Mat2 turned;
    turned.m11.value = 0;
    EXPECT_EQ(
        platform::GetGlyphOutlineA(s.dc, 'A', platform::kGgoGray4Bitmap, &m, 0, nullptr, &turned),
        platform::kGdiError);

    platform::DcHandle empty = platform::GetDC(nullptr);
    platform::TextMetrics tm;
    EXPECT_FALSE(platform::GetTextMetricsA(empty, &tm));
    EXPECT_EQ(
        platform::GetGlyphOutlineA(empty, 'A', platform::kGgoGray4Bitmap, &m, 0, nullptr, nullptr),
        platform::kGdiError);
    platform::ReleaseDC(nullptr, empty);
}

TEST_F(FontTest, BoldAndItalicAreSynthesisedWithoutChangingTheAdvance) {
    Selected regular(24), bold(24, 700), italic(24, 400, true), light(24, 300);
    uint32_t code = Code("漢");
    Selected::Glyph r = regular.Get(code), b = bold.Get(code), i = italic.Get(code),
                    l = light.Get(code);
    EXPECT_GT(b.ink(), r.ink() * 11 / 10);
    EXPECT_GT(i.m.blackBoxX, r.m.blackBoxX);  // sheared
    EXPECT_EQ(l.bits, r.bits);                // no lighter face than the regular one
    EXPECT_EQ(b.m.cellIncX, r.m.cellIncX);
    EXPECT_EQ(i.m.cellIncX, r.m.cellIncX);
}

// Fonts are made, used and dropped on several threads at once; each thread
// sees the glyphs a lone thread sees.
TEST_F(FontTest, ThreadsShareTheFontLayer) {
    const std::vector<uint32_t> codes = {Code("日"), Code("本"), 'A', Code("ア"), Code("。"), 'g'};
    std::vector<std::vector<uint8_t>> reference;
    {
        Selected s(20);
        for (uint32_t code : codes) reference.push_back(s.Get(code).bits);
    }
    std::vector<int> mismatches(6, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 40; ++round) {
                Selected s(20 + (round % 3 == 0 ? 0 : t + 1));  // also sizes other threads make
                if (s.font == nullptr) {
                    ++mismatches[t];
                    continue;
                }
                if (round % 3 != 0) continue;
                for (size_t k = 0; k < codes.size(); ++k)
                    mismatches[t] += s.Get(codes[k]).bits != reference[k];
            }
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(mismatches, std::vector<int>(6, 0));
}

}  // namespace
