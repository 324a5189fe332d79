#include "tools/SampleKeyConfig.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "tools/Formats.h"
#include "tools/Layout.h"
#include "tools/PixelText.h"
#include "tools/SampleTitle.h"

namespace tools {

namespace keyconfig {
namespace {

const std::string kDir = "data/profile/keyconfig/";
constexpr int kCellW = 64, kCellH = 16;
// Where the first control line lies; each next one 16 right and 20 down.
constexpr int32_t kLineX = 122, kLineY = 84;
// Light enough for the menu cursor, drawn before the panel, to show through.
constexpr uint32_t kPanelFill = 0x60203048u, kPanelFillAlternate = 0x60304060u;
constexpr uint32_t kPanelEdge = 0xFF8090C0u;
constexpr uint32_t kChoiceFill = 0xC0405060u;
constexpr uint32_t kNameInk = 0xFFFFFFFFu;

// Names of the key codes the keyboard reports (the others show their code).
std::string KeyName(int code) {
    static const std::map<int, std::string> names = [] {
        std::map<int, std::string> m;
        const char* row1 = "1234567890";
        for (int i = 0; i < 10; ++i) m[2 + i] = std::string(1, row1[i]);
        const char* q = "QWERTYUIOP";
        for (int i = 0; i < 10; ++i) m[16 + i] = std::string(1, q[i]);
        const char* a = "ASDFGHJKL";
        for (int i = 0; i < 9; ++i) m[30 + i] = std::string(1, a[i]);
        const char* z = "ZXCVBNM";
        for (int i = 0; i < 7; ++i) m[44 + i] = std::string(1, z[i]);
        for (int i = 0; i < 10; ++i) m[59 + i] = "F" + std::to_string(1 + i);
        m[1] = "ESC";
        m[12] = "-";
        m[14] = "BKSP";
        m[15] = "TAB";
        m[28] = "ENTER";
        m[29] = "LCTRL";
        m[42] = "LSHIFT";
        m[54] = "RSHIFT";
        m[56] = "LALT";
        m[57] = "SPACE";
        m[58] = "CAPS";
        m[71] = "NUM7";
        m[72] = "NUM8";
        m[73] = "NUM9";
        m[75] = "NUM4";
        m[76] = "NUM5";
        m[77] = "NUM6";
        m[79] = "NUM1";
        m[80] = "NUM2";
        m[81] = "NUM3";
        m[82] = "NUM0";
        m[87] = "F11";
        m[88] = "F12";
        m[156] = "NUMENT";
        m[157] = "RCTRL";
        m[184] = "RALT";
        m[199] = "HOME";
        m[200] = "UP";
        m[201] = "PGUP";
        m[203] = "LEFT";
        m[205] = "RIGHT";
        m[207] = "END";
        m[208] = "DOWN";
        m[209] = "PGDN";
        m[210] = "INS";
        m[211] = "DEL";
        return m;
    }();
    const auto it = names.find(code);
    return it != names.end() ? it->second : "K" + std::to_string(code);
}

// A sheet of framed 64 x 16 cells, columns across, each with its name.
std::vector<uint8_t> NameSheet(int columns, const std::vector<std::string>& names, uint32_t fill) {
    const int rows = (static_cast<int>(names.size()) + columns - 1) / columns;
    const int w = columns * kCellW, h = rows * kCellH;
    std::vector<uint32_t> px(static_cast<size_t>(w) * h, fill);
    for (size_t n = 0; n < names.size(); ++n) {
        const int x0 = static_cast<int>(n) % columns * kCellW;
        const int y0 = static_cast<int>(n) / columns * kCellH;
        for (int x = 0; x < kCellW; ++x) {
            px[static_cast<size_t>(y0) * w + x0 + x] = 0xFF8090A0u;
            px[static_cast<size_t>(y0 + kCellH - 1) * w + x0 + x] = 0xFF8090A0u;
        }
        const int tx = x0 + (kCellW - PixelTextWidth(names[n], 2)) / 2;
        DrawPixelText(px, w, h, tx < x0 ? x0 + 1 : tx, y0 + 3, names[n], kNameInk, 2);
    }
    return EncodeBitmap32(w, h, px);
}

void Add(Layout& l, std::vector<ArchiveEntry>& out, uint32_t id, int32_t x, int32_t y, int w, int h,
         uint32_t fill, const std::string& label) {
    const std::string name = "kc_" + std::to_string(id) + ".bmp";
    const auto image = static_cast<uint32_t>(l.images.size());
    l.images.push_back({name, 0, 0, static_cast<uint32_t>(w), static_cast<uint32_t>(h)});
    l.objects.push_back(LayoutObject::Sprite(id, image, x, y));
    out.push_back({kDir + name, LabelledBox(w, h, fill, label, 2)});
}

}  // namespace
}  // namespace keyconfig

std::vector<ArchiveEntry> SampleKeyConfigEntries() {
    using namespace keyconfig;
    std::vector<ArchiveEntry> out;
    Layout l;
    // Object 100: the panel naming the lines, drawn behind them. The screen
    // steps each line 16 right of the one above, with the menu cursor from
    // the line (gears 21 left of it, the bar's light fading out 256 right of
    // it) and the line's key from 176; once the eleven keys are in, the
    // cursor stands on a twelfth line, where the combination option is
    // chosen. So the panel slants with the lines, one band a line, each band
    // holding its line's cursor and key, the last one the option's choices.
    constexpr int kLines = 12;
    {
        constexpr int kBand = 292;
        const int x0 = kLineX - 28, y0 = kLineY - 4;
        const int w = 16 * (kLines - 1) + kBand, h = 20 * kLines + 8;
        std::vector<uint32_t> px(static_cast<size_t>(w) * h, 0);
        const char* lines[kLines] = {"UP",       "DOWN",     "LEFT",     "RIGHT",
                                     "BUTTON 1", "BUTTON 2", "BUTTON 3", "BUTTON 4",
                                     "BUTTON 5", "BUTTON 6", "BUTTON 7", "OPTION"};
        for (int y = 0; y < h; ++y) {
            const int line = std::min(std::max(y - 2, 0) / 20, kLines - 1);
            const int left = 16 * line, right = left + kBand;
            const bool bandTop = line > 0 && (y - 2) % 20 < 2;
            const bool bandBottom = line < kLines - 1 && (y - 2) % 20 >= 18;
            for (int x = left; x < right; ++x) {
                // The outline, with the steps' edges where a band sticks out
                // past its neighbour.
                const bool edge = x < left + 2 || x >= right - 2 || y < 2 || y >= h - 2 ||
                                  (bandTop && x >= right - 18) || (bandBottom && x < left + 18);
                px[static_cast<size_t>(y) * w + x] = edge       ? kPanelEdge
                                                     : line % 2 ? kPanelFill
                                                                : kPanelFillAlternate;
            }
        }
        for (int i = 0; i < kLines; ++i)
            DrawPixelText(px, w, h, 36 + 16 * i, 8 + 20 * i, lines[i], kNameInk, 2);
        const auto image = static_cast<uint32_t>(l.images.size());
        l.images.push_back(
            {"kc_100.bmp", 0, 0, static_cast<uint32_t>(w), static_cast<uint32_t>(h)});
        l.objects.push_back(LayoutObject::Sprite(100, image, x0, y0));
        out.push_back({kDir + "kc_100.bmp", EncodeBitmap32(w, h, px)});
    }
    l.objects.push_back(LayoutObject::Anchor(103, kLineX, kLineY));
    // The combination option's two choices on the last line.
    const int32_t optionX = kLineX + 16 * (kLines - 1) + 96, optionY = kLineY + 20 * (kLines - 1);
    Add(l, out, 120, optionX, optionY, 80, 16, kChoiceFill, "OPTION 0");
    Add(l, out, 121, optionX + 84, optionY, 80, 16, kChoiceFill, "OPTION 1");
    out.push_back({kDir + "keyconfig.dat", EncodeLayout(l)});

    std::vector<std::string> keys;
    for (int code = 0; code < 256; ++code) keys.push_back(code == 0 ? "" : KeyName(code));
    out.push_back({kDir + "010_KeyConfig_moji1.bmp", NameSheet(8, keys, 0xE0302010u)});
    std::vector<std::string> pad = {"STICK UP", "STICK DN", "STICK L", "STICK R"};
    for (int b = 0; b < 16; ++b) pad.push_back("PAD " + std::to_string(b));
    out.push_back({kDir + "011_KeyConfig_moji2.bmp", NameSheet(4, pad, 0xE0102030u)});

    out.push_back({"data/guide/16.bmp",
                   LabelledBox(640, 16, 0xC0000000u, "PRESS EACH CONTROL  ESC LEAVE", 2)});
    out.push_back({"data/guide/17.bmp",
                   LabelledBox(640, 16, 0xC0000000u, "LEFT/RIGHT OPTION  Z STORE  ESC LEAVE", 2)});
    return out;
}

}  // namespace tools
