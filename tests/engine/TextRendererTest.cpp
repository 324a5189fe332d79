#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/TextRenderer.h"
#include "platform/Font.h"
#include "platform/Text.h"

namespace {

// Glyphs that fill their cell: half-width characters are height/2 wide,
// double-byte ones height wide, every box runs from the line's top (pen y) to
// pen y + height at full coverage. '.' is a 2 x 2 dot on the baseline, 'n' a
// glyph reaching 3 pixels left of the pen, 'T' one twice the line's height,
// '?' cannot be produced.
class FakeSource : public GlyphSource {
public:
    std::vector<int32_t> heights;  // of every font made
    std::vector<uint32_t> codes;   // every glyph asked for (dots excluded)

    std::unique_ptr<GlyphFont> CreateFont(const TextStyle& style) override {
        heights.push_back(style.height);
        return std::make_unique<Font>(this, style.height);
    }

    static int32_t AscentFor(int32_t height) { return height - height / 4; }

private:
    class Font : public GlyphFont {
    public:
        Font(FakeSource* source, int32_t height) : source_(source), height_(height) {}
        int32_t Ascent() const override { return AscentFor(height_); }
        bool GetGlyph(uint32_t code, platform::GlyphMetrics* m,
                      std::vector<uint8_t>* bits) override {
            if (code == '?') return false;
            int32_t w = code > 0xFF ? height_ : height_ / 2;
            int32_t h = height_;
            m->originX = 0;
            m->originY = Ascent();
            m->cellIncX = static_cast<int16_t>(w);
            if (code == '.') {
                w = h = 2;
                m->originY = 2;
            } else {
                source_->codes.push_back(code);
            }
            if (code == 'n') {
                w = 4;
                m->originX = -3;
            }
            if (code == 'T') {
                h = 2 * height_;
                m->originY = Ascent() + height_ / 2;
            }
            m->blackBoxX = static_cast<uint32_t>(w);
            m->blackBoxY = static_cast<uint32_t>(h);
            size_t stride = (static_cast<size_t>(w) + 3) & ~size_t{3};
            bits->assign(stride * static_cast<size_t>(h), 0);
            for (int32_t y = 0; y < h; ++y)
                std::memset(bits->data() + y * stride, 16, static_cast<size_t>(w));
            return true;
        }

    private:
        FakeSource* source_;
        int32_t height_;
    };
};

// A target inside a larger buffer whose margin must never be written.
struct Canvas {
    static constexpr uint32_t kGuard = 0xDEADBEEF;
    static constexpr int32_t kMargin = 8;
    int32_t width, height, pitch;
    std::vector<uint32_t> backing;

    Canvas(int32_t w, int32_t h) : width(w), height(h), pitch(w + 2 * kMargin) {
        backing.assign(static_cast<size_t>(pitch) * (h + 2 * kMargin), kGuard);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) At(x, y) = 0;
    }
    uint32_t* Origin() { return backing.data() + kMargin * pitch + kMargin; }
    uint32_t& At(int32_t x, int32_t y) { return Origin()[y * pitch + x]; }
    uint32_t Alpha(int32_t x, int32_t y) { return At(x, y) >> 24; }
    bool GuardIntact() const {
        for (int32_t y = 0; y < height + 2 * kMargin; ++y)
            for (int32_t x = 0; x < pitch; ++x) {
                bool inside =
                    y >= kMargin && y < kMargin + height && x >= kMargin && x < kMargin + width;
                if (!inside && backing[static_cast<size_t>(y * pitch + x)] != kGuard) return false;
            }
        return true;
    }
};

TextStyle Style(int32_t height, uint32_t top, uint32_t bottom) {
    TextStyle s;
    s.height = height;
    s.SetGradient(top >> 16 & 0xFF, top >> 8 & 0xFF, top & 0xFF, bottom >> 16 & 0xFF,
                  bottom >> 8 & 0xFF, bottom & 0xFF);
    return s;
}

struct Rendered {
    int32_t width = -1, height = -1;
};

Rendered Render(TextRenderer& r, Canvas& c, const char* text) {
    Rendered out;
    r.SetTarget(c.Origin(), c.width, c.height, c.pitch);
    r.RenderText(text, &out.width, &out.height);
    return out;
}

uint32_t Opaque(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; }

class TextRendererTest : public ::testing::Test {
protected:
    void SetUp() override { renderer.SetGlyphSource(&fake); }
    FakeSource fake;
    TextRenderer renderer;
};

// Under a gradient style the later game's colour tag runs from the style's
// top colour to the tag's, the earlier game's draws the span flat; the end
// tag restores the gradient, and an unknown tag is skipped.
TEST_F(TextRendererTest, ColourTagsAndTheEndTagRestoringTheGradient) {
    for (GlyphTagRules rules : {GlyphTagRules::kLater, GlyphTagRules::kEarlier}) {
        const bool earlier = rules == GlyphTagRules::kEarlier;
        renderer.SetTagRules(rules);
        renderer.SetStyle(Style(8, 0xFFFFFF, 0x000000));
        Canvas c(64, 16);
        Render(renderer, c, "A<color FF8080>B<wave>C</color>D");
        for (int32_t row = 0; row < 8; ++row) {
            uint32_t v = 255 - 255 * static_cast<uint32_t>(row) / 7;
            uint32_t g = earlier ? 0x80 : 255 - (255 - 0x80) * static_cast<uint32_t>(row) / 7;
            SCOPED_TRACE(testing::Message() << earlier << " row " << row);
            EXPECT_EQ(c.At(1, row), Opaque(v, v, v));    // A
            EXPECT_EQ(c.At(5, row), Opaque(255, g, g));  // B
            EXPECT_EQ(c.At(9, row), Opaque(255, g, g));  // C, after the unknown tag
            EXPECT_EQ(c.At(13, row), Opaque(v, v, v));   // D
        }
    }
}

TEST_F(TextRendererTest, FlatColourTagsAndStyleChanges) {
    Canvas c(64, 16);
    renderer.SetStyle(Style(8, 0xFFFFFF, 0x000000));
    Render(renderer, c, "A");
    // Equal colours: flat, although the renderer held a gradient before.
    renderer.SetStyle(Style(8, 0x0A141E, 0x0A141E));
    // '=', space and tab all separate a tag's name from its argument.
    Render(renderer, c, "A<color=00ff00>B<color f>C</color>D<color\t0000ff>E");
    for (int32_t row : {0, 7}) {
        EXPECT_EQ(c.At(0, row), Opaque(10, 20, 30));
        EXPECT_EQ(c.At(4, row), Opaque(0, 255, 0));
        EXPECT_EQ(c.At(8, row), Opaque(0xF0, 0, 0));  // missing digits count as 0
        EXPECT_EQ(c.At(12, row), Opaque(10, 20, 30));
        EXPECT_EQ(c.At(16, row), Opaque(0, 0, 255));
    }
    // The colour tag left open does not tint the next text.
    Render(renderer, c, "A");
    EXPECT_EQ(c.At(0, 3), Opaque(10, 20, 30));
}

TEST_F(TextRendererTest, WalksCharactersAndTags) {
    struct Case {
        const char* text;
        std::vector<uint32_t> codes;
        int32_t usedWidth;
    };
    const Case cases[] = {
        {"AB<br C", {'A', 'B'}, 8},  // a tag without '>' ends the text
        {"AB\x82", {'A', 'B'}, 8},   // a lone lead byte at the end
        {"A\x82\xa0"
         "B",
         {'A', 0x82A0, 'B'},
         16},
        {"A<BR>B<foo bar>C<>D",
         {'A', 'B', 'C', 'D'},
         16},  // unknown tags are ignored, names are exact
        {"A<ruby>B</ruby>C", {'A', 'B', 'C'}, 12},
        {"A?B", {'A', 'B'}, 8},  // a glyph that cannot be made neither draws nor advances
        {"\xb1", {0xB1}, 4},     // half-width katakana are one-byte characters
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        FakeSource source;
        renderer.SetGlyphSource(&source);
        renderer.SetStyle(Style(8, 0xFFFFFF, 0xFFFFFF));
        Canvas c(64, 16);
        Rendered r = Render(renderer, c, k.text);
        EXPECT_EQ(source.codes, k.codes);
        EXPECT_EQ(r.width, k.usedWidth);
        EXPECT_EQ(r.height, 8);
    }
}

TEST_F(TextRendererTest, LineBreakReturnsToTheLeftMarginOneLineLower) {
    TextStyle s = Style(8, 0xFFFFFF, 0xFFFFFF);
    s.offsetX = 3;
    s.offsetY = 2;
    s.lineSpacing = 1;
    renderer.SetStyle(s);
    Canvas c(64, 32);
    Rendered r = Render(renderer, c, "AB<br>C");
    EXPECT_EQ(c.Alpha(3, 2), 255u);
    EXPECT_EQ(c.Alpha(3, 11), 255u);  // C at (3, 2 + 8 + 1)
    EXPECT_EQ(c.Alpha(2, 11), 0u);
    EXPECT_EQ(c.Alpha(3, 10), 0u);
    EXPECT_EQ(r.width, 11);
    EXPECT_EQ(r.height, 19);
}

TEST_F(TextRendererTest, WrapOrDropAtTheRightEdgeAndDropBelowTheBottom) {
    struct Case {
        const char* name;
        uint8_t wrap;
        int32_t height;
        const char* text;
        int32_t usedWidth, usedHeight;
        std::vector<std::pair<int32_t, int32_t>> inked, clear;
    };
    // Three half-width glyphs (right edge 12) fit into 13 pixels; a fourth would not.
    const Case cases[] = {
        {"drop", 0, 24, "ABCDE<br>F", 12, 16, {{8, 0}, {0, 8}}, {{12, 0}, {4, 8}}},
        {"wrap", 1, 24, "ABCDE", 12, 16, {{0, 8}, {4, 8}}, {{12, 0}, {8, 8}}},
        {"wrap below the bottom", 1, 12, "ABCDE", 12, 8, {{8, 0}}, {{0, 8}}},
        {"bottom edge", 0, 8, "AB", 0, 0, {}, {{0, 0}}},  // bottom 8 is not inside 8 rows
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TextStyle s = Style(8, 0xFFFFFF, 0xFFFFFF);
        s.wrap = k.wrap;
        renderer.SetStyle(s);
        Canvas c(13, k.height);
        Rendered r = Render(renderer, c, k.text);
        EXPECT_EQ(r.width, k.usedWidth);
        EXPECT_EQ(r.height, k.usedHeight);
        for (auto [x, y] : k.inked) EXPECT_EQ(c.Alpha(x, y), 255u) << x << "," << y;
        for (auto [x, y] : k.clear) EXPECT_EQ(c.Alpha(x, y), 0u) << x << "," << y;
        EXPECT_TRUE(c.GuardIntact());
    }
}

TEST_F(TextRendererTest, RubyIsSpreadOverItsBaseInTheTopColour) {
    TextStyle s = Style(12, 0xC86432, 0x000000);
    s.offsetY = 6;
    renderer.SetStyle(s);
    Canvas c(64, 32);
    Rendered r = Render(renderer, c, "<ruby ab>XY</ruby>");
    // Ruby height 12 / 3 = 4, its glyphs 2 wide. Base width 12, natural ruby
    // width 4 * 2 / 2 = 4: offset and spacing (12 - 4) / 3 = 2.
    EXPECT_EQ(fake.heights, (std::vector<int32_t>{12, 4}));
    const int32_t rubyTop = 6 - 4;
    for (int32_t x : {2, 3, 6, 7}) EXPECT_EQ(c.At(x, rubyTop), Opaque(0xC8, 0x64, 0x32)) << x;
    for (int32_t x : {0, 1, 4, 5, 8}) EXPECT_EQ(c.At(x, rubyTop), 0u) << x;
    // The used size still covers the base text drawn before the ruby.
    EXPECT_EQ(r.width, 12);
    EXPECT_EQ(r.height, 18);

    // Too close to the top for the ruby: none drawn, base drawn.
    FakeSource top;
    renderer.SetGlyphSource(&top);
    s.offsetY = 3;
    renderer.SetStyle(s);
    Canvas d(64, 32);
    Render(renderer, d, "<ruby ab>XY</ruby>");
    EXPECT_EQ(top.heights, std::vector<int32_t>{12});
    EXPECT_EQ(top.codes, (std::vector<uint32_t>{'X', 'Y'}));
}

TEST_F(TextRendererTest, AccentDotSitsAboveEachGlyphUntilItsEndTag) {
    TextStyle s = Style(8, 0x102030, 0xFFFFFF);
    s.offsetY = 10;
    renderer.SetStyle(s);
    Canvas c(64, 32);
    Render(renderer, c, "<accent>A</accent>B");
    // Dot of A: centred on 0 + 4 / 2, placed as a glyph on the line at 10 - 8.
    const int32_t dotTop = 2 + FakeSource::AscentFor(8) - 2;
    for (int32_t y : {dotTop, dotTop + 1})
        for (int32_t x : {1, 2}) EXPECT_EQ(c.At(x, y), Opaque(0x10, 0x20, 0x30)) << x << "," << y;
    EXPECT_EQ(c.At(5, dotTop), 0u);  // none over B

    // A dot that would leave the buffer at the top is skipped whole.
    s.offsetY = 3;
    renderer.SetStyle(s);
    Canvas d(64, 32);
    Render(renderer, d, "<accent>A");
    EXPECT_EQ(d.At(1, 0), 0u);
}

TEST_F(TextRendererTest, OutlineMovesThePenAndRingsTheGlyphInBlack) {
    Canvas plain(32, 16);
    renderer.SetStyle(Style(8, 0xFFFFFF, 0xFFFFFF));
    Render(renderer, plain, "A");
    EXPECT_EQ(plain.At(0, 0), 0xFFFFFFFFu);

    TextStyle s = Style(8, 0xFFFFFF, 0xFFFFFF);
    s.outline = 1;
    renderer.SetStyle(s);
    Canvas c(32, 16);
    Rendered r = Render(renderer, c, "A");
    EXPECT_EQ(c.At(1, 1), 0xFFFFFFFFu);  // one pixel right and down
    EXPECT_EQ(c.At(5, 1), 0xFF000000u);  // ring: the neighbour's alpha over the cleared colour
    EXPECT_EQ(c.At(1, 9), 0xFF000000u);
    EXPECT_EQ(c.At(5, 9), 0u);  // diagonal: no ring
    EXPECT_EQ(c.At(0, 1), 0u);  // outermost column and row are never written
    EXPECT_EQ(c.At(1, 0), 0u);
    EXPECT_EQ(r.width, 5);
    EXPECT_TRUE(c.GuardIntact());
}

TEST(TextOutline, DarkensInkAndSpreadsAlphaToTheFourNeighbours) {
    const int32_t w = 5, h = 5, pitch = 6;
    std::vector<uint32_t> scratch(pitch * h, 0), target(pitch * h, 0x00112233);
    auto at = [&](std::vector<uint32_t>& v, int32_t x, int32_t y) -> uint32_t& {
        return v[y * pitch + x];
    };
    at(scratch, 2, 2) = 0x64C86428;  // a = 100: f = 133
    at(scratch, 3, 2) = 0xFF808080;  // a = 255: f = 256
    at(scratch, 1, 3) = 0xDEFFFFFF;  // a = 222: f = 255
    at(scratch, 3, 3) = 0xDFFFFFFF;  // a = 223: f = 256
    TextRenderer::ApplyOutline(scratch.data(), target.data(), w, h, pitch);

    EXPECT_EQ(at(target, 2, 2), 0xFF673314u);
    EXPECT_EQ(at(target, 3, 2), 0xFF808080u);
    EXPECT_EQ(at(target, 1, 3), 0xFFFEFEFEu);
    EXPECT_EQ(at(target, 3, 3), 0xFFFFFFFFu);
    EXPECT_EQ(at(target, 2, 1), 0x64112233u);  // the one below has 100
    EXPECT_EQ(at(target, 3, 1), 0xFF112233u);  // below 255
    EXPECT_EQ(at(target, 2, 3), 0xDF112233u);  // the largest of 222, 223, 100
    EXPECT_EQ(at(target, 1, 1), 0x00112233u);  // only a diagonal neighbour
    EXPECT_EQ(at(target, 4, 2), 0x00112233u);  // outermost column
    EXPECT_EQ(at(target, 2, 4), 0x00112233u);  // outermost row

    std::vector<uint32_t> thin(pitch * 2, 0x00112233), ink(pitch * 2, 0xFFFFFFFF);
    TextRenderer::ApplyOutline(ink.data(), thin.data(), w, 2, pitch);
    EXPECT_EQ(thin, std::vector<uint32_t>(pitch * 2, 0x00112233));
}

TEST_F(TextRendererTest, NeverWritesOutsideTheTarget) {
    struct Case {
        const char* text;
        TextStyle style;
    };
    TextStyle base = Style(12, 0xFFFFFF, 0x000000);
    TextStyle oneRow = Style(1, 0xFFFFFF, 0x000000);  // a gradient of one row
    TextStyle outlined = base;
    outlined.outline = 2;
    TextStyle negative = base;
    negative.offsetX = -6;
    negative.offsetY = -6;
    negative.charSpacing = -20;
    TextStyle wrapped = base;
    wrapped.wrap = 1;
    wrapped.offsetY = 4;
    const Case cases[] = {
        {"nnT<color 123456>T", base},  // left of the pen; taller than the gradient
        {"ABC", oneRow},
        {"<ruby \x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0>A</ruby>",
         wrapped},                                  // ruby wider than its base
        {"AAAAAAAAA<ruby ab>AAA</ruby>", wrapped},  // ruby started at the right edge
        {"<accent>nAnA<br>nA", outlined},
        {"AB<br>CD", negative},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        renderer.SetStyle(k.style);
        Canvas c(20, 20);
        Render(renderer, c, k.text);
        EXPECT_TRUE(c.GuardIntact());
    }
}

TEST(TextStyle, DefaultsAndHexDigits) {
    TextStyle s;
    EXPECT_EQ(s.weight, 400);
    EXPECT_EQ(s.reserved, 100000);
    EXPECT_EQ(s.italic | s.outline | s.wrap, 0);
    EXPECT_EQ(s.offsetX | s.offsetY | s.charSpacing | s.lineSpacing, 0);

    const std::pair<char, int> digits[] = {{'0', 0},  {'9', 9}, {'a', 10}, {'f', 15}, {'A', 10},
                                           {'F', 15}, {'g', 0}, {'G', 0},  {' ', 0},  {'\0', 0}};
    for (auto [c, v] : digits) EXPECT_EQ(HexDigitValue(c), v) << c;
}

// The system's font: the ink of a line of Japanese lies in the boxes its
// glyph metrics give, with each glyph's coverage at its place.
TEST(TextRendererRealFont, InkLandsWhereTheMetricsSay) {
    const std::string face = platform::Utf8ToCp932("ＭＳ ゴシック");
    const std::string text = platform::Utf8ToCp932("日本語のテキスト、Ａ1。");
    ASSERT_FALSE(platform::FontFileForFace(face.c_str()).empty())
        << "the Japanese font is not installed";

    TextStyle style = Style(24, 0xFFFFFF, 0xFFFFFF);
    style.SetFace(face.c_str());
    style.offsetX = 2;
    TextRenderer renderer;
    renderer.SetStyle(style);
    Canvas c(400, 32);
    Rendered used = Render(renderer, c, text.c_str());

    platform::FontHandle font =
        platform::CreateFontA(24, 0, 0, 0, 400, 0, 0, 0, platform::kShiftJisCharset, 0, 0, 0,
                              platform::kFixedPitch, face.c_str());
    ASSERT_NE(font, nullptr);
    platform::DcHandle dc = platform::GetDC(nullptr);
    platform::SelectObject(dc, font);
    platform::TextMetrics tm;
    ASSERT_TRUE(platform::GetTextMetricsA(dc, &tm));
    EXPECT_EQ(tm.height, 24);

    std::vector<uint8_t> expected(static_cast<size_t>(c.width * c.height), 0);
    int32_t pen = 2, right = 0, bottom = 0, glyphs = 0;
    for (size_t i = 0; i < text.size();) {
        uint32_t code = static_cast<uint8_t>(text[i++]);
        if (code >= 0x80) code = code << 8 | static_cast<uint8_t>(text[i++]);
        platform::GlyphMetrics m;
        uint32_t size = platform::GetGlyphOutlineA(dc, code, platform::kGgoGray4Bitmap, &m, 0,
                                                   nullptr, nullptr);
        ASSERT_NE(size, platform::kGdiError) << code;
        std::vector<uint8_t> bits(size);
        if (size)
            platform::GetGlyphOutlineA(dc, code, platform::kGgoGray4Bitmap, &m, size, bits.data(),
                                       nullptr);
        int32_t left = pen + m.originX, top = tm.ascent - m.originY;
        uint32_t stride = (m.blackBoxX + 3) & ~3u;
        for (uint32_t y = 0; y < m.blackBoxY; ++y)
            for (uint32_t x = 0; x < m.blackBoxX; ++x) {
                uint8_t level = size ? bits[y * stride + x] : 0;
                int32_t px = left + static_cast<int32_t>(x), py = top + static_cast<int32_t>(y);
                if (px >= 0 && py >= 0 && px < c.width && py < c.height)
                    expected[py * c.width + px] = static_cast<uint8_t>(level * 255 / 16);
            }
        right = std::max<int32_t>(right, left + static_cast<int32_t>(m.blackBoxX));
        bottom = std::max<int32_t>(bottom, top + static_cast<int32_t>(m.blackBoxY));
        pen += m.cellIncX;
        ++glyphs;
    }
    platform::ReleaseDC(nullptr, dc);
    platform::DeleteObject(font);

    EXPECT_EQ(glyphs, 12);
    EXPECT_EQ(pen, 2 + 10 * 24 + 12 + 24);  // fixed pitch: full-width 24, half-width 12
    int32_t inked = 0, mismatched = 0;
    for (int32_t y = 0; y < c.height; ++y)
        for (int32_t x = 0; x < c.width; ++x) {
            uint32_t alpha = c.Alpha(x, y);
            inked += alpha != 0;
            mismatched += alpha != expected[y * c.width + x];
            if (alpha) {
                EXPECT_EQ(c.At(x, y) & 0xFFFFFF, 0xFFFFFFu);
            }
        }
    EXPECT_GT(inked, 500);
    EXPECT_EQ(mismatched, 0);
    EXPECT_EQ(used.width, right);
    EXPECT_EQ(used.height, bottom);
    EXPECT_TRUE(c.GuardIntact());
}

}  // namespace
