#include "tools/SampleConfigMenu.h"

#include <cstdint>
#include <string>

#include "tools/Formats.h"
#include "tools/Layout.h"
#include "tools/PixelText.h"
#include "tools/SampleTitle.h"

namespace tools {

namespace configmenu {
namespace {

const std::string kConfigDir = "data/menu/config/";
constexpr uint32_t kRowFill = 0xC0304080u;
constexpr uint32_t kChoiceFill = 0xC0405060u;
constexpr int kLeft = 40;
constexpr int kChoiceLeft = 240;
constexpr int kTop = 80;
constexpr int kRowStep = 40;
constexpr int kBarWidth = 320;
constexpr int kBarHeight = 20;

int RowY(int r) { return kTop + kRowStep * r; }

// Green to red with a tick every 10 percent and the percent every 20, so the
// bar's shown width reads as a number on screen.
std::vector<uint8_t> VolumeBar() {
    std::vector<uint32_t> px(static_cast<size_t>(kBarWidth) * kBarHeight);
    for (int x = 0; x < kBarWidth; ++x) {
        const uint32_t red = static_cast<uint32_t>(255 * x / (kBarWidth - 1));
        const uint32_t colour = 0xFF000000u | red << 16 | (255 - red) << 8 | 0x20u;
        for (int y = 0; y < kBarHeight; ++y) px[static_cast<size_t>(y) * kBarWidth + x] = colour;
    }
    for (int p = 10; p < 100; p += 10) {
        const int x = p * kBarWidth / 100;
        for (int y = 0; y < kBarHeight; ++y)
            px[static_cast<size_t>(y) * kBarWidth + x] = 0xFF000000u;
    }
    for (int p = 20; p < 100; p += 20) {
        const std::string text = std::to_string(p);
        const int x = p * kBarWidth / 100 - PixelTextWidth(text, 2) - 2;
        DrawPixelText(px, kBarWidth, kBarHeight, x, 5, text, 0xFF000000u, 2);
    }
    return EncodeBitmap32(kBarWidth, kBarHeight, px);
}

}  // namespace
}  // namespace configmenu

void ConfigMenuPictures::Add(uint32_t id, int x, int y, int w, const std::string& label,
                             uint32_t fill) {
    const std::string name = "config_" + std::to_string(id) + ".bmp";
    const auto image = static_cast<uint32_t>(layout.images.size());
    layout.images.push_back({name, 0, 0, static_cast<uint32_t>(w), 24});
    layout.objects.push_back(LayoutObject::Sprite(id, image, x, y));
    entries.push_back({configmenu::kConfigDir + name, LabelledBox(w, 24, fill, label, 2)});
}

std::vector<ArchiveEntry> ConfigMenuPictures::Finish() {
    std::vector<ArchiveEntry> out = std::move(entries);
    out.push_back({configmenu::kConfigDir + "config.dat", EncodeLayout(layout)});
    out.push_back({configmenu::kConfigDir + "mater.bmp", configmenu::VolumeBar()});
    out.push_back(
        {"data/guide/20.bmp",
         LabelledBox(640, 16, 0xC0000000u,
                     "UP/DOWN ROW  LEFT/RIGHT VALUE  X, ESC OR Z ON BACK: SAVE AND LEAVE", 2)});
    return out;
}

std::vector<ArchiveEntry> SampleConfigMenuEntries() {
    using namespace configmenu;
    ConfigMenuPictures p;
    const char* rows[8] = {"DIFFICULTY", "MUSIC",      "SOUND",  "SCREEN",
                           "HALF RATE",  "FRAME RATE", "REPLAY", "BACK"};
    for (int r = 0; r < 8; ++r) p.Add(100u + r, kLeft, RowY(r), 180, rows[r], kRowFill);
    const char* difficulty[4] = {"EASY", "NORMAL", "HARD", "LUNATIC"};
    for (int v = 0; v < 4; ++v)
        p.Add(200u + v, kChoiceLeft + 92 * v, RowY(0), 88, difficulty[v], kChoiceFill);
    // The volume bars are drawn 4 pixels right of their anchors.
    p.layout.objects.push_back(LayoutObject::Anchor(300, kChoiceLeft, RowY(1) + 2));
    p.layout.objects.push_back(LayoutObject::Anchor(400, kChoiceLeft, RowY(2) + 2));
    const char* pairs[3][2] = {{"WINDOW", "FULL"}, {"OFF", "ON"}, {"ON", "OFF"}};
    for (int k = 0; k < 3; ++k)
        for (int v = 0; v < 2; ++v)
            p.Add(500u + 100u * k + v, kChoiceLeft + 92 * v, RowY(3 + k), 88, pairs[k][v],
                  kChoiceFill);
    const char* replay[5] = {"ALL", "OFFLINE", "NETWORK", "NONE", "ASK"};
    for (int v = 0; v < 5; ++v)
        p.Add(800u + v, kChoiceLeft + 76 * v, RowY(6), 72, replay[v], kChoiceFill);
    return p.Finish();
}

}  // namespace tools
