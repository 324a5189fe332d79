#include "tools/SampleKeyConfig.h"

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
constexpr int32_t kLineX = 64, kLineY = 80;
constexpr uint32_t kPanelFill = 0xC0203048u;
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
    // Object 100: the panel naming the eleven lines, drawn behind them.
    {
        const int w = 400, h = 20 * 11 + 8;
        std::vector<uint32_t> px(static_cast<size_t>(w) * h, kPanelFill);
        const char* lines[11] = {"UP",       "DOWN",     "LEFT",     "RIGHT",
                                 "BUTTON 1", "BUTTON 2", "BUTTON 3", "BUTTON 4",
                                 "BUTTON 5", "BUTTON 6", "BUTTON 7"};
        for (int i = 0; i < 11; ++i)
            DrawPixelText(px, w, h, 8 + 16 * i, 4 + 20 * i, lines[i], kNameInk, 2);
        const auto image = static_cast<uint32_t>(l.images.size());
        l.images.push_back(
            {"kc_100.bmp", 0, 0, static_cast<uint32_t>(w), static_cast<uint32_t>(h)});
        l.objects.push_back(LayoutObject::Sprite(100, image, kLineX - 8, kLineY - 4));
        out.push_back({kDir + "kc_100.bmp", EncodeBitmap32(w, h, px)});
    }
    l.objects.push_back(LayoutObject::Anchor(103, kLineX, kLineY));
    // The combination option's two choices below the lines.
    Add(l, out, 120, kLineX + 176, kLineY + 20 * 11 + 24, 120, 20, kChoiceFill, "OPTION 0");
    Add(l, out, 121, kLineX + 304, kLineY + 20 * 11 + 24, 120, 20, kChoiceFill, "OPTION 1");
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
