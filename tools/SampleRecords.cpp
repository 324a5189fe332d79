#include "tools/SampleRecords.h"

#include <cstdint>
#include <string>

#include "tools/Formats.h"
#include "tools/Layout.h"
#include "tools/PixelText.h"
#include "tools/SampleTitle.h"

namespace tools {

namespace {

// The rows start 64 right of the anchor, 16 rows of 16 pixels; the anchor's
// own picture sits in the 64 pixels left of them.
constexpr int kAnchorX = 24, kAnchorY = 96, kAnchorW = 32, kAnchorH = 256;
constexpr uint32_t kTagFill = 0xC0304080u;
constexpr uint32_t kStandFill = 0xFF506070u;
constexpr int kPlateW = 256, kWinnerH = 28;
constexpr uint32_t kWin1Fill = 0xE0304890u, kWin2Fill = 0xE0903030u;

// The words one letter under the other, centred in a framed column as tall
// as the 16 rows.
std::vector<uint8_t> TitleColumn(const std::string& words) {
    constexpr int w = kAnchorW, h = kAnchorH, scale = 3, step = 5 * scale + 5;
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h, kTagFill);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
                argb[static_cast<size_t>(y) * w + x] = 0xFFFFFFFFu;
    int y = (h - step * static_cast<int>(words.size()) + 5) / 2;
    for (char c : words) {
        const std::string letter(1, c);
        DrawPixelText(argb, w, h, (w - PixelTextWidth(letter, scale)) / 2, y, letter, 0xFFFFFFFFu,
                      scale);
        y += step;
    }
    return EncodeBitmap32(w, h, argb);
}

// Behind the won cards' two columns of 16 rows (x 60 and 320 from y 125,
// each row 256 wide): one panel under one heading, so the second column
// reads as the list's continuation and not against the doors' seam at x 320.
constexpr int kWonX = 52, kWonY = 108, kWonW = 320 + 256 + 4 - kWonX, kWonH = 125 + 256 + 4 - kWonY;
std::vector<uint8_t> WonPanel() {
    constexpr int w = kWonW, h = kWonH;
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h, 0xF0141C30u);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t& c = argb[static_cast<size_t>(y) * w + x];
            if (y < 15) c = kTagFill | 0xFF000000u;
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1 || y == 15) c = 0xFFFFFFFFu;
        }
    DrawPixelText(argb, w, h, 6, 3, "CARDS WON", 0xFFFFFFFFu, 2);
    return EncodeBitmap32(w, h, argb);
}

}  // namespace

// Every screen draws the picture 64 pixels left of its own x (records and
// deck editor at (-64, 0), the scenario select with its pivot at (64, 0)),
// and each fills most of the screen with its own lists: the records' rows
// (x 88 on, down to y 352), the deck list (x 25 to 270, down to y 395) and
// the card view right of it (down to y 290), the scenario select's profile
// plate (x 0 to 256, from y 416). So the figure and its name stand in the
// one corner all of them leave free: screen x 271 to 319, y 354 to 440
// (the right door covers x 320 on).
std::vector<uint8_t> StandPicture(const std::string& label) {
    constexpr int w = 512, h = 480, cx = 295 + 64;
    std::vector<uint32_t>& argb = ScratchPixels(static_cast<size_t>(w) * h, 0);
    auto fill = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) argb[static_cast<size_t>(y) * w + x] = kStandFill;
    };
    for (int y = 370; y < 394; ++y)
        for (int x = cx - 12; x < cx + 12; ++x)
            if ((x - cx) * (x - cx) + (y - 382) * (y - 382) < 144)
                argb[static_cast<size_t>(y) * w + x] = kStandFill;
    fill(cx - 16, 396, cx + 16, 422);
    fill(cx - 14, 422, cx - 3, 440);
    fill(cx + 3, 422, cx + 14, 440);
    DrawPixelText(argb, w, h, cx - PixelTextWidth(label, 2) / 2, 356, label, 0xFFFFFFFFu, 2);
    return EncodeBitmap32(w, h, argb);
}

std::vector<ArchiveEntry> SampleRecordsEntries() {
    const std::string dir = "data/menu/result/";
    std::vector<ArchiveEntry> out;
    Layout l;
    // Only the records screen shows the anchor (the end-of-match menu reads
    // this layout too): its picture is the screen's title, written down the
    // column left of the rows.
    l.images.push_back({"result_anchor.bmp", 0, 0, kAnchorW, kAnchorH});
    l.objects.push_back(LayoutObject::Sprite(100, 0, kAnchorX, kAnchorY));
    // The end-of-match menu reads this layout too and shows its own objects:
    // the winner under the winner's name plate (the menu frame's plates
    // stand at x 16 and 368, y 40, 256 wide) and the panel with its heading
    // under the won cards.
    l.images.push_back({"result_win1.bmp", 0, 0, kPlateW, kWinnerH});
    l.images.push_back({"result_win2.bmp", 0, 0, kPlateW, kWinnerH});
    l.images.push_back({"result_won.bmp", 0, 0, kWonW, kWonH});
    l.objects.push_back(LayoutObject::Sprite(200, 1, 16, 76));
    l.objects.push_back(LayoutObject::Sprite(201, 2, 368, 76));
    l.objects.push_back(LayoutObject::Sprite(210, 3, kWonX, kWonY));
    out.push_back({dir + "result.dat", EncodeLayout(l)});
    out.push_back({dir + "result_anchor.bmp", TitleColumn("CARD RECORDS")});
    out.push_back(
        {dir + "result_win1.bmp", LabelledBox(kPlateW, kWinnerH, kWin1Fill, "1P WIN", 4)});
    out.push_back(
        {dir + "result_win2.bmp", LabelledBox(kPlateW, kWinnerH, kWin2Fill, "2P WIN", 4)});
    out.push_back({dir + "result_won.bmp", WonPanel()});
    // Two stages against the sample fighter, each difficulty with phase
    // cards of its own: the score keeps one record per card and opponent,
    // with the difficulty column it first appears in, so a card that stood
    // in two columns would show the other level in the records. The first
    // stage's first phase ends in its "Intermission10" talk (value 10).
    const std::string story =
        "2\n"
        "1,bexla,2\n"
        "10,11,12,13,10\n"
        "0,1,2,3,0\n"
        "2,bexla,1\n"
        "4,5,6,7,0\n";
    out.push_back({"data/csv/elvask/story.csv", std::vector<uint8_t>(story.begin(), story.end())});
    return out;
}

}  // namespace tools
