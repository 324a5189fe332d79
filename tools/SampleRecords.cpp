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
constexpr int kAnchorX = 24, kAnchorY = 96;
constexpr uint32_t kTagFill = 0xC0304080u;
constexpr uint32_t kStandFill = 0xFF506070u;

// The story fighters the screen lists (15, 16, 17).
const char* const kStoryFighters[] = {"elvask", "jandra", "qorvi"};

// The standing picture, drawn at (-64, 0) under the list: clear but for a
// figure in the bottom-left corner, below the rows, with the name over it.
std::vector<uint8_t> Stand(const std::string& label) {
    constexpr int w = 512, h = 480, cx = 150;
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h, 0);
    auto fill = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) argb[static_cast<size_t>(y) * w + x] = kStandFill;
    };
    for (int y = 360; y < 400; ++y)
        for (int x = cx - 20; x < cx + 20; ++x)
            if ((x - cx) * (x - cx) + (y - 380) * (y - 380) < 400)
                argb[static_cast<size_t>(y) * w + x] = kStandFill;
    fill(cx - 30, 400, cx + 30, 428);
    DrawPixelText(argb, w, h, cx + 44, 400, label, 0xFFFFFFFFu, 3);
    return EncodeBitmap32(w, h, argb);
}

}  // namespace

std::vector<ArchiveEntry> SampleRecordsEntries() {
    const std::string dir = "data/menu/result/";
    std::vector<ArchiveEntry> out;
    Layout l;
    l.images.push_back({"result_anchor.bmp", 0, 0, 56, 16});
    l.images.push_back({"result_title.bmp", 0, 0, 200, 18});
    l.objects.push_back(LayoutObject::Sprite(100, 0, kAnchorX, kAnchorY));
    l.objects.push_back(LayoutObject::Sprite(110, 1, kAnchorX, 75));
    out.push_back({dir + "result.dat", EncodeLayout(l)});
    out.push_back({dir + "result_anchor.bmp", LabelledBox(56, 16, kTagFill, "CARDS", 1)});
    out.push_back({dir + "result_title.bmp", LabelledBox(200, 18, kTagFill, "CARD RECORDS", 2)});
    for (const char* name : kStoryFighters) {
        std::string label = name;
        for (char& c : label) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        out.push_back({std::string("data/stand/") + name + ".bmp", Stand(label)});
    }
    // Two stages against the sample fighter, whose story card table holds
    // the phase cards 10 to 12: the score keeps one record per card and
    // opponent, with the difficulty column it first appears in. The first
    // stage's first phase ends in its "Intermission10" talk (value 10).
    const std::string story =
        "2\n"
        "1,bexla,2\n"
        "10,10,11,11,10\n"
        "12,12,12,12,0\n"
        "2,bexla,1\n"
        "11,12,10,12,0\n";
    out.push_back({"data/csv/elvask/story.csv", std::vector<uint8_t>(story.begin(), story.end())});
    return out;
}

}  // namespace tools
