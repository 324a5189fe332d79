#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/ShellServices.h"
#include "shell/FileList.h"
#include "shell/GameState.h"
#include "shell/ReplayRecorder.h"
#include "tests/fixtures/Fixtures.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const CFileList& list) {
    return std::vector<std::string>(list.entryNames.begin(), list.entryNames.end());
}

void WriteVersion(const std::string& path, uint32_t version) {
    fixtures::WriteBytes(
        path, {static_cast<uint8_t>(version), static_cast<uint8_t>(version >> 8),
               static_cast<uint8_t>(version >> 16), static_cast<uint8_t>(version >> 24), 0, 0});
}

TEST(FileList, AnEmptyFolderHasNoRowsAndNothingAtIndexZero) {
    fixtures::TempDir dir(true);
    fs::create_directory("replay");
    CReplayList list;
    list.Rescan();
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_TRUE(list.rowTextures.empty());
    EXPECT_EQ(list.GetEntryName(0), nullptr);
    EXPECT_EQ(list.IsDirectory(0), 0);
    list.DrawEntry(0, 0, 0);  // draws nothing, reads nothing
    list.EnterDirectory(0);
    EXPECT_EQ(list.GetFolder(), "replay");
}

TEST(FileList, FoldersComeFirstAndUnlistableNamesAreSkipped) {
    fixtures::TempDir dir(true);
    for (const char* f : {"replay/a.rep", "replay/B.REP", "replay/c.txt", "replay/<b>x.rep",
                          "replay/tab\tname.rep", "replay/zeta/x.rep", "replay/Story/y.rep"})
        fixtures::WriteText(dir.File(f), "x");
    CReplayList list;
    list.Rescan();
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Story", "zeta", "a.rep", "B.REP"}));
    EXPECT_EQ(std::vector<uint8_t>(list.folderFlags.begin(), list.folderFlags.end()),
              (std::vector<uint8_t>{1, 1, 0, 0}));
    EXPECT_EQ(list.FindEntry("b.rep"), 3);
    EXPECT_EQ(list.FindEntry("nothing"), -1);

    list.EnterDirectory(2);  // a file: nothing changes
    list.EnterDirectory(9);
    EXPECT_EQ(list.GetFolder(), "replay");
    EXPECT_TRUE(list.GoUp());  // the root cannot be left
    list.EnterDirectory(0);
    EXPECT_EQ(list.GetFolder(), "replay/Story");
    list.Rescan();
    EXPECT_EQ(Names(list), (std::vector<std::string>{"y.rep"}));
    EXPECT_FALSE(list.GoUp());
    EXPECT_EQ(list.GetFolder(), "replay");
}

TEST(FileList, SeventeenRowsMakeTwoBlocksSizedByTheirOwnRows) {
    fixtures::TempDir dir(true);
    for (int i = 0; i < 17; ++i) {
        std::string name = "profile/p" + std::string(i == 3 ? 10 : 1, static_cast<char>('a' + i));
        fixtures::WriteText(dir.File(name + ".pf"), "x");
    }
    fixtures::WriteText(dir.File("profile/zzzzzzzzzzzzzzzzzzzz.pf"), "x");
    CProfileList list;
    list.Rescan();
    ASSERT_EQ(list.GetCount(), 18u);
    ASSERT_EQ(list.rowTiles.size(), 2u);
    EXPECT_EQ(list.rowTextures.size(), 2u);
    // The first block's longest row is "pdddddddddd" (11 bytes), the second's
    // the 20 z's; 7 pixels a byte plus 4, 16 pixels a row.
    EXPECT_FLOAT_EQ(list.rowTiles[0].m_cellWidth, 7.0f * 11 + 4);
    EXPECT_FLOAT_EQ(list.rowTiles[1].m_cellWidth, 7.0f * 20 + 4);
    EXPECT_FLOAT_EQ(list.rowTiles[1].m_cellHeight, 16.0f);
    EXPECT_TRUE(list.Contains("PA.PF"));
    list.ReleaseTextures();
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_TRUE(list.rowTiles.empty());
}

TEST(FileList, NamesAreShortenedByExtensionAndByteLimit) {
    struct Case {
        std::string name;
        int32_t extension;
        uint32_t limit;
        std::string shown;
    };
    const std::string forty(40, 'r');
    // The 36th and 37th bytes one double-byte character; a lead byte last.
    const std::string straddle = std::string(35, 'a') + "\x82\xA0" + "bb.rep";
    const std::string lastLead = "ab\x82";
    // clang-format off
    const Case cases[] = {
        {forty + ".rep", 4, 36, std::string(36, 'r')},
        {straddle, 4, 36, std::string(35, 'a') + "\x82\xA0"},
        {"abc.pf", 3, 24, "abc"},
        {std::string(30, 'n') + ".pf", 3, 24, std::string(24, 'n')},
        {lastLead, 0, 3, lastLead},
        {lastLead + ".pf", 3, 0, lastLead},
        {".pf", 4, 0, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        CFileList list;
        list.extensionLength = c.extension;
        list.nameByteLimit = c.limit;
        std::string name = c.name;
        list.FormatEntryName(name);
        EXPECT_EQ(name, c.shown) << c.name;
    }
}

TEST(FileList, ReplaysOfAnotherVersionAndFoldersAreColoured) {
    fixtures::TempDir dir(true);
    SetEarlierGameDataMissing(false);
    WriteVersion(dir.File("replay/same.rep"), 200);
    WriteVersion(dir.File("replay/reduced.rep"), 200 + 0x10000);  // low 16 bits match
    WriteVersion(dir.File("replay/other.rep"), 201);
    fixtures::WriteText(dir.File("replay/short.rep"), "ab");
    fs::create_directory(dir.File("replay/sub"));
    CReplayList list;
    list.Rescan();
    ASSERT_EQ(Names(list), (std::vector<std::string>{"sub", "other.rep", "reduced.rep", "same.rep",
                                                     "short.rep"}));
    std::vector<std::string> rows;
    for (size_t i = 0; i < list.GetCount(); ++i) {
        std::string text;
        list.FormatRow(text, i);
        rows.push_back(text);
    }
    EXPECT_EQ(rows,
              (std::vector<std::string>{"<color 40FF40>sub</color>", "<color 404040>other</color>",
                                        "reduced", "same", "<color 404040>short</color>"}));
    // Without the earlier game's data the whole word counts.
    SetEarlierGameDataMissing(true);
    std::string reduced, same;
    list.FormatRow(reduced, 2);
    list.FormatRow(same, 3);
    EXPECT_EQ(reduced, "reduced");
    EXPECT_EQ(same, "<color 404040>same</color>");
    SetEarlierGameDataMissing(false);
    EXPECT_EQ(ReplayRecorder::ReadFileVersion("replay/short.rep"), -1);
    EXPECT_EQ(ReplayRecorder::ReadFileVersion("replay/none.rep"), -1);
}

}  // namespace
