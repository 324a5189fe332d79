#include "tools/SampleEarlierMenus.h"

#include <string>
#include <utility>

#include "tools/Formats.h"
#include "tools/Layout.h"
#include "tools/SampleKeyConfig.h"
#include "tools/SampleMenus.h"
#include "tools/SampleProfileMenu.h"
#include "tools/SampleRecords.h"
#include "tools/SampleSelect.h"
#include "tools/SampleTitle.h"

namespace tools {

namespace {

void Append(std::vector<ArchiveEntry>& out, std::vector<ArchiveEntry> part) {
    for (ArchiveEntry& e : part) out.push_back(std::move(e));
}

// The backdrop over the dimmed scene: one opaque panel over the whole
// screen, so that nothing of the title (whose menu the configuration, replay
// and records screens open over) reads between a menu's rows.
void MenuBack(std::vector<ArchiveEntry>& out) {
    Layout l;
    l.images.push_back({"menu_back.bmp", 0, 0, 640, 480});
    l.objects.push_back(LayoutObject::Sprite(0, 0, 0, 0));
    out.push_back({"data/menu/menuBack.dat", EncodeLayout(l)});
    out.push_back({"data/menu/menu_back.bmp", LabelledBox(640, 480, 0xFF101828u, "", 2)});
}

}  // namespace

std::vector<ArchiveEntry> SampleEarlierMenuEntries() {
    std::vector<ArchiveEntry> out;
    MenuBack(out);
    Append(out, SampleMenuFrameEntries(kEarlierDialogAnswers));
    // The later game's select menu and continue prompt serve as they are;
    // the practice menu is this game's own, and it tells this game's
    // function keys: in practice only the cards' two.
    Append(out, SampleSelectMenuEntries());
    AddSampleGuides(out, {kSelectMenuGuide, kProfileChooserGuide});
    Append(out, SampleEarlierPracticeEntries());
    AddSampleGuides(out, {kPracticeMenuGuide});
    Append(out, SampleProfileMenuEntries());
    Append(out, SampleKeyConfigEntries());
    Append(out, SamplePauseMenuEntries());
    // The records' pictures; their tables are the title's. The layout is
    // this game's own: its end-of-battle menu draws the layout as it is, so
    // the heading over the won cards (their rows from (60, 125)) is an
    // unnamed object, shown without set-up; it stands above the records'
    // rows too (from (152, 96)), whose anchor 100 the records screen shows,
    // so it names what both lists hold.
    for (ArchiveEntry& e : SampleRecordsEntries())
        if (e.name == "data/menu/result/result_anchor.bmp") out.push_back(std::move(e));
    out.push_back(
        {"data/menu/result/result_won.bmp", LabelledBox(120, 14, 0xC0304080u, "CARDS", 2)});
    Layout l;
    l.images.push_back({"result_anchor.bmp", 0, 0, 32, 256});
    l.images.push_back({"result_won.bmp", 0, 0, 120, 14});
    l.objects.push_back(LayoutObject::Sprite(100, 0, 24, 96));
    l.objects.push_back(LayoutObject::Sprite(0, 1, 60, 78));
    out.push_back({"data/menu/result/result.dat", EncodeLayout(l)});
    return out;
}

}  // namespace tools
