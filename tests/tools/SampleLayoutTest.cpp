#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/PauseMenuItems.h"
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

// Object ids a layout must hold: single ids, and runs written as
// {first, last, step}.
struct Ids {
    uint32_t first, last = 0, step = 1;
};
struct LitObjects {
    const char* layout;
    std::initializer_list<Ids> ids;
};

// Every object a screen looks up to show or place is in its layout: a
// missing one gives the screen a hidden stand-in, so that choice or answer
// simply never appears.
void ExpectLayoutsHoldTheirObjects(const Files& files, std::initializer_list<LitObjects> screens) {
    for (const LitObjects& screen : screens) {
        SCOPED_TRACE(screen.layout);
        const auto file = files.find(screen.layout);
        ASSERT_NE(file, files.end());
        DesignFileData layout;
        std::string error;
        ASSERT_TRUE(ParseDesignFile(file->second.data(), file->second.size(), &layout, &error))
            << error;
        std::set<uint32_t> held;
        for (const DesignObjectRecord& o : layout.objects) held.insert(o.id);
        for (const Ids& run : screen.ids)
            for (uint32_t id = run.first; id <= std::max(run.first, run.last); id += run.step)
                EXPECT_TRUE(held.count(id)) << "object " << id;
    }
}

// What the pause menu reads, top to bottom, in each game mode: the first
// row resumes, fitting a story's scene as well as a fight.
TEST(SampleLayouts, ThePauseMenuReadsItsItemsInEveryMode) {
    const Files files = SampleScreens({tools::SamplePauseMenuEntries});
    const std::vector<std::string> story = {"RESUME", "1P KEY CONFIG", "BACK TO THE SELECT",
                                            "BACK TO THE TITLE"};
    struct Case {
        int32_t mode;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {0, story},
        {1, story},
        {2, story},
        {3,
         {"RESUME", "1P KEY CONFIG", "2P KEY CONFIG", "BACK TO THE SELECT", "BACK TO THE TITLE"}},
        // Started from the records screen, it goes back to that screen.
        {7, {"RESUME", "1P KEY CONFIG", "BACK TO THE RECORDS"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        const PauseMenuItems menu = PauseMenuItemsFor(c.mode);
        ASSERT_TRUE(files.count(menu.layout)) << menu.layout;
        const std::vector<uint8_t>& data = files.at(menu.layout);
        DesignFileData layout;
        std::string error;
        ASSERT_TRUE(ParseDesignFile(data.data(), data.size(), &layout, &error)) << error;
        std::vector<std::string> rows;
        for (size_t i = 0; i < menu.items.size(); ++i) {
            const auto object =
                std::find_if(layout.objects.begin(), layout.objects.end(),
                             [&](const DesignObjectRecord& o) { return o.id == 100 + 10 * i; });
            ASSERT_NE(object, layout.objects.end()) << "row " << i;
            ASSERT_LT(object->image, layout.images.size());
            const std::string& picture = layout.images[object->image].name;
            int32_t item = -1;
            ASSERT_EQ(std::sscanf(picture.c_str(), "item_%d.bmp", &item), 1) << picture;
            EXPECT_EQ(item, menu.items[i]) << picture;
            rows.push_back(tools::SamplePausePictureLabel(picture));
        }
        EXPECT_EQ(rows, c.rows);
    }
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

TEST(SampleLayouts, EveryObjectAMenuShowsIsInItsLayout) {
    // The frame, the dialog with its answers and the practice menu.
    ExpectLayoutsHoldTheirObjects(
        SampleScreens({tools::SampleTitleEntries, tools::SampleMenuEntries}),
        {
            {"data/menu/menuProfile.dat", {{100, 101}}},
            {"data/menu/menuProfileEdit.dat", {{100}}},
            {"data/menu/menuWindow.dat", {{21}, {122, 123}, {222, 223}}},
            {"data/menu/practice/practice.dat",
             {{1000, 1900, 100},
              {100},
              {200, 206},
              {300, 303},
              {400, 401},
              {500, 504},
              {600, 601},
              {700, 703}}},
        });
    ExpectLayoutsHoldTheirObjects(
        SampleScreens({tools::SampleEarlierTitleEntries, tools::SampleEarlierMenuEntries,
                       tools::SampleEarlierDeckEntries}),
        {
            {"data/menu/menuProfile.dat", {{100, 101}}},
            {"data/menu/menuProfileEdit.dat", {{100}}},
            {"data/menu/menuWindow.dat", {{21}, {122, 123}, {222, 223}}},
            {"data/menu/practice/practice.dat",
             {{1000, 1900, 100},
              {100},
              {200, 205},
              {300, 303},
              {400, 403},
              {500, 504},
              {600, 601},
              {700, 703}}},
            {"data/menu/battle/pause.dat", {{100, 140, 10}}},
            {"data/menu/battle/pauseStory.dat", {{100, 130, 10}}},
            {"data/menu/battle/pausePractice.dat", {{100, 120, 10}}},
            {"data/menu/select/select.dat", {{100, 170, 10}}},
            {"data/menu/config/config.dat",
             {{100, 105}, {200, 203}, {300}, {400}, {500, 501}, {600, 601}}},
            {"data/menu/replay/replay.dat", {{100, 102}}},
            {"data/menu/musicroom/musicroom.dat", {{100}}},
            {"data/menu/result/result.dat", {{100}}},
            {"data/profile/profile.dat", {{20}, {100, 106}}},
            {"data/profile/keyconfig/keyconfig.dat", {{100}, {103}, {120, 121}}},
            {"data/profile/deck1/deck1.dat", {{100, 115}}},
            {"data/profile/deck2/deck2.dat",
             {{100, 106}, {121}, {123, 124}, {130}, {141}, {200, 204}, {1001, 1002}}},
        });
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
    const auto laterFrame = [] {
        return tools::SampleMenuFrameEntries(tools::kLaterDialogAnswers);
    };
    for (std::vector<tools::ArchiveEntry> (*frame)() :
         {+laterFrame, &tools::SampleEarlierMenuEntries}) {
        const Files files = SampleScreens({frame, tools::SampleConnectMenuEntries});
        int64_t top = 0, bottom = 0;
        ASSERT_TRUE(
            RowsOf(files, "data/menu/menuWindow.dat", {21, 122, 123, 222, 223}, &top, &bottom));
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

// The deck editor's card cost, a number drawn leftward from its x, stands
// right of the COST box with room for two digits, in both games: its digit
// was cut by the box's right edge.
TEST(SampleLayouts, TheDeckEditorsCostStandsClearOfItsBox) {
    for (std::vector<tools::ArchiveEntry> (*entries)() :
         {&tools::SampleDeckEditorEntries, &tools::SampleEarlierDeckEntries}) {
        const Files files = SampleScreens({entries});
        const auto file = files.find("data/profile/deck2/deck2.dat");
        ASSERT_NE(file, files.end());
        DesignFileData layout;
        std::string error;
        ASSERT_TRUE(ParseDesignFile(file->second.data(), file->second.size(), &layout, &error))
            << error;
        const DesignObjectRecord* cost = nullptr;
        const DesignObjectRecord* box = nullptr;
        for (const DesignObjectRecord& o : layout.objects) {
            if (o.id == 130) cost = &o;
            if (o.image < layout.images.size() && layout.images[o.image].name == "cost.bmp")
                box = &o;
        }
        ASSERT_TRUE(cost && box);
        const int64_t boxRight = int64_t{box->x} + layout.images[box->image].width;
        EXPECT_GE(int64_t{cost->x} - 2 * int64_t{cost->cellWidth}, boxRight);
        // Level with the box.
        EXPECT_LT(cost->y, box->y + static_cast<int32_t>(layout.images[box->image].height));
        EXPECT_GT(cost->y + static_cast<int32_t>(cost->cellHeight), box->y);
    }
}

}  // namespace
