#include "tools/SampleGraphics.h"

#include <cstdint>
#include <string>

#include "tools/Formats.h"
#include "tools/Layout.h"

namespace tools {

namespace graphics {
namespace {

// A 32-bit picture being painted; transparent where nothing is painted.
struct Canvas {
    int width, height;
    std::vector<uint32_t> argb;

    Canvas(int w, int h) : width(w), height(h), argb(static_cast<size_t>(w) * h, 0) {}

    void Fill(int x, int y, int w, int h, uint32_t colour) {
        for (int j = y; j < y + h && j < height; ++j)
            for (int i = x; i < x + w && i < width; ++i)
                argb[static_cast<size_t>(j) * width + i] = colour;
    }
    // A horizontal blend from one colour to another.
    void Gradient(int x, int y, int w, int h, uint32_t from, uint32_t to) {
        for (int i = 0; i < w; ++i) {
            auto mix = [&](int shift) {
                int a = static_cast<int>((from >> shift) & 0xFF),
                    b = static_cast<int>((to >> shift) & 0xFF);
                return static_cast<uint32_t>(a + (b - a) * i / (w > 1 ? w - 1 : 1)) << shift;
            };
            Fill(x + i, y, 1, h, mix(24) | mix(16) | mix(8) | mix(0));
        }
    }
    void Frame(int x, int y, int w, int h, uint32_t colour) {
        Fill(x, y, w, 1, colour);
        Fill(x, y + h - 1, w, 1, colour);
        Fill(x, y, 1, h, colour);
        Fill(x + w - 1, y, 1, h, colour);
    }
    std::vector<uint8_t> Bitmap() const { return EncodeBitmap32(width, height, argb); }
};

// 3 x 5 glyphs of the digits, plus, minus and point, one row per line.
constexpr const char* kGlyphs[13] = {
    "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
    "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111",
    "000010111010000", "000000111000000", "000000000000010",
};

// Cell n of a number sheet of 10 x 14 cells, the glyph doubled at (2, 2).
void DrawGlyph(Canvas& c, int cellX, int cellY, int glyph, uint32_t colour) {
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
            if (kGlyphs[glyph][row * 3 + col] == '1')
                c.Fill(cellX + 2 + 2 * col, cellY + 2 + 2 * row, 2, 2, colour);
}

// The number font: cells of 10 x 14 from (0, 148), nine to a row.
std::vector<uint8_t> NumberFont() {
    Canvas c(128, 192);
    for (int n = 0; n < 13; ++n) DrawGlyph(c, (n % 9) * 10, 148 + (n / 9) * 14, n, 0xFFFFFFFF);
    return c.Bitmap();
}

// A layout's digit sheet: 13 cells of 10 x 14 in one row from the origin,
// each glyph edged 2 pixels wide in dark, so that the battle's counts read
// on pale stages as on dark ones.
std::vector<uint8_t> LayoutDigits(uint32_t colour) {
    Canvas c(130, 14);
    for (int n = 0; n < 13; ++n)
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (kGlyphs[n][row * 3 + col] == '1')
                    c.Fill(n * 10 + 2 * col, 2 * row, 6, 6, 0xFF101018u);
    for (int n = 0; n < 13; ++n) DrawGlyph(c, n * 10, 0, n, colour);
    return c.Bitmap();
}

std::vector<ArchiveEntry> TitleLayout() {
    const std::string dir = "data/scene/title/";
    // One sheet: the logo, the cursor highlight, the bottom rule, the subtitle.
    Canvas parts(256, 128);
    parts.Gradient(0, 0, 200, 48, 0xFF203080, 0xFF60A0E0);
    parts.Frame(0, 0, 200, 48, 0xFFFFFFFF);
    parts.Fill(8, 18, 184, 12, 0xFFF0F0F0);
    parts.Gradient(0, 48, 160, 24, 0xC0FFD040, 0x00FFD040);
    parts.Fill(0, 72, 256, 8, 0xFF8090A0);
    parts.Gradient(0, 80, 128, 16, 0xFFE0E0E0, 0xFF8080C0);

    Layout layout;
    layout.images = {
        {"title_parts.bmp", 0, 0, 200, 48},   // 0 logo
        {"title_parts.bmp", 0, 48, 160, 24},  // 1 cursor highlight
        {"title_parts.bmp", 0, 72, 256, 8},   // 2 rule
        {"title_parts.bmp", 0, 80, 128, 16},  // 3 subtitle
    };
    using O = LayoutObject;
    // clang-format off
    layout.objects = {
        // Background layer positions (150 is looked up but not used).
        O::Anchor(150, 0, 0), O::Anchor(140, 0, 0), O::Anchor(130, 320, 480), O::Anchor(120, 0, 224),
        O::Anchor(110, 0, 288),
        // Shown at once: two rules across the bottom, the right one mirrored.
        O::Sprite(0, 2, 64, 380), O::Sprite(0, 2, 576, 380, true),
        O::Sprite(400, 0, 220, 100), O::Sprite(410, 3, 256, 68), O::Sprite(420, 3, 40, 150),
        O::Anchor(300, 96, 264), O::Anchor(200, 72, 264), O::Sprite(210, 1, 40, 216),
    };
    // clang-format on
    return {{dir + "title.dat", EncodeLayout(layout)}, {dir + "title_parts.bmp", parts.Bitmap()}};
}

std::vector<ArchiveEntry> BattleUpperLayout() {
    const std::string dir = "data/battle/";
    Canvas frame(256, 32);
    frame.Fill(0, 0, 256, 32, 0x80101820);
    frame.Frame(0, 0, 256, 32, 0xFFC0C8D0);
    frame.Frame(7, 9, 242, 14, 0xFF707880);
    Canvas bar(240, 12);
    bar.Gradient(0, 0, 240, 12, 0xFFE03020, 0xFFF0D040);
    Canvas lag(240, 12);
    lag.Fill(0, 0, 240, 12, 0xFFF0F0F0);
    Canvas round(16, 16);
    round.Fill(3, 3, 10, 10, 0xFFF0C030);
    round.Frame(2, 2, 12, 12, 0xFF604010);

    Layout layout;
    layout.images = {
        {"hud_frame.bmp", 0, 0, 256, 32},  {"hud_bar.bmp", 0, 0, 240, 12},
        {"hud_lag.bmp", 0, 0, 240, 12},    {"hud_round.bmp", 0, 0, 16, 16},
        {"hud_number.bmp", 0, 0, 130, 14},
    };
    using O = LayoutObject;
    layout.objects = {
        O::Sprite(0, 0, 8, 8),
        O::Sprite(0, 0, 632, 8, true),
        // Damage lag under HP; side 1 mirrored onto the right.
        O::Gauge(15, 0, 2, 15, 18),
        O::Gauge(10, 0, 1, 15, 18),
        O::Gauge(16, 0, 2, 625, 18, true),
        O::Gauge(11, 0, 1, 625, 18, true),
        O::Sprite(20, 3, 246, 42),
        O::Sprite(21, 3, 228, 42),
        O::Sprite(22, 3, 210, 42),
        O::Sprite(25, 3, 378, 42),
        O::Sprite(26, 3, 396, 42),
        O::Sprite(27, 3, 414, 42),
        // The weather countdowns, the next one and the current one.
        O::Number(100, 4, 330, 12, 10, 14, 13, 0, 2, 0),
        O::Number(101, 4, 330, 12, 10, 14, 13, 0, 2, 0),
    };
    // The story HUD's: the same bars, with the opponent panel's phase countdown.
    Layout story = layout;
    story.objects.push_back(O::Number(110, 4, 560, 48, 10, 14, 13, 0, 2, 0));
    story.objects.push_back(O::Number(111, 4, 560, 48, 10, 14, 13, 0, 2, 0));
    story.objects.push_back(O::Sprite(120, 3, 540, 48));
    story.objects.push_back(O::Sprite(121, 3, 540, 48));
    return {{dir + "battleUpper.dat", EncodeLayout(layout)},
            {dir + "battleUpperStory.dat", EncodeLayout(story)},
            {dir + "hud_frame.bmp", frame.Bitmap()},
            {dir + "hud_bar.bmp", bar.Bitmap()},
            {dir + "hud_lag.bmp", lag.Bitmap()},
            {dir + "hud_round.bmp", round.Bitmap()},
            {dir + "hud_number.bmp", LayoutDigits(0xFFFFFFFF)}};
}

}  // namespace
}  // namespace graphics

std::vector<ArchiveEntry> SampleGraphicsEntries() {
    using namespace graphics;
    std::vector<ArchiveEntry> entries = TitleLayout();
    for (ArchiveEntry& e : BattleUpperLayout()) entries.push_back(std::move(e));
    entries.push_back({"data/number/0000.bmp", NumberFont()});
    return entries;
}

}  // namespace tools
