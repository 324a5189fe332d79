#include <gtest/gtest.h>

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

}  // namespace
