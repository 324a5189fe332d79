#include "tools/SampleEarlierDecks.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "tools/Formats.h"
#include "tools/Layout.h"
#include "tools/SampleDeckEditor.h"
#include "tools/SampleFighters.h"
#include "tools/SampleTitle.h"

namespace tools {

namespace earlierdecks {
namespace {

constexpr int kFighters = 15, kColumns = 2;
// The cells' labels (shown by the choice for the offered fighters) stand
// where the cursor bar lights them, two columns side by side in a panel.
constexpr int kPanelX = 96, kPanelY = 60, kPanelW = 464, kPanelH = 340;
constexpr int kCellX = 128, kCellY = 100, kCellW = 176, kCellH = 24, kColumnStep = 224,
              kRowStep = 30;
constexpr uint32_t kBackRow = 115;

void FighterChoice(std::vector<ArchiveEntry>& out) {
    const std::string dir = "data/profile/deck1/";
    Layout l;
    l.images.push_back({"panel.bmp", 0, 0, kPanelW, kPanelH});
    l.images.push_back({"title.bmp", 0, 0, 300, 24});
    l.images.push_back({"back.bmp", 0, 0, kCellW, kCellH});
    l.objects.push_back(LayoutObject::Sprite(0, 0, kPanelX, kPanelY));
    l.objects.push_back(LayoutObject::Sprite(0, 1, kPanelX + (kPanelW - 300) / 2, kPanelY + 6));
    const int rows = (kFighters + kColumns - 1) / kColumns;
    for (const SampleFighter& f : kSampleFighters) {
        if (f.id >= kFighters) continue;
        const int x = kCellX + kColumnStep * (f.id % kColumns);
        const int y = kCellY + kRowStep * (f.id / kColumns);
        l.images.push_back({std::string("cell_") + f.folder + ".bmp", 0, 0, kCellW, kCellH});
        const auto image = static_cast<uint32_t>(l.images.size() - 1);
        l.objects.push_back(LayoutObject::Sprite(100 + static_cast<uint32_t>(f.id), image, x, y));
        out.push_back({dir + "cell_" + f.folder + ".bmp",
                       LabelledBox(kCellW, kCellH, 0x70305070u, f.label, 2)});
    }
    const int backY = kCellY + kRowStep * rows;
    l.objects.push_back(LayoutObject::Sprite(kBackRow, 2, kCellX, backY));
    out.push_back({dir + "deck1.dat", EncodeLayout(l)});
    out.push_back({dir + "panel.bmp", LabelledBox(kPanelW, kPanelH, 0x60203048u, "", 1)});
    out.push_back({dir + "title.bmp", LabelledBox(300, 24, 0xC0304060u, "CHOOSE A FIGHTER", 2)});
    out.push_back({dir + "back.bmp", LabelledBox(kCellW, kCellH, 0x70503030u, "BACK", 2)});
}

}  // namespace
}  // namespace earlierdecks

std::vector<ArchiveEntry> SampleEarlierDeckEntries() {
    std::vector<ArchiveEntry> out;
    earlierdecks::FighterChoice(out);
    SampleDeckEditorPage(
        out, {{"ALL", "OWN", "SYSTEM", "SPELL", "DECK"}, "SPELL", "SKILL", "COST ", 0, false});
    AddSampleGuides(out, {
                             {12, "ARROWS CHOOSE  Z EDIT THE DECK  X BACK"},
                             {13, "UP/DOWN CARD  LEFT/RIGHT CATEGORY  Z COUNT  F1 EMPTY  X END"},
                             {14, "RIGHT/UP ADD  LEFT/DOWN REMOVE  Z OR X DONE"},
                         });
    return out;
}

}  // namespace tools
