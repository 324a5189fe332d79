#include "tools/SampleConnectMenu.h"

#include <cstdint>
#include <string>

#include "tools/Formats.h"
#include "tools/Layout.h"
#include "tools/PixelText.h"
#include "tools/SampleTitle.h"

namespace tools {

std::vector<ArchiveEntry> SampleConnectMenuEntries() {
    const std::string dir = "data/menu/connect/";
    std::vector<ArchiveEntry> out;
    Layout l;
    const char* items[7] = {"HOST",      "JOIN BY ADDRESS", "ADDRESS BOOK", "HISTORY",
                            "CLIPBOARD", "PROFILE",         "BACK"};
    // The dialog window, with the number entry and the address list drawn in
    // it, opens across the middle of the screen over this menu: the items
    // stand above and below it, so that none is hidden while the menu asks
    // or waits.
    const int rows[7] = {80, 108, 136, 164, 276, 304, 332};
    for (uint32_t i = 0; i < 7; ++i) {
        const std::string name = "connect_" + std::to_string(100 + i) + ".bmp";
        l.images.push_back({name, 0, 0, 256, 24});
        l.objects.push_back(LayoutObject::Sprite(100 + i, i, 64, rows[i]));
        out.push_back({dir + name, LabelledBox(256, 24, 0xC0304080u, items[i], 2)});
    }
    out.push_back({dir + "connect.dat", EncodeLayout(l)});
    // The port and the address entries: a digit at a time.
    out.push_back({"data/guide/00.bmp",
                   LabelledBox(640, 16, 0xC0000000u,
                               "LEFT/RIGHT DIGIT  UP/DOWN CHANGE  Z DECIDE  X OR ESC BACK", 2)});
    out.push_back(
        {"data/guide/01.bmp", LabelledBox(640, 16, 0xC0000000u, "WAITING  X OR ESC CANCEL", 2)});
    out.push_back(
        {"data/guide/22.bmp",
         LabelledBox(640, 16, 0xC0000000u, "WAITING FOR THE NEXT MATCH  X OR ESC LEAVE", 2)});
    return out;
}

}  // namespace tools
