#include "tools/SampleScenarioSelect.h"

#include <cstdint>
#include <string>

#include "tools/Formats.h"
#include "tools/Layout.h"
#include "tools/PixelText.h"

namespace tools {

namespace {

// Lines of text drawn into a picture at (x, y), one under the other.
struct Words {
    int x, y;
    std::string text;
    int scale = 2;
};

// A framed box of one colour with a darker band every 8 rows, so that a
// picture's place and size show on screen, and the words it stands for.
std::vector<uint8_t> Box(int w, int h, uint32_t fill, std::initializer_list<Words> words = {}) {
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
    for (const Words& t : words) DrawPixelText(argb, w, h, t.x, t.y, t.text, 0xFFFFFFFFu, t.scale);
    return EncodeBitmap32(w, h, argb);
}

// The words centred in a box.
std::vector<uint8_t> Label(int w, int h, uint32_t fill, const std::string& text, int scale) {
    return Box(w, h, fill,
               {{(w - PixelTextWidth(text, scale)) / 2, (h - 5 * scale) / 2, text, scale}});
}

// The difficulty and deck panel stands at (224, 192), its highlight bar
// reaching x 418; the wheel of names (192 wide) starts right of the panel,
// so that the panel never covers the chosen fighter's name, and the strip
// that tells of more fighters follows the names. The arcade strip stands
// in the empty top of the left half: over the wheel a name would cover it.
constexpr int kPanelX = 224, kPanelWidth = 200;
constexpr int kWheelX = kPanelX + kPanelWidth, kNameWidth = 192;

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
        O::Sprite(500, 0, 0, 0), O::Sprite(501, 1, 16, 48),
        O::Anchor(200, kWheelX, 216),
        O::Sprite(300, 2, 0, 416),
        O::Sprite(400, 3, 464, 4), O::Sprite(401, 4, 464, 4),
        O::Sprite(502, 5, kWheelX + kNameWidth, 128),
    };
    // clang-format on
    return EncodeLayout(l);
}

}  // namespace

std::vector<ArchiveEntry> SampleScenarioSelectEntries() {
    std::vector<ArchiveEntry> out;
    const std::string s = "data/scene/select/scenario/";
    out.push_back({s + "sc.dat", ScenarioLayout()});
    out.push_back(
        {s + "back_500.bmp", Box(640, 40, 0xFF304060u, {{12, 12, "SELECT A FIGHTER", 3}})});
    out.push_back({s + "arcade_501.bmp", Label(200, 24, 0xFF806020u, "ARCADE SERIES", 2)});
    out.push_back({s + "plate_300.bmp", Box(256, 48, 0xC0203050u, {{10, 18, "PROFILE", 2}})});
    out.push_back({s + "story_400.bmp", Label(160, 32, 0xFF206080u, "STORY", 3)});
    out.push_back({s + "arcade_401.bmp", Label(160, 32, 0xFF805020u, "ARCADE", 3)});
    out.push_back({s + "more_502.bmp", Box(24, 200, 0xFF60A0A0u, {{6, 8, "^"}, {6, 180, "V"}})});
    out.push_back({s + "star.bmp", Label(24, 24, 0xFFFFE040u, "", 2)});
    // The difficulty and deck panel: its captions sit on the cursor's rows.
    out.push_back({s + "2_list_seat.bmp",
                   Box(kPanelWidth, 96, 0xD0182030u, {{8, 80, "UP/DOWN  LEFT/RIGHT", 2}})});
    out.push_back(
        {s + "2_moji.bmp", Box(88, 56, 0x00000000u, {{6, 14, "LEVEL"}, {6, 44, "DECK"}})});
    // Each picture twice as wide as its pivot's x, so that it centres there.
    out.push_back({s + "easy.bmp", Label(38, 16, 0xFF40A040u, "EASY", 2)});
    out.push_back({s + "normal.bmp", Label(48, 16, 0xFF4080C0u, "NORMAL", 2)});
    out.push_back({s + "hard.bmp", Label(38, 16, 0xFFC08040u, "HARD", 2)});
    out.push_back({s + "lunatic.bmp", Label(54, 16, 0xFFC04080u, "LUNATIC", 2)});
    out.push_back(
        {"data/guide/92.bmp",
         Box(640, 16, 0xC0203040u, {{8, 3, "UP/DOWN FIGHTER  Z DECIDE  X BACK  C MENU"}})});
    out.push_back(
        {"data/guide/93.bmp",
         Box(640, 16, 0xC0402030u, {{8, 3, "UP/DOWN ROW  LEFT/RIGHT CHANGE  Z START  X BACK"}})});
    return out;
}

}  // namespace tools
