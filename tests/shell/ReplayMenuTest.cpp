// The replay menu: browsing the replay folder and its sub-folders, playing a
// replay (and refusing damaged, foreign or escaping ones without losing
// anything), deleting after a question, and the ways out.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "battle/CharacterManager.h"
#include "common/ReplayMenuText.h"
#include "engine/FileAccess.h"
#include "engine/Scene.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/Menu.h"
#include "shell/ReplayMenu.h"
#include "shell/ReplayRecorder.h"
#include "shell/Title.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"
#include "tests/shell/ReplayTestSupport.h"
#include "tests/shell/ShellTestSupport.h"
#include "tools/Layout.h"

namespace fs = std::filesystem;

namespace {

using shelltest::PressMenuInput;
using shelltest::TapMenu;

using shelltest::kGrey;
using shelltest::kWhite;

class ReplayMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(fixtures::StartGraphics(&error)) << error;
        g_useConvertedResources = false;
        InitInputs();
        LoadMenuResources(GetMenuInput());
        WriteScreen();
        fs::create_directories(dir_.File("replay"));
    }
    void TearDown() override {
        PressMenuInput(-1);
        SetKeyState(1, 0);
        HideDialog();
        CloseMenus();
        ReleaseMenuResources();
        g_sceneRequest = kNoSceneRequest;
    }
    void WriteScreen() {
        fixtures::WritePicture32(dir_.File("data/menu/replay/entry.bmp"), 4, 4,
                                 std::vector<uint32_t>(16, kWhite));
        tools::Layout l;
        l.images = {{"entry.bmp", 0, 0, 4, 4}};
        for (uint32_t id = 100; id <= 102; ++id)
            l.objects.push_back(tools::LayoutObject::Sprite(id, 0, 64, static_cast<int32_t>(id)));
        fixtures::WriteBytes(dir_.File("data/menu/replay/replay.dat"), tools::EncodeLayout(l));
    }
    void Replay(const std::string& name, uint32_t version = 200) {
        fixtures::WriteBytes(dir_.File("replay/" + name), replaytest::VersusReplayBytes(version));
    }
    // From the entries into play (0) or delete (1).
    static void Enter(CMenuReplay& menu, int entry) {
        for (int i = 0; i < entry; ++i) ASSERT_TRUE(TapMenu(menu, -1, 1));
        ASSERT_TRUE(TapMenu(menu, 0));
    }
    static std::vector<uint32_t> Colours(const CMenuReplay& menu) {
        return {menu.EntryColour(0), menu.EntryColour(1), menu.EntryColour(2)};
    }

    fixtures::TempDir dir_{true};
    replaytest::ReplayEnvironment replayClock_;
};

TEST_F(ReplayMenuTest, WithoutReplaysPlayAndDeleteDoNothingAndTheMenuCloses) {
    g_sceneRequestMode = kModeStory;
    CMenuReplay menu;
    EXPECT_EQ(g_sceneRequestMode, kModeVersus);
    EXPECT_EQ(menu.row.count, 1);  // an empty list still has one cursor row
    for (int entry : {0, 1}) {
        menu.entry.position = entry;
        ASSERT_TRUE(TapMenu(menu, 0));
        EXPECT_EQ(menu.mode, CMenuReplay::kEntries);
        EXPECT_EQ(Colours(menu), (std::vector<uint32_t>{kWhite, kWhite, kWhite}));
    }
    // Back by its entry, by cancel, and by Escape at once.
    menu.entry.position = 2;
    PressMenuInput(0);
    EXPECT_FALSE(menu.Update());
    PressMenuInput(1);
    EXPECT_FALSE(menu.Update());
    PressMenuInput(-1);
    SetKeyState(1, 1);
    EXPECT_FALSE(menu.Update());
    SetKeyState(1, 0);
    PressMenuInput(-1);
    EXPECT_TRUE(menu.Update());
}

TEST_F(ReplayMenuTest, PlayingLoadsTheRowsReplayAndAsksForLoading) {
    Replay("a.rep");
    Replay("b.rep");
    CMenuReplay menu;
    ASSERT_EQ(menu.list.GetCount(), 2u);
    Enter(menu, 0);
    EXPECT_EQ(menu.mode, CMenuReplay::kPlay);
    EXPECT_EQ(Colours(menu), (std::vector<uint32_t>{kWhite, kGrey, kGrey}));
    EXPECT_EQ(menu.ShownPath(), "a.rep");
    ASSERT_TRUE(TapMenu(menu, -1, 1));
    EXPECT_EQ(menu.ShownPath(), "b.rep");
    PressMenuInput(0);
    ASSERT_TRUE(menu.Update());
    EXPECT_EQ(g_sceneRequest, kSceneLoading);
    EXPECT_EQ(GetReplayRecorder()->GetFileName(), "replay/b.rep");
    EXPECT_EQ(GetReplayRecorder()->GetMatchCount(), 1u);
    EXPECT_FALSE(IsDialogShown());
    // Back from the playback: the same list, the request gone.
    menu.Resume();
    EXPECT_EQ(g_sceneRequest, kNoSceneRequest);
    EXPECT_EQ(menu.mode, CMenuReplay::kPlay);
    EXPECT_EQ(menu.row.position, 1);
    // A fresh visit starts on the replay played last.
    CMenuReplay again;
    EXPECT_EQ(again.row.position, 1);
    // Cancel at the root goes back to the entries, all white.
    ASSERT_TRUE(TapMenu(menu, 1));
    EXPECT_EQ(menu.mode, CMenuReplay::kEntries);
    EXPECT_EQ(Colours(menu), (std::vector<uint32_t>{kWhite, kWhite, kWhite}));
}

TEST_F(ReplayMenuTest, ADamagedOrForeignReplayIsRefusedWithAMessageAndLosesNothing) {
    Replay("good.rep");
    std::vector<uint8_t> truncated = replaytest::VersusReplayBytes();
    truncated.resize(truncated.size() - 3);
    std::vector<uint8_t> hugeCount = replaytest::VersusReplayBytes();
    const size_t countAt = hugeCount.size() - 12;  // the word count before four words
    hugeCount[countAt + 3] = 0x7F;
    // A fighter id the file format allows but no fighter class builds.
    std::vector<uint8_t> noFighter = replaytest::VersusReplayBytes();
    const size_t secondFighterAt = 4 + 10 + 15;  // version, header, the first player's record
    ASSERT_EQ(noFighter[secondFighterAt], 15);
    noFighter[secondFighterAt] = 20;  // between the playable fighters and the boss
    // The first deck's count made 0x50000000, the file cut after it and made
    // a sparse 3 GiB that could hold that many cards.
    std::vector<uint8_t> longDeck = replaytest::VersusReplayBytes();
    longDeck.resize(4 + 10 + 6);
    longDeck[4 + 10 + 2 + 3] = 0x50;
    longDeck[4 + 10 + 2] = 0;
    // A story left in its first scene: its record holds no input word.
    std::vector<uint8_t> noMatch = replaytest::VersusReplayBytes();
    noMatch.resize(countAt);
    noMatch.insert(noMatch.end(), 4, 0);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        uint64_t sparseSize = 0;  // made that long by a hole after the bytes
    } cases[] = {
        {"x1_foreign.rep", replaytest::VersusReplayBytes(201)},
        {"x2_truncated.rep", truncated},
        {"x3_count.rep", hugeCount},
        {"x4_empty.rep", {}},
        {"x5_nofighter.rep", noFighter},
        {"x6_deck.rep", longDeck, 3ull << 30},
        {"x7_nomatch.rep", noMatch},
    };
    for (const auto& c : cases) {
        fixtures::WriteBytes(dir_.File(std::string("replay/") + c.name), c.bytes);
        if (c.sparseSize) fs::resize_file(dir_.File(std::string("replay/") + c.name), c.sparseSize);
    }
    ASSERT_TRUE(GetReplayRecorder()->LoadReplayFile("replay/good.rep"));
    const ReplayHeader header = GetReplayRecorder()->GetHeader();

    CMenuReplay menu;
    Enter(menu, 0);
    ASSERT_EQ(menu.list.GetCount(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        ASSERT_TRUE(TapMenu(menu, -1, 1));
        ASSERT_EQ(menu.ShownPath(), cases[i].name);
        PressMenuInput(0);
        ASSERT_TRUE(menu.Update());
        EXPECT_EQ(g_sceneRequest, kNoSceneRequest) << cases[i].name;
        EXPECT_TRUE(IsDialogShown()) << cases[i].name;
        EXPECT_EQ(GetDialogText(), ReplayMenuText(kReplayCannotPlay)) << cases[i].name;
        EXPECT_EQ(menu.step, CMenuReplay::kMessage);
        // The recorder keeps the replay it held, the file stays as it was.
        EXPECT_EQ(GetReplayRecorder()->GetMatchCount(), 1u);
        EXPECT_EQ(GetReplayRecorder()->GetHeader(), header);
        const std::string path = dir_.File(std::string("replay/") + cases[i].name);
        if (cases[i].sparseSize)
            EXPECT_EQ(fs::file_size(path), cases[i].sparseSize);
        else
            EXPECT_EQ(fixtures::ReadBytes(path), cases[i].bytes);
        PressMenuInput(-1);
        ASSERT_TRUE(menu.Update());
        ASSERT_TRUE(TapMenu(menu, 0));  // the message closes; browsing again
        EXPECT_FALSE(IsDialogShown());
        EXPECT_EQ(menu.step, CMenuReplay::kBrowsing);
        EXPECT_EQ(menu.mode, CMenuReplay::kPlay);
    }
}

TEST_F(ReplayMenuTest, NamesThatWouldLeaveTheReplayFolderAreNeitherPlayedNorDeleted) {
    Replay("a.rep");
    fixtures::WriteBytes(dir_.File("outside.rep"), replaytest::VersusReplayBytes());
    CMenuReplay menu;
    std::string path;
    ASSERT_TRUE(menu.RowPath(0, &path));
    EXPECT_EQ(path, "replay/a.rep");
    EXPECT_FALSE(menu.RowPath(1, &path));  // past the rows
    // Names and folders as a damaged or tampered listing could hold them.
    const struct {
        const char* folder;
        const char* name;
    } bad[] = {{"replay", ".."},       {"replay", "."},   {"replay", "../outside.rep"},
               {"replay", "a\\..\\b"}, {"replay", ""},    {"replay/..", "outside.rep"},
               {"replayx", "a.rep"},   {"/tmp", "a.rep"}, {"replay//", "a.rep"}};
    for (const auto& b : bad) {
        menu.list.currentFolder = b.folder;
        menu.list.entryNames[0] = b.name;
        EXPECT_FALSE(menu.RowPath(0, &path)) << b.folder << " + " << b.name;
    }
    menu.list.currentFolder = "replay/story";
    menu.list.entryNames[0] = "s.rep";
    EXPECT_TRUE(menu.RowPath(0, &path));
    EXPECT_EQ(path, "replay/story/s.rep");

    // Played: refused with the message; deleted: the file stays.
    menu.list.currentFolder = "replay";
    menu.list.entryNames[0] = "../outside.rep";
    const std::string loaded = GetReplayRecorder()->GetFileName();
    menu.mode = CMenuReplay::kPlay;
    ASSERT_TRUE(TapMenu(menu, 0));
    EXPECT_EQ(g_sceneRequest, kNoSceneRequest);
    EXPECT_EQ(GetReplayRecorder()->GetFileName(), loaded);
    EXPECT_TRUE(IsDialogShown());
    ASSERT_TRUE(TapMenu(menu, 0));
    menu.mode = CMenuReplay::kDelete;
    ASSERT_TRUE(TapMenu(menu, 0));  // the question
    ASSERT_EQ(menu.step, CMenuReplay::kQuestion);
    if (GetDialogPosition() != 0) {
        ASSERT_TRUE(TapMenu(menu, -1, 0, 1));
    }
    ASSERT_TRUE(TapMenu(menu, 0));  // first answer: delete
    EXPECT_EQ(menu.step, CMenuReplay::kMessage);
    EXPECT_TRUE(fs::exists(dir_.File("outside.rep")));
    EXPECT_TRUE(fs::exists(dir_.File("replay/a.rep")));
}

TEST_F(ReplayMenuTest, FoldersKeepTheRowWhereTheyHaveItAndComeBackToTheirRow) {
    Replay("r0.rep");
    for (const char* n : {"a0.rep", "a1.rep"}) Replay(std::string("a/") + n);
    for (const char* n : {"b0.rep", "b1.rep", "b2.rep"}) Replay(std::string("b/") + n);
    Replay("story/s.rep");
    CMenuReplay menu;
    // Folders first: a, b, story, then r0.rep.
    ASSERT_EQ(menu.list.GetCount(), 4u);
    Enter(menu, 0);
    const struct {
        int32_t row;
        const char* folder;
        int32_t inside;  // the row kept, or 0
        const char* shown;
    } cases[] = {
        {1, "replay/b", 1, "b/b1.rep"},         // b has a row 1: kept, shown at the top
        {2, "replay/story", 0, "story/s.rep"},  // story has one row
        {0, "replay/a", 0, "a/a0.rep"},
    };
    for (const auto& c : cases) {
        while (menu.row.position != c.row) ASSERT_TRUE(TapMenu(menu, -1, 1));
        ASSERT_TRUE(TapMenu(menu, 0));
        EXPECT_EQ(menu.list.GetFolder(), c.folder);
        EXPECT_EQ(menu.FolderDepth(), 1u);
        EXPECT_EQ(menu.row.position, c.inside) << c.folder;
        EXPECT_EQ(menu.row.first, c.inside) << c.folder;
        EXPECT_EQ(menu.ShownPath(), c.shown);
        // Up again: the folder's own row, shown at the top.
        ASSERT_TRUE(TapMenu(menu, 1));
        EXPECT_EQ(menu.list.GetFolder(), "replay");
        EXPECT_EQ(menu.FolderDepth(), 0u);
        EXPECT_EQ(menu.row.position, c.row);
        EXPECT_EQ(menu.row.first, c.row);
        EXPECT_EQ(menu.mode, CMenuReplay::kPlay);
    }
    // A replay inside a folder plays by its full path.
    while (menu.row.position != 2) ASSERT_TRUE(TapMenu(menu, -1, 1));
    ASSERT_TRUE(TapMenu(menu, 0));
    PressMenuInput(0);
    ASSERT_TRUE(menu.Update());
    EXPECT_EQ(g_sceneRequest, kSceneLoading);
    EXPECT_EQ(GetReplayRecorder()->GetFileName(), "replay/story/s.rep");
}

TEST_F(ReplayMenuTest, DeletingAsksFirstAndRebuildsTheList) {
    for (const char* n : {"a.rep", "b.rep", "c.rep"}) Replay(n);
    CMenuReplay menu;
    Enter(menu, 1);
    EXPECT_EQ(menu.mode, CMenuReplay::kDelete);
    EXPECT_EQ(Colours(menu), (std::vector<uint32_t>{kGrey, kWhite, kGrey}));
    auto ask = [&] {
        ASSERT_TRUE(TapMenu(menu, 0));
        ASSERT_EQ(menu.step, CMenuReplay::kQuestion);
        EXPECT_TRUE(IsDialogShown());
    };
    auto answer = [&](int position) {
        if (GetDialogPosition() != position) {
            ASSERT_TRUE(TapMenu(menu, -1, 0, 1));
        }
        ASSERT_TRUE(TapMenu(menu, 0));
    };
    // The second answer and cancel keep the file.
    ask();
    answer(1);
    EXPECT_EQ(menu.step, CMenuReplay::kBrowsing);
    ask();
    ASSERT_TRUE(TapMenu(menu, 1));
    EXPECT_EQ(menu.step, CMenuReplay::kBrowsing);
    EXPECT_EQ(menu.list.GetCount(), 3u);
    // Moving does not re-render the path in delete mode.
    ASSERT_TRUE(TapMenu(menu, -1, -1));
    EXPECT_EQ(menu.row.position, 2);
    EXPECT_EQ(menu.ShownPath(), "a.rep");
    // The first answer deletes the last row; the cursor goes to row 0.
    ask();
    answer(0);
    EXPECT_EQ(menu.step, CMenuReplay::kMessage);
    EXPECT_FALSE(fs::exists(dir_.File("replay/c.rep")));
    EXPECT_EQ(menu.list.GetCount(), 2u);
    EXPECT_EQ(menu.row.position, 0);
    EXPECT_EQ(menu.row.count, 2);
    ASSERT_TRUE(TapMenu(menu, 0));  // the message closes
    EXPECT_EQ(menu.step, CMenuReplay::kBrowsing);
    // A file gone behind the menu's back: the failure message, the list as it was.
    ASSERT_TRUE(TapMenu(menu, -1, 1));
    fs::remove(dir_.File("replay/b.rep"));
    ask();
    answer(0);
    EXPECT_EQ(menu.step, CMenuReplay::kMessage);
    EXPECT_EQ(menu.list.GetCount(), 2u);
    ASSERT_TRUE(TapMenu(menu, 0));
    // Cancel at the root: the entries, white again.
    ASSERT_TRUE(TapMenu(menu, 1));
    EXPECT_EQ(menu.mode, CMenuReplay::kEntries);
    EXPECT_EQ(Colours(menu), (std::vector<uint32_t>{kWhite, kWhite, kWhite}));
}

TEST_F(ReplayMenuTest, EscapeDuringTheQuestionClosesTheMenuAndItsDialog) {
    Replay("a.rep");
    CMenuReplay menu;
    Enter(menu, 1);
    ASSERT_TRUE(TapMenu(menu, 0));
    ASSERT_TRUE(IsDialogShown());
    SetKeyState(1, 1);
    EXPECT_FALSE(menu.Update());
    SetKeyState(1, 0);
    EXPECT_FALSE(IsDialogShown());
    EXPECT_TRUE(fs::exists(dir_.File("replay/a.rep")));
}

TEST_F(ReplayMenuTest, PagingMovesByTwelveRows) {
    for (int i = 0; i < 30; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "r%02d.rep", i);
        Replay(name);
    }
    CMenuReplay menu;
    Enter(menu, 0);
    ASSERT_TRUE(TapMenu(menu, -1, 0, 1));
    EXPECT_EQ(menu.row.position, 12);
    EXPECT_EQ(menu.row.first, 12);
    EXPECT_EQ(menu.ShownPath(), "r12.rep");
    ASSERT_TRUE(TapMenu(menu, -1, 0, -1));
    EXPECT_EQ(menu.row.position, 0);
    EXPECT_EQ(menu.ShownPath(), "r00.rep");
}

TEST_F(ReplayMenuTest, TheTitlesReplayItemOpensItAndAChosenReplayTakesTheTitleToLoading) {
    shelltest::InstalledShell shell;
    SetLoaderJobWork([](int32_t) {});
    Replay("a.rep");
    auto title = std::make_unique<CTitle>();
    title->Enter(kSceneSelectScenario);
    for (int i = 0; i < 16; ++i) ASSERT_EQ(title->Update(), kSceneTitle);
    title->cursor.position = kItemReplay;
    PressMenuInput(0);
    EXPECT_EQ(title->Update(), kSceneTitle);
    auto* menu = dynamic_cast<CMenuReplay*>(GetTopMenu());
    ASSERT_NE(menu, nullptr);
    PressMenuInput(-1);
    ASSERT_TRUE(TapMenu(*menu, 0));  // play
    PressMenuInput(0);
    ASSERT_TRUE(menu->Update());  // the replay
    PressMenuInput(-1);
    EXPECT_EQ(title->Update(), kSceneLoading);
    EXPECT_EQ(GetGameMode(), kModeVersus);
    EXPECT_EQ(GetReplayState(), kReplayPlayBack);
    // The menu waits on the suspended stack and comes back with the title.
    title->Leave(kSceneLoading);
    EXPECT_FALSE(IsMenuOpen());
    auto again = std::make_unique<CTitle>();
    again->Enter(kSceneBattle);
    EXPECT_EQ(GetTopMenu(), menu);
    EXPECT_EQ(g_sceneRequest, kNoSceneRequest);
    EXPECT_TRUE(shelltest::WaitForLoaderIdle());
    SetLoaderJobWork(nullptr);
    SetReplayState(kReplayNone);
}

}  // namespace
