#include "tools/SampleProfileMenu.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "tools/Formats.h"
#include "tools/Layout.h"
#include "tools/PixelText.h"
#include "tools/SampleTitle.h"

namespace tools {

namespace profilemenu {
namespace {

constexpr uint32_t kItemFill = 0xC0304060u;
constexpr uint32_t kFieldFill = 0xE0203020u;
// Left of the profile list, which the chooser draws from x 352.
constexpr int kLeft = 48;
constexpr int kTop = 120;
constexpr int kStep = 36;
constexpr int kItemWidth = 256;
constexpr int kItemHeight = 24;

}  // namespace
}  // namespace profilemenu

std::vector<ArchiveEntry> SampleProfileMenuEntries() {
    using namespace profilemenu;
    const std::string dir = "data/profile/";
    std::vector<ArchiveEntry> out;
    Layout l;
    auto picture = [&](uint32_t id, int x, int y, int w, int h, const std::string& label,
                       uint32_t fill) {
        const std::string name = "profile_" + std::to_string(id) + ".bmp";
        const auto image = static_cast<uint32_t>(l.images.size());
        l.images.push_back({name, 0, 0, static_cast<uint32_t>(w), static_cast<uint32_t>(h)});
        l.objects.push_back(LayoutObject::Sprite(id, image, x, y));
        out.push_back({dir + name, LabelledBox(w, h, fill, label, 2)});
    };
    const char* items[7] = {"EDIT DECKS", "KEY CONFIG", "NEW PROFILE", "COPY",
                            "DELETE",     "RENAME",     "BACK"};
    for (int i = 0; i < 7; ++i)
        picture(100u + static_cast<uint32_t>(i), kLeft, kTop + kStep * i, kItemWidth, kItemHeight,
                items[i], kItemFill);
    // The typed name is drawn 116 right and 25 down of the field's corner:
    // the label stands left of it, on the same line.
    {
        constexpr int w = 560, h = 56;
        std::vector<uint32_t> argb(static_cast<size_t>(w) * h, kFieldFill);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
                    argb[static_cast<size_t>(y) * w + x] = 0xFFFFFFFFu;
        DrawPixelText(argb, w, h, 16, 26, "NAME:", 0xFFFFFFFFu, 2);
        const auto image = static_cast<uint32_t>(l.images.size());
        l.images.push_back({"profile_20.bmp", 0, 0, w, h});
        l.objects.push_back(LayoutObject::Sprite(20, image, 40, 392));
        out.push_back({dir + "profile_20.bmp", EncodeBitmap32(w, h, argb)});
    }
    out.push_back({dir + "profile.dat", EncodeLayout(l)});

    AddSampleGuides(out, {
                             {2, "LEFT/RIGHT ANSWER  Z DECIDE  X BACK"},
                             {8, "UP/DOWN CHOOSE  Z DECIDE  X OR ESC LEAVE"},
                             {9, "TYPE A NAME  ENTER DECIDE  ESC BACK"},
                             {10, "Z OR X CLOSE"},
                         });
    return out;
}

}  // namespace tools
