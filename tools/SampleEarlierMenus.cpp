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

// The backdrop over the dimmed scene: one plain panel behind the menus.
void MenuBack(std::vector<ArchiveEntry>& out) {
    Layout l;
    l.images.push_back({"menu_back.bmp", 0, 0, 640, 400});
    l.objects.push_back(LayoutObject::Sprite(0, 0, 0, 40));
    out.push_back({"data/menu/menuBack.dat", EncodeLayout(l)});
    out.push_back({"data/menu/menu_back.bmp", LabelledBox(640, 400, 0x80101828u, "", 2)});
}

}  // namespace

std::vector<ArchiveEntry> SampleEarlierMenuEntries() {
    std::vector<ArchiveEntry> out;
    MenuBack(out);
    Append(out, SampleMenuFrameEntries());
    Append(out, SampleMenuEntries());
    Append(out, SampleProfileMenuEntries());
    Append(out, SampleKeyConfigEntries());
    Append(out, SamplePauseMenuEntries());
    // The end-of-battle menu's layout; the records' tables are the title's.
    for (ArchiveEntry& e : SampleRecordsEntries())
        if (e.name.rfind("data/menu/result/", 0) == 0) out.push_back(std::move(e));
    return out;
}

}  // namespace tools
