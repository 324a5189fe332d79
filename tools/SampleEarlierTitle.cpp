#include "tools/SampleEarlierTitle.h"

#include <cstdint>
#include <string>

#include "tools/Formats.h"
#include "tools/Layout.h"
#include "tools/PixelText.h"
#include "tools/SampleConfigMenu.h"
#include "tools/SampleMusicRoom.h"
#include "tools/SampleReplayMenu.h"
#include "tools/SampleSound.h"
#include "tools/SampleTitle.h"

namespace tools {

namespace earliertitle {
namespace {

// The items stand centred on x 320, one every 24 rows from y 168.
constexpr int kItemX = 320, kItemTop = 168, kItemStep = 24;
constexpr int kSheetWidth = 192;
constexpr int kHighlightRows = 16, kCaptionRows = 24;
constexpr uint32_t kCaptionEdge = 0xFF101018u;

std::vector<uint32_t> Pixels(int w, int h, uint32_t fill) {
    return std::vector<uint32_t>(static_cast<size_t>(w) * h, fill);
}

void Fill(std::vector<uint32_t>& px, int width, int x, int y, int w, int h, uint32_t c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) px[static_cast<size_t>(j) * width + i] = c;
}

// A dark sky with the game's name above where the items stand.
std::vector<uint8_t> Base() {
    std::vector<uint32_t> px = Pixels(640, 480, 0);
    for (int y = 0; y < 480; ++y) {
        const uint32_t v = static_cast<uint32_t>(16 + 48 * y / 479);
        Fill(px, 640, 0, y, 640, 1, 0xFF000000u | v / 2 << 16 | v / 2 << 8 | v);
    }
    const std::string name = "DORNA";
    DrawPixelText(px, 640, 480, (640 - PixelTextWidth(name, 12)) / 2, 40, name, kTitleLogoInk, 12);
    const std::string sub = "SAMPLE TITLE";
    DrawPixelText(px, 640, 480, (640 - PixelTextWidth(sub, 3)) / 2, 124, sub, kSubtitleInk, 3);
    return EncodeBitmap32(640, 480, px);
}

// The highlight bar (its top 16 rows: white, which the title tints), then one
// 24-row caption per item. The captions' pale letters are edged in dark, so
// that the chosen one reads on the pale bar as the others do on the sky.
std::vector<uint8_t> ItemSheet() {
    const int h = kHighlightRows + kCaptionRows * 12;
    std::vector<uint32_t> px = Pixels(kSheetWidth, h, 0);
    for (int y = 0; y < kHighlightRows; ++y) {
        const uint32_t alpha = static_cast<uint32_t>(0xC0 - 6 * y);
        Fill(px, kSheetWidth, 0, y, kSheetWidth, 1, alpha << 24 | 0x00FFFFFFu);
    }
    for (int i = 0; i < 12; ++i) {
        const std::string text = kTitleItemNames[i];
        const int x = (kSheetWidth - PixelTextWidth(text, 3)) / 2,
                  y = kHighlightRows + kCaptionRows * i + 5;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                DrawPixelText(px, kSheetWidth, h, x + dx, y + dy, text, kCaptionEdge, 3);
        DrawPixelText(px, kSheetWidth, h, x, y, text, kMenuInk, 3);
    }
    return EncodeBitmap32(kSheetWidth, h, px);
}

// The configuration menu: a labelled picture per row and per choice, the
// two gauges' anchors and the later game's volume gauge picture.
std::vector<ArchiveEntry> ConfigMenu() {
    constexpr int kLeft = 40, kChoiceLeft = 240, kTop = 96, kStep = 48;
    constexpr uint32_t kRowFill = 0xC0304080u, kChoiceFill = 0xC0405060u;
    ConfigMenuPictures p;
    const char* rows[6] = {"LEVEL", "MUSIC", "EFFECTS", "SCREEN", "REPLAY", "BACK"};
    for (int r = 0; r < 6; ++r)
        p.Add(100u + static_cast<uint32_t>(r), kLeft, kTop + kStep * r, 180, rows[r], kRowFill);
    const char* levels[4] = {"EASY", "NORMAL", "HARD", "LUNATIC"};
    for (int v = 0; v < 4; ++v)
        p.Add(200u + static_cast<uint32_t>(v), kChoiceLeft + 92 * v, kTop, 88, levels[v],
              kChoiceFill);
    // The gauges are drawn 4 pixels right of their anchors.
    p.layout.objects.push_back(LayoutObject::Anchor(300, kChoiceLeft, kTop + kStep + 2));
    p.layout.objects.push_back(LayoutObject::Anchor(400, kChoiceLeft, kTop + 2 * kStep + 2));
    const char* pairs[2][2] = {{"FULL", "WINDOW"}, {"AUTO", "ASK"}};
    for (int k = 0; k < 2; ++k)
        for (int v = 0; v < 2; ++v)
            p.Add(500u + 100u * static_cast<uint32_t>(k) + static_cast<uint32_t>(v),
                  kChoiceLeft + 92 * v, kTop + kStep * (3 + k), 88, pairs[k][v], kChoiceFill);
    return p.Finish();
}

std::vector<uint8_t> Text(const char* text) {
    return std::vector<uint8_t>(text, text + std::char_traits<char>::length(text));
}

}  // namespace
}  // namespace earliertitle

std::vector<ArchiveEntry> SampleEarlierTitleEntries() {
    using namespace earliertitle;
    const std::string dir = "data/scene/title/";
    std::vector<ArchiveEntry> out;
    out.push_back({dir + "base.bmp", Base()});
    out.push_back({dir + "menu_item.bmp", ItemSheet()});
    Layout title;
    for (int i = 0; i < 12; ++i)
        title.objects.push_back(LayoutObject::Anchor(100u + static_cast<uint32_t>(i), kItemX,
                                                     kItemTop + kItemStep * i));
    out.push_back({dir + "title.dat", EncodeLayout(title)});
    for (ArchiveEntry& e : ConfigMenu()) out.push_back(std::move(e));
    // The later game's music room and replay browser layouts serve as they
    // are (the same objects in the same places); the music table is this
    // game's own, and the replay browser draws no seat.
    for (ArchiveEntry& e : SampleMusicRoomEntries())
        if (e.name.rfind("data/csv/", 0) != 0) out.push_back(std::move(e));
    for (ArchiveEntry& e : SampleReplayMenuEntries())
        if (e.name.find("seat") == std::string::npos) out.push_back(std::move(e));
    // The title's music is the opening's tune.
    for (ArchiveEntry& e : SampleSoundEntries()) {
        if (e.name == "data/bgm/op2.ogg") out.push_back({"data/bgm/op.ogg", e.data});
        if (e.name == "data/bgm/op2.sfl") out.push_back({"data/bgm/op.sfl", e.data});
    }
    out.push_back({"data/csv/system/music.csv", Text("# music room: file, title\n"
                                                     "data/bgm/op.ogg,Title theme\n"
                                                     "data/bgm/st00.ogg,Stage 00 theme\n")});
    return out;
}

}  // namespace tools
