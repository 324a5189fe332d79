#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/Design.h"
#include "tools/Archive.h"
#include "tools/SampleConfigMenu.h"
#include "tools/SampleConnectMenu.h"
#include "tools/SampleDeckEditor.h"
#include "tools/SampleEarlierDecks.h"
#include "tools/SampleEarlierMenus.h"
#include "tools/SampleEarlierSelect.h"
#include "tools/SampleEarlierStory.h"
#include "tools/SampleEarlierTitle.h"
#include "tools/SampleHud.h"
#include "tools/SampleKeyConfig.h"
#include "tools/SampleMenus.h"
#include "tools/SampleMusicRoom.h"
#include "tools/SampleProfileMenu.h"
#include "tools/SampleRecords.h"
#include "tools/SampleReplayMenu.h"
#include "tools/SampleScenarioSelect.h"
#include "tools/SampleSelect.h"
#include "tools/SampleTitle.h"

namespace {

using Files = std::map<std::string, std::vector<uint8_t>>;

Files SampleScreens(std::initializer_list<std::vector<tools::ArchiveEntry> (*)()> parts) {
    Files files;
    for (auto part : parts)
        for (tools::ArchiveEntry& e : part()) files[e.name] = std::move(e.data);
    return files;
}

int32_t ReadInt32(const std::vector<uint8_t>& b, size_t at) {
    int32_t v = 0;
    std::memcpy(&v, b.data() + at, sizeof v);
    return v;
}

// Every rectangle a screen layout cuts out of a picture lies inside it: a
// rectangle past the picture's edge shows the picture wrapped round (a label
// drawn twice, or a stray strip of another part).
void ExpectLayoutsFitTheirPictures(const Files& files) {
    int layouts = 0;
    for (const auto& [name, data] : files) {
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".dat") != 0) continue;
        DesignFileData layout;
        std::string error;
        if (!ParseDesignFile(data.data(), data.size(), &layout, &error)) continue;
        ++layouts;
        const std::string folder = name.substr(0, name.rfind('/') + 1);
        for (const DesignImageRecord& image : layout.images) {
            const auto picture = files.find(folder + image.name);
            if (picture == files.end()) continue;  // from another part of the set
            const std::vector<uint8_t>& bmp = picture->second;
            if (bmp.size() < 26 || bmp[0] != 'B' || bmp[1] != 'M') continue;
            const int64_t w = ReadInt32(bmp, 18), h = std::abs(ReadInt32(bmp, 22));
            EXPECT_LE(int64_t{image.x} + image.width, w) << name << ": " << image.name;
            EXPECT_LE(int64_t{image.y} + image.height, h) << name << ": " << image.name;
        }
    }
    EXPECT_GT(layouts, 5);
}

TEST(SampleLayouts, EveryRectangleLiesInsideItsPicture) {
    ExpectLayoutsFitTheirPictures(SampleScreens(
        {tools::SampleTitleEntries, tools::SampleHudEntries, tools::SampleSelectEntries,
         tools::SampleScenarioSelectEntries, tools::SampleMenuEntries,
         tools::SampleKeyConfigEntries, tools::SampleDeckEditorEntries,
         tools::SampleConfigMenuEntries, tools::SampleProfileMenuEntries,
         tools::SampleReplayMenuEntries, tools::SampleMusicRoomEntries,
         tools::SampleConnectMenuEntries, tools::SampleRecordsEntries}));
    ExpectLayoutsFitTheirPictures(
        SampleScreens({tools::SampleEarlierTitleEntries, tools::SampleEarlierSelectEntries,
                       tools::SampleEarlierMenuEntries, tools::SampleEarlierDeckEntries,
                       tools::SampleEarlierStoryEntries, tools::SampleConnectMenuEntries}));
}

// The rows of the screen a layout's objects of the ids cover, as [top, bottom).
bool RowsOf(const Files& files, const std::string& name, std::initializer_list<uint32_t> ids,
            int64_t* top, int64_t* bottom) {
    const auto file = files.find(name);
    if (file == files.end()) return false;
    DesignFileData layout;
    std::string error;
    if (!ParseDesignFile(file->second.data(), file->second.size(), &layout, &error)) return false;
    *top = INT64_MAX;
    *bottom = INT64_MIN;
    for (const DesignObjectRecord& o : layout.objects) {
        if (std::find(ids.begin(), ids.end(), o.id) == ids.end() || o.image >= layout.images.size())
            continue;
        *top = std::min<int64_t>(*top, o.y);
        *bottom = std::max<int64_t>(*bottom, int64_t{o.y} + layout.images[o.image].height);
    }
    return *top < *bottom;
}

// The network menu's dialog (its window, answers, number entry and address
// row) opens over the menu's items: no item shares a screen row with it, in
// either game.
TEST(SampleLayouts, TheNetworkMenusItemsStayClearOfItsDialog) {
    for (auto frame : {tools::SampleMenuFrameEntries, tools::SampleEarlierMenuEntries}) {
        const Files files = SampleScreens({frame, tools::SampleConnectMenuEntries});
        int64_t top = 0, bottom = 0;
        ASSERT_TRUE(
            RowsOf(files, "data/menu/menuWindow.dat", {21, 122, 0x7B, 222, 223}, &top, &bottom));
        for (uint32_t item = 100; item <= 106; ++item) {
            int64_t itemTop = 0, itemBottom = 0;
            ASSERT_TRUE(
                RowsOf(files, "data/menu/connect/connect.dat", {item}, &itemTop, &itemBottom))
                << item;
            EXPECT_TRUE(itemBottom <= top || itemTop >= bottom)
                << "item " << item << " rows " << itemTop << "-" << itemBottom << ", dialog " << top
                << "-" << bottom;
        }
    }
}

}  // namespace
