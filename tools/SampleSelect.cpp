#include "tools/SampleSelect.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "tools/Formats.h"
#include "tools/Layout.h"

namespace tools {

namespace {

// A framed box of one colour with a darker band every 8 rows, so that a
// picture's place and size show on screen.
std::vector<uint8_t> Box(int w, int h, uint32_t fill) {
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h, fill);
    const uint32_t band = (fill & 0xFF000000u) | ((fill >> 1) & 0x7F7F7Fu);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t& p = argb[static_cast<size_t>(y) * w + x];
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
                p = 0xFFFFFFFFu;
            else if (y % 8 == 0)
                p = band;
        }
    return EncodeBitmap32(w, h, argb);
}

std::string Name(const char* format, int n) {
    char buf[96];
    std::snprintf(buf, sizeof buf, format, n);
    return buf;
}

// The fighters with a class today (the first fighter) and the random entry.
const int kFighters[] = {0, 20};
// Every stage id of the full and reduced wheels.
const int kStages[] = {99, 0,  1,  2,  3,  4,  5,  10, 11, 12, 13,
                       14, 15, 16, 17, 18, 30, 31, 32, 33, 34};

std::vector<uint8_t> CharacterLayout() {
    Layout l;
    l.images = {{"strip_11.bmp", 0, 0, 640, 32},
                {"panel_300.bmp", 0, 0, 256, 48},
                {"frame_400.bmp", 0, 0, 48, 48},
                {"back_1000.bmp", 0, 0, 640, 64},
                {"colour_310.bmp", 0, 0, 160, 96}};
    using O = LayoutObject;
    // clang-format off
    l.objects = {
        O::Sprite(1000, 3, 0, 96), O::Sprite(1001, 3, 0, 320),
        O::Sprite(310, 4, 20, 300), O::Sprite(311, 4, 460, 84),
        O::Anchor(320, 20, 400), O::Anchor(321, 460, 180),
        O::Anchor(600, 120, 240), O::Anchor(601, 520, 240),
        O::Anchor(700, 140, 380), O::Anchor(701, 500, 380),
        O::Anchor(710, 0, 0), O::Anchor(711, 0, 0),
        O::Anchor(720, 100, 300), O::Anchor(721, 520, 300),
        O::Anchor(800, 140, 300), O::Anchor(801, 500, 300),
        O::Anchor(900, 0, 120), O::Anchor(901, 384, 120),
        O::Anchor(500, 0, 40),
        O::Sprite(400, 2, 0, 40), O::Sprite(401, 2, 0, 40),
        O::Anchor(100, 24, 440), O::Anchor(101, 424, 440),
        O::Sprite(300, 1, 0, 90), O::Sprite(301, 1, 384, 90),
        O::Sprite(11, 0, 0, 0),
    };
    // clang-format on
    return EncodeLayout(l);
}

std::vector<uint8_t> WheelLayout() {
    Layout l;
    l.images = {{"wheel_500.bmp", 0, 0, 200, 16}};
    using O = LayoutObject;
    // clang-format off
    l.objects = {
        O::Anchor(100, 140, 200), O::Anchor(200, 300, 210), O::Anchor(300, 600, 210),
        O::Sprite(500, 0, 220, 180), O::Sprite(501, 0, 220, 280), O::Sprite(502, 0, 220, 300),
    };
    // clang-format on
    return EncodeLayout(l);
}

std::vector<uint8_t> MenuLayout(int items) {
    Layout l;
    l.images = {{"item.bmp", 0, 0, 256, 24}};
    for (int n = 0; n < items; ++n)
        l.objects.push_back(LayoutObject::Sprite(100 + 10 * n, 0, 192, 160 + 32 * n));
    return EncodeLayout(l);
}

}  // namespace

std::vector<ArchiveEntry> SampleSelectEntries() {
    std::vector<ArchiveEntry> out;
    const std::string c = "data/scene/select/character/";
    out.push_back({c + "character.dat", CharacterLayout()});
    out.push_back({c + "strip_11.bmp", Box(640, 32, 0xFF304060u)});
    out.push_back({c + "panel_300.bmp", Box(256, 48, 0xC0203050u)});
    out.push_back({c + "frame_400.bmp", Box(48, 48, 0x80FFD040u)});
    out.push_back({c + "back_1000.bmp", Box(640, 64, 0x60405070u)});
    out.push_back({c + "colour_310.bmp", Box(160, 96, 0xC0503020u)});
    out.push_back({c + "kidoairaku.bmp", Box(160, 32, 0xFF60A060u)});
    for (int id : kFighters) {
        out.push_back({c + Name("01b_name/name_%02d.bmp", id), Box(192, 24, 0xFF2050A0u)});
        if (id == 20) continue;
        out.push_back({c + Name("05a_selcha/selcha_%02d.bmp", id), Box(48, 48, 0xFF8040A0u)});
        out.push_back(
            {c + Name("09b_character/character_%02d.bmp", id), Box(256, 320, 0xFF406080u)});
        out.push_back({c + Name("08b_circle/circle_%02d.bmp", id), Box(128, 128, 0x8040A0FFu)});
    }
    const std::string b = "data/scene/select/bg/";
    out.push_back({b + "bg.dat", WheelLayout()});
    out.push_back({b + "wheel_500.bmp", Box(200, 16, 0xFF806040u)});
    for (int s : kStages) {
        out.push_back({b + Name("bg_pict%02d.bmp", s), Box(128, 64, 0xFF305030u + 0x10u * s)});
        out.push_back({b + Name("bg_name%02d.bmp", s), Box(192, 24, 0xFF503030u)});
    }
    const std::string m = "data/menu/";
    out.push_back({m + "battle/pause.dat", MenuLayout(5)});
    out.push_back({m + "battle/pauseStory.dat", MenuLayout(4)});
    out.push_back({m + "battle/pausePractice.dat", MenuLayout(3)});
    out.push_back({m + "battle/item.bmp", Box(256, 24, 0xC0304080u)});
    out.push_back({m + "result/result.dat", MenuLayout(0)});
    out.push_back({m + "result/item.bmp", Box(256, 24, 0xC0304080u)});
    return out;
}

}  // namespace tools
