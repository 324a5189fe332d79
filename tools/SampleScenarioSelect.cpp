#include "tools/SampleScenarioSelect.h"

#include <cstdint>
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

// A standing figure on a clear ground: head, body and legs, so the picture's
// pivot (64, 0) and its place show.
std::vector<uint8_t> Figure(int w, int h, uint32_t ink) {
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h, 0);
    const int cx = w / 2 + 32;
    auto fill = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1 && y < h; ++y)
            for (int x = x0; x < x1 && x < w; ++x)
                if (x >= 0 && y >= 0) argb[static_cast<size_t>(y) * w + x] = ink;
    };
    for (int y = 60; y < 140; ++y)
        for (int x = cx - 40; x < cx + 40; ++x)
            if ((x - cx) * (x - cx) + (y - 100) * (y - 100) < 1600)
                argb[static_cast<size_t>(y) * w + x] = ink;
    fill(cx - 60, 140, cx + 60, 330);
    fill(cx - 50, 330, cx - 10, h);
    fill(cx + 10, 330, cx + 50, h);
    return EncodeBitmap32(w, h, argb);
}

// Objects in drawing order: the backdrop and the strips up to 501, then
// (after the wheel and the standing picture) the plates above them.
std::vector<uint8_t> ScenarioLayout() {
    Layout l;
    l.images = {{"back_500.bmp", 0, 0, 640, 40},   {"arcade_501.bmp", 0, 0, 200, 24},
                {"plate_300.bmp", 0, 0, 256, 48},  {"story_400.bmp", 0, 0, 160, 32},
                {"arcade_401.bmp", 0, 0, 160, 32}, {"more_502.bmp", 0, 0, 24, 200}};
    using O = LayoutObject;
    // clang-format off
    l.objects = {
        O::Sprite(500, 0, 0, 0), O::Sprite(501, 1, 420, 44),
        O::Anchor(200, 400, 216),
        O::Sprite(300, 2, 0, 416),
        O::Sprite(400, 3, 464, 4), O::Sprite(401, 4, 464, 4),
        O::Sprite(502, 5, 600, 128),
    };
    // clang-format on
    return EncodeLayout(l);
}

}  // namespace

std::vector<ArchiveEntry> SampleScenarioSelectEntries() {
    std::vector<ArchiveEntry> out;
    const std::string s = "data/scene/select/scenario/";
    out.push_back({s + "sc.dat", ScenarioLayout()});
    out.push_back({s + "back_500.bmp", Box(640, 40, 0xFF304060u)});
    out.push_back({s + "arcade_501.bmp", Box(200, 24, 0xFF806020u)});
    out.push_back({s + "plate_300.bmp", Box(256, 48, 0xC0203050u)});
    out.push_back({s + "story_400.bmp", Box(160, 32, 0xFF206080u)});
    out.push_back({s + "arcade_401.bmp", Box(160, 32, 0xFF805020u)});
    out.push_back({s + "more_502.bmp", Box(24, 200, 0xFF60A0A0u)});
    out.push_back({s + "star.bmp", Box(24, 24, 0xFFFFE040u)});
    out.push_back({s + "2_list_seat.bmp", Box(224, 96, 0xD0182030u)});
    out.push_back({s + "2_moji.bmp", Box(96, 56, 0xFF405060u)});
    // Each picture twice as wide as its pivot's x, so that it centres there.
    out.push_back({s + "easy.bmp", Box(38, 16, 0xFF40A040u)});
    out.push_back({s + "normal.bmp", Box(48, 16, 0xFF4080C0u)});
    out.push_back({s + "hard.bmp", Box(38, 16, 0xFFC08040u)});
    out.push_back({s + "lunatic.bmp", Box(54, 16, 0xFFC04080u)});
    out.push_back({"data/guide/92.bmp", Box(640, 16, 0xC0203040u)});
    out.push_back({"data/guide/93.bmp", Box(640, 16, 0xC0402030u)});
    // The fighters that exist today: the first.
    out.push_back({"data/stand/bexla.bmp", Figure(384, 480, 0xFF7090C0u)});
    return out;
}

}  // namespace tools
