// The music room over hand-made tables in a scratch folder: which rows show
// titles or the placeholder, the two-column cursor, what confirm and cancel
// play, and damaged tables that must leave an empty room instead of a crash.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/Music.h"
#include "engine/Bgm.h"
#include "engine/FileAccess.h"
#include "engine/Scene.h"
#include "engine/ShellServices.h"
#include "engine/Sound.h"
#include "platform/Text.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/Menu.h"
#include "shell/MusicRoom.h"
#include "shell/PlayerProfile.h"
#include "shell/ProfileMenu.h"
#include "shell/ScoreData.h"
#include "shell/Title.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"
#include "tests/shell/ShellTestSupport.h"
#include "tools/Layout.h"

namespace {

using shelltest::PressMenuInput;
using shelltest::TapMenu;

std::string Track(int i) { return "data/bgm/t" + std::to_string(i) + ".ogg"; }

// n rows "path,Title i".
std::string Table(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += Track(i) + ",Title " + std::to_string(i) + "\n";
    return text;
}

const std::string kPlaceholder =
    "<color 808080>" + platform::Utf8ToCp932("？？？？？？？？") + "</color>";

class MusicRoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(fixtures::StartGraphics(&error)) << error;
        g_useConvertedResources = false;
        g_soundManager.Init();
        InitInputs();
        LoadMenuResources(GetMenuInput());
        GetScoreData()->Clear();
        SetReplayState(kReplayNone);
        tools::Layout l;
        l.objects.push_back(tools::LayoutObject::Anchor(100, 64, 80));
        fixtures::WriteBytes(dir_.File("data/menu/musicroom/musicroom.dat"),
                             tools::EncodeLayout(l));
    }
    void TearDown() override {
        PressMenuInput(-1);
        SetKeyState(1, 0);
        CloseMenus();
        ReleaseMenuResources();
        // The profile screen re-renders the players' name plates on closing.
        GetPlayerProfile(0)->ReleaseNameTexture();
        GetPlayerProfile(1)->ReleaseNameTexture();
        FadeOutBgm(0, 0);
        g_bgmManager.StopThreads();
        ReleaseSystemSounds();
        g_soundManager.Shutdown();
        GetScoreData()->Clear();
        SetEarlierGameDataMissing(earlierMissing_);
    }
    void WriteTable(const std::string& text, const char* name = "music.csv") {
        fixtures::WriteText(dir_.File(std::string("data/csv/system/") + name), text);
    }
    static void Hear(int i) { GetScoreData()->AddHeardMusic(Track(i).c_str()); }

    fixtures::TempDir dir_{true};
    bool earlierMissing_ = IsEarlierGameDataMissing();
};

TEST_F(MusicRoomTest, RowsShowHeardTitlesAndHideTheRestInTwoColumns) {
    WriteTable("# the room's titles\n" + Table(7) + "\n");
    Hear(1);
    Hear(5);
    CMenuMusic menu;
    ASSERT_EQ(menu.count, 7);
    EXPECT_EQ(menu.rows, 4);  // the left column holds 4, the right 3
    EXPECT_EQ(menu.list.GetError(), "");
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(menu.list.GetPath(static_cast<size_t>(i)), Track(i));
        const bool heard = i == 1 || i == 5;
        EXPECT_EQ(menu.list.GetEntryName(static_cast<size_t>(i)),
                  heard ? "Title " + std::to_string(i) : kPlaceholder);
    }
    EXPECT_EQ(menu.list.GetPath(7), nullptr);
    EXPECT_EQ(menu.column.count, 2);
    EXPECT_EQ(menu.row.count, 4);
    EXPECT_EQ(menu.row.rows, CMenuMusic::kVisibleRows);
    // Heard after opening: the room keeps showing (and playing) what it showed.
    Hear(0);
    EXPECT_EQ(menu.list.GetEntryName(0), kPlaceholder);
    const std::string before = GetCurrentBgmName();
    ASSERT_TRUE(TapMenu(menu, 0));
    EXPECT_EQ(GetCurrentBgmName(), before);
    menu.Draw();
}

TEST_F(MusicRoomTest, WithoutTheEarlierGamesDataTheReducedTableIsRead) {
    WriteTable(Table(3), "music.csv");
    WriteTable(Table(5), "music_limit.csv");
    for (bool missing : {false, true}) {
        SetEarlierGameDataMissing(missing);
        CMenuMusic menu;
        EXPECT_EQ(menu.count, missing ? 5 : 3) << missing;
    }
}

TEST_F(MusicRoomTest, TheLastRowOfAnOddListKeepsTheCursorInTheLeftColumn) {
    WriteTable(Table(7));
    CMenuMusic menu;
    // Down to the fourth row, then right: no title there on the right.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(TapMenu(menu, -1, 1));
    EXPECT_EQ(menu.row.position, 3);
    ASSERT_TRUE(TapMenu(menu, -1, 0, 1));
    EXPECT_EQ(menu.column.position, 0);
    EXPECT_EQ(menu.Selected(), 3);
    // Up to the third row, right: title 6 in the right column.
    ASSERT_TRUE(TapMenu(menu, -1, -1));
    ASSERT_TRUE(TapMenu(menu, -1, 0, 1));
    EXPECT_EQ(menu.column.position, 1);
    EXPECT_EQ(menu.Selected(), 6);
    // Down again from the right column: back to the left one.
    ASSERT_TRUE(TapMenu(menu, -1, 1));
    EXPECT_EQ(menu.row.position, 3);
    EXPECT_EQ(menu.column.position, 0);
    menu.Draw();
}

TEST_F(MusicRoomTest, ConfirmPlaysOnlyHeardTitlesAndLeavingReturnsToTheTitleMusic) {
    WriteTable(Table(4));
    Hear(2);
    CMenuMusic menu;
    ASSERT_EQ(menu.rows, 2);
    PlayBgm("data/bgm/op2.ogg");
    ASSERT_TRUE(TapMenu(menu, 0));  // title 0, not heard
    EXPECT_EQ(GetCurrentBgmName(), "data/bgm/op2.ogg");
    ASSERT_TRUE(TapMenu(menu, -1, 0, 1));  // title 2 in the right column
    ASSERT_TRUE(TapMenu(menu, 0));
    EXPECT_EQ(GetCurrentBgmName(), Track(2));
    // Cancel and Escape both leave with the title music.
    PressMenuInput(1);
    EXPECT_FALSE(menu.Update());
    EXPECT_EQ(GetCurrentBgmName(), "data/bgm/op2.ogg");
    CMenuMusic again;
    ASSERT_TRUE(TapMenu(again, 0, 0, 1));
    EXPECT_EQ(GetCurrentBgmName(), Track(2));
    PressMenuInput(-1);
    SetKeyState(1, 1);
    EXPECT_FALSE(again.Update());
    EXPECT_EQ(GetCurrentBgmName(), "data/bgm/op2.ogg");
}

TEST_F(MusicRoomTest, ButtonThreeOpensTheProfileScreenOnTop) {
    WriteTable(Table(2));
    std::filesystem::create_directories(dir_.File("profile"));
    auto* menu = new CMenuMusic;
    OpenMenu(menu);
    PressMenuInput(2);
    EXPECT_TRUE(menu->Update());
    EXPECT_NE(dynamic_cast<CProfileMenu*>(GetTopMenu()), nullptr);
    EXPECT_EQ(GetMenuCount(), 2u);
}

TEST_F(MusicRoomTest, BeyondSixteenRowsTheWindowFollowsTheRowCursor) {
    WriteTable(Table(40));
    CMenuMusic menu;
    ASSERT_EQ(menu.rows, 20);
    for (int i = 0; i < 17; ++i) ASSERT_TRUE(TapMenu(menu, -1, 1));
    EXPECT_EQ(menu.row.position, 17);
    EXPECT_EQ(menu.row.first, 2);
    ASSERT_TRUE(TapMenu(menu, -1, 0, 1));
    EXPECT_EQ(menu.Selected(), 37);
    menu.Draw();
    // Wrapping from the top row shows the last window.
    menu.row.position = menu.row.first = 0;
    ASSERT_TRUE(TapMenu(menu, -1, -1));
    EXPECT_EQ(menu.row.position, 19);
    EXPECT_EQ(menu.row.first, 4);
}

TEST_F(MusicRoomTest, ADamagedOrMissingTableLeavesAnEmptyRoomThatClosesAtOnce) {
    struct Case {
        const char* text;  // null: no table at all
        const char* error;
    };
    // clang-format off
    const Case cases[] = {
        {nullptr, "data/csv/system/music.csv: cannot be read"},
        {"", nullptr},
        {"data/bgm/a.ogg,A\ndata/bgm/b.ogg\n", "row 2: needs a music path and a title"},
        {"data/bgm/a.ogg,\n", "row 1: needs a music path and a title"},
        {",A\n", "row 1: the music path is not"},
        {"/etc/passwd,A\n", "row 1: the music path is not"},
        {"data/../../x.ogg,A\n", "row 1: the music path is not"},
        {"c:\\x.ogg,A\n", "row 1: the music path is not"},
        {"data/bgm/a.ogg,A<BR>B\n", "row 1: the title holds a line break"},
        {"data/bgm/a.ogg,\"A\nB\"\n", "row 1: the title holds a line break"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(none)");
        std::remove(dir_.File("data/csv/system/music.csv").c_str());
        if (c.text) WriteTable(c.text);
        const std::string before = GetCurrentBgmName();
        CMenuMusic menu;
        EXPECT_EQ(menu.count, 0);
        EXPECT_EQ(menu.list.paths.size(), 0u);
        if (c.error)
            EXPECT_NE(menu.list.GetError().find(c.error), std::string::npos)
                << menu.list.GetError();
        else
            EXPECT_EQ(menu.list.GetError(), "");
        menu.Draw();
        EXPECT_FALSE(menu.Update());
        EXPECT_EQ(GetCurrentBgmName(), before);  // nothing played on the way out
    }
}

TEST_F(MusicRoomTest, TheTitlesMusicRoomItemOpensIt) {
    shelltest::InstalledShell shell;
    SetLoaderJobWork([](int32_t) {});
    WriteTable(Table(2));
    auto title = std::make_unique<CTitle>();
    title->Enter(kSceneSelectScenario);
    for (int i = 0; i < 16; ++i) ASSERT_EQ(title->Update(), kSceneTitle);
    title->cursor.position = kItemMusicRoom;
    PressMenuInput(0);
    EXPECT_EQ(title->Update(), kSceneTitle);
    PressMenuInput(-1);
    auto* menu = dynamic_cast<CMenuMusic*>(GetTopMenu());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->count, 2);
    CloseMenus();
    EXPECT_TRUE(shelltest::WaitForLoaderIdle());
    SetLoaderJobWork(nullptr);
}

}  // namespace
