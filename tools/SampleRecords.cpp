#include "tools/SampleRecords.h"

#include <cstdint>
#include <string>

#include "tools/Formats.h"
#include "tools/Layout.h"
#include "tools/SampleTitle.h"

namespace tools {

namespace {

// The rows start 64 right of the anchor, 16 rows of 16 pixels; the anchor's
// own picture sits in the 64 pixels left of them.
constexpr int kAnchorX = 24, kAnchorY = 96;
constexpr uint32_t kTagFill = 0xC0304080u;
constexpr uint32_t kStandFill = 0xFF506070u;

// The story fighters the screen lists (15, 16, 17).
const char* const kStoryFighters[] = {"jandra", "qorvi", "elvask"};

}  // namespace

std::vector<ArchiveEntry> SampleRecordsEntries() {
    const std::string dir = "data/menu/result/";
    std::vector<ArchiveEntry> out;
    Layout l;
    l.images.push_back({"result_anchor.bmp", 0, 0, 56, 16});
    l.objects.push_back(LayoutObject::Sprite(100, 0, kAnchorX, kAnchorY));
    out.push_back({dir + "result.dat", EncodeLayout(l)});
    out.push_back({dir + "result_anchor.bmp", LabelledBox(56, 16, kTagFill, "ROWS", 1)});
    for (const char* name : kStoryFighters) {
        std::string label = std::string("STAND ") + name;
        for (char& c : label) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        out.push_back({std::string("data/stand/") + name + ".bmp",
                       LabelledBox(512, 480, kStandFill, label, 4)});
    }
    // Two stages against the sample fighter, whose story card table holds
    // the phase cards 10 to 12: the score keeps one record per card and
    // opponent, with the difficulty column it first appears in.
    const std::string story =
        "2\n"
        "1,bexla,2\n"
        "10,10,11,11,0\n"
        "12,12,12,12,0\n"
        "2,bexla,1\n"
        "11,12,10,12,0\n";
    out.push_back({"data/csv/jandra/story.csv", std::vector<uint8_t>(story.begin(), story.end())});
    return out;
}

}  // namespace tools
