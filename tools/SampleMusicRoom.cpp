#include "tools/SampleMusicRoom.h"

#include <cstdint>
#include <string>

#include "tools/Formats.h"
#include "tools/Layout.h"
#include "tools/PixelText.h"
#include "tools/SampleTitle.h"

namespace tools {

namespace musicroom {
namespace {

// The rows start at the frame's corner + 4: two columns of 256 pixels, 16
// rows of 16 pixels. The frame is drawn over the rows, so only its border
// and its column divider are opaque.
constexpr int kFrameX = 64, kFrameY = 112;
constexpr int kFrameW = 2 * 256 + 8, kFrameH = 16 * 16 + 4;
constexpr uint32_t kFrame = 0xFF8090B0u;

std::vector<uint8_t> Frame() {
    std::vector<uint32_t> px(static_cast<size_t>(kFrameW) * kFrameH, 0u);
    for (int j = 0; j < kFrameH; ++j)
        for (int i = 0; i < kFrameW; ++i)
            if (j == 0 || j == kFrameH - 1 || i == 0 || i == kFrameW - 1 || i == 256)
                px[static_cast<size_t>(j) * kFrameW + i] = kFrame;
    return EncodeBitmap32(kFrameW, kFrameH, px);
}

// Path, then the shown title with a formatting tag.
const char kTable[] =
    "# music room: file, title\n"
    "data/bgm/op2.ogg,<color FFE0A0>Title theme</color>\n"
    "data/bgm/st00.ogg,Stage 00 theme\n";

}  // namespace
}  // namespace musicroom

std::vector<ArchiveEntry> SampleMusicRoomEntries() {
    using namespace musicroom;
    const std::string dir = "data/menu/musicroom/";
    std::vector<ArchiveEntry> out;
    Layout l;
    l.images.push_back({"musicroom_frame.bmp", 0, 0, kFrameW, kFrameH});
    l.images.push_back({"musicroom_name.bmp", 0, 0, 256, 24});
    l.objects.push_back(LayoutObject::Sprite(100, 0, kFrameX, kFrameY));
    // The banner needs no set-up: shown as it stands.
    l.objects.push_back(LayoutObject::Sprite(0, 1, kFrameX, kFrameY - 30));
    out.push_back({dir + "musicroom.dat", EncodeLayout(l)});
    out.push_back({dir + "musicroom_frame.bmp", Frame()});
    out.push_back({dir + "musicroom_name.bmp", LabelledBox(256, 24, 0xC0304080u, "MUSIC ROOM", 2)});
    const std::vector<uint8_t> table(kTable, kTable + sizeof kTable - 1);
    out.push_back({"data/csv/system/music.csv", table});
    out.push_back({"data/csv/system/music_limit.csv", table});
    out.push_back(
        {"data/guide/21.bmp",
         LabelledBox(640, 16, 0xC0000000u, "ARROWS CHOOSE  Z PLAY  C PROFILE  X OR ESC BACK", 2)});
    return out;
}

}  // namespace tools
