#include "tools/SampleReplayMenu.h"

#include <cstdint>
#include <string>

#include "tools/Formats.h"
#include "tools/Layout.h"
#include "tools/PixelText.h"
#include "tools/SampleTitle.h"

namespace tools {

namespace replaymenu {
namespace {

// The menu draws the seat at (40, 88), the list rows from (304, 128), 12 rows
// of 16 pixels, and the highlighted row's path at (72, 376).
constexpr int kSeatX = 40, kSeatY = 88;
constexpr int kSeatW = 560, kSeatH = 320;
constexpr int kEntryX = 72, kEntryY = 136, kEntryStep = 40;
constexpr int kEntryW = 160, kEntryH = 24;
constexpr uint32_t kSeatFill = 0xC0182030u;
constexpr uint32_t kFrame = 0xFF8090B0u;
constexpr uint32_t kWell = 0xE0080C14u;
constexpr uint32_t kEntryFill = 0xC0304080u;

void Rect(std::vector<uint32_t>& px, int x, int y, int w, int h, uint32_t colour, bool fill) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            if (i < 0 || j < 0 || i >= kSeatW || j >= kSeatH) continue;
            if (fill || j == y || j == y + h - 1 || i == x || i == x + w - 1)
                px[static_cast<size_t>(j) * kSeatW + i] = colour;
        }
}

// A framed panel with a dark well under the list and one under the path,
// each named, so the screen shows where each part of the menu belongs.
std::vector<uint8_t> Seat() {
    std::vector<uint32_t> px(static_cast<size_t>(kSeatW) * kSeatH, kSeatFill);
    Rect(px, 0, 0, kSeatW, kSeatH, kFrame, false);
    DrawPixelText(px, kSeatW, kSeatH, 16, 10, std::string("REPLAYS"), kMenuInk, 3);
    const int listX = 304 - kSeatX - 8, listY = 128 - kSeatY - 4;
    Rect(px, listX, listY, 256 + 16, 12 * 16 + 8, kWell, true);
    Rect(px, listX, listY, 256 + 16, 12 * 16 + 8, kFrame, false);
    DrawPixelText(px, kSeatW, kSeatH, listX, listY - 12, std::string("LIST"), kFrame, 2);
    const int pathX = 72 - kSeatX - 8, pathY = 376 - kSeatY - 4;
    Rect(px, pathX, pathY, 480 + 16, 24, kWell, true);
    Rect(px, pathX, pathY, 480 + 16, 24, kFrame, false);
    DrawPixelText(px, kSeatW, kSeatH, pathX, pathY - 12, std::string("PATH"), kFrame, 2);
    return EncodeBitmap32(kSeatW, kSeatH, px);
}

}  // namespace
}  // namespace replaymenu

std::vector<ArchiveEntry> SampleReplayMenuEntries() {
    using namespace replaymenu;
    const std::string dir = "data/menu/replay/";
    std::vector<ArchiveEntry> out;
    Layout l;
    const char* entries[3] = {"PLAY", "DELETE", "BACK"};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "replay_" + std::to_string(100 + i) + ".bmp";
        l.images.push_back({name, 0, 0, static_cast<uint32_t>(kEntryW), kEntryH});
        l.objects.push_back(LayoutObject::Sprite(100u + static_cast<uint32_t>(i),
                                                 static_cast<uint32_t>(i), kEntryX,
                                                 kEntryY + kEntryStep * i));
        out.push_back({dir + name, LabelledBox(kEntryW, kEntryH, kEntryFill, entries[i], 2)});
    }
    out.push_back({dir + "replay.dat", EncodeLayout(l)});
    out.push_back({dir + "replay_list_seat.bmp", Seat()});
    return out;
}

}  // namespace tools
