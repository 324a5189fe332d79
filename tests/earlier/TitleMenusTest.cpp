// The earlier game's title menus over hand-made files in a scratch folder:
// the configuration menu's rows and values and its save on leaving, the
// music room's hidden titles and columns, the replay browser's folders,
// playing and deleting, and the records screen's rows and battles.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/Input.h"
#include "common/LoaderJobs.h"
#include "common/Music.h"
#include "common/ReplayMenuText.h"
#include "earlier/battle/CharacterManager.h"
#include "earlier/shell/BattleSetup.h"
#include "earlier/shell/Config.h"
#include "earlier/shell/ConfigMenu.h"
#include "earlier/shell/Menu.h"
#include "earlier/shell/MusicRoom.h"
#include "earlier/shell/Records.h"
#include "earlier/shell/ReplayMenu.h"
#include "earlier/shell/ReplayRecorder.h"
#include "earlier/shell/ScoreData.h"
#include "earlier/shell/Title.h"
#include "engine/Bgm.h"
#include "engine/InputManager.h"
#include "platform/Text.h"
#include "tests/earlier/MenuFixture.h"
#include "tests/fixtures/Fixtures.h"

namespace dorna {
namespace {

namespace fs = std::filesystem;

Character* NoTitleFighter(const PlayerSetup&) { return nullptr; }

class EarlierTitleMenus : public EarlierMenuFixture {
protected:
    void SetUp() override {
        EarlierMenuFixture::SetUp();
        savedConfig_ = *GetConfig();
        savedFactory_ = g_characterFactorySeam;
        g_characterFactorySeam.construct[0] = NoTitleFighter;
        g_characterFactorySeam.construct[1] = NoTitleFighter;
        GetScoreData()->SetDefaults();
    }
    void TearDown() override {
        EarlierMenuFixture::TearDown();
        *GetConfig() = savedConfig_;
        g_characterFactorySeam = savedFactory_;
        SetGameMode(kModeStory, kReplayNone);
        JoinLoaderThread();
        SetLoaderJobWork(nullptr);
        FadeOutBgm(0, 0);
        g_bgmManager.StopThreads();
    }
    bool Escape(Menu& menu) {
        SetKeyState(1, 1);
        const bool open = menu.Update();
        SetKeyState(1, 0);
        return open;
    }

    Config savedConfig_;
    CharacterFactorySeam savedFactory_;
};

// ------------------------------------------------------------ configuration

TEST_F(EarlierTitleMenus, ConfigRowsBindTheirValuesClamped) {
    Config c;
    c.difficulty = 9;
    c.musicVolume = 47;
    c.soundVolume = 300;
    c.fullScreen = 1;
    c.autoSaveReplay = 0;
    const struct {
        int32_t row, count, value;
    } rows[] = {{0, 4, 3}, {1, 21, 9}, {2, 21, 20}, {3, 2, 0}, {4, 2, 1}, {5, 0, 0}};
    for (const auto& r : rows) {
        EXPECT_EQ(CMenuConfig::ValueCount(r.row), r.count) << r.row;
        EXPECT_EQ(CMenuConfig::ValueOf(c, r.row), r.value) << r.row;
    }
}

TEST_F(EarlierTitleMenus, ConfigValuesChangeOnlyWithoutUpOrDownHeld) {
    Config* config = GetConfig();
    config->difficulty = 1;
    config->musicVolume = 50;
    config->autoSaveReplay = 0;
    CMenuConfig menu;
    // Right on row 0: the next level.
    ASSERT_TRUE(Step(menu, -1, 0, 1));
    EXPECT_EQ(config->difficulty, 2u);
    // Right while down is held: the row moves, no value changes.
    ASSERT_TRUE(Step(menu, -1, 1, 1));
    EXPECT_EQ(menu.row.position, 1);
    EXPECT_EQ(config->difficulty, 2u);
    EXPECT_EQ(config->musicVolume, 50u);
    // Right and left on the music row: steps of 5, the gauge following.
    ASSERT_TRUE(Step(menu, -1, 0, 1));
    EXPECT_EQ(config->musicVolume, 55u);
    ASSERT_TRUE(Step(menu, -1, 0, -1));
    ASSERT_TRUE(Step(menu, -1, 0, -1));
    EXPECT_EQ(config->musicVolume, 45u);
    // Down to the replay row: either way toggles saving without asking.
    ASSERT_TRUE(Step(menu, -1, 1));
    ASSERT_TRUE(Step(menu, -1, 1));
    ASSERT_TRUE(Step(menu, -1, 1));
    ASSERT_EQ(menu.row.position, 4);
    ASSERT_TRUE(Step(menu, -1, 0, -1));
    EXPECT_EQ(config->autoSaveReplay, 1);
    // Confirm on a value row does not leave.
    EXPECT_TRUE(Step(menu, 0));
}

// Confirm on the last row, cancel or Escape anywhere: saved and closed.
TEST_F(EarlierTitleMenus, LeavingTheConfigMenuAlwaysSaves) {
    for (int way = 0; way < 3; ++way) {
        fs::remove(dir_.File("config.dat"));
        GetConfig()->difficulty = static_cast<uint32_t>(way);
        CMenuConfig menu;
        bool open = true;
        if (way == 0) {
            menu.row.position = CMenuConfig::kLeaveRow;
            open = Step(menu, 0);
        } else if (way == 1) {
            open = Step(menu, 1);
        } else {
            open = Escape(menu);
        }
        EXPECT_FALSE(open) << way;
        Config read;
        ASSERT_TRUE(LoadConfig(read)) << way;
        EXPECT_EQ(read.difficulty, static_cast<uint32_t>(way));
    }
}

TEST_F(EarlierTitleMenus, AConfigThatCannotBeSavedIsToldBeforeTheMenuCloses) {
    fs::create_directories(dir_.File("config.dat"));  // a folder in the file's place
    CMenuConfig menu;
    EXPECT_TRUE(Step(menu, 1));
    EXPECT_TRUE(IsDialogShown());
    EXPECT_TRUE(Step(menu));
    EXPECT_FALSE(Step(menu, 0));
}

// -------------------------------------------------------------- music room

std::string Track(int i) { return "data/bgm/t" + std::to_string(i) + ".ogg"; }

void WriteMusicTable(const fixtures::TempDir& dir, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += Track(i) + ",Title " + std::to_string(i) + "\n";
    fixtures::WriteText(dir.File("data/csv/system/music.csv"), text);
}

TEST_F(EarlierTitleMenus, MusicNotHeardShowsThePlaceholderAndDoesNotPlay) {
    WriteMusicTable(dir_, 20);
    GetScoreData()->AddHeardMusic(Track(1).c_str());
    GetScoreData()->AddHeardMusic(Track(17).c_str());
    CMenuMusic menu;
    ASSERT_EQ(menu.list.GetCount(), 20u);
    const std::string placeholder =
        "<color 808080>" + platform::Utf8ToCp932("？？？？？？？？") + "</color>";
    EXPECT_EQ(menu.list.GetEntryName(0), placeholder);
    EXPECT_STREQ(menu.list.GetEntryName(1), "Title 1");
    EXPECT_STREQ(menu.list.GetEntryName(17), "Title 17");
    PlayBgm(kTitleMusic);
    ASSERT_TRUE(Step(menu, 0));  // entry 0: not heard
    EXPECT_EQ(GetCurrentBgmName(), kTitleMusic);
    ASSERT_TRUE(Step(menu, -1, 1));  // entry 1
    ASSERT_TRUE(Step(menu, 0));
    EXPECT_EQ(GetCurrentBgmName(), Track(1));
    // The second column starts at entry 16: entry 17 is right of row 1.
    ASSERT_TRUE(Step(menu, -1, 0, 1));
    EXPECT_EQ(menu.Selected(), 17);
    ASSERT_TRUE(Step(menu, 0));
    EXPECT_EQ(GetCurrentBgmName(), Track(17));
    // A place without an entry plays nothing.
    ASSERT_TRUE(Step(menu, -1, 1));
    ASSERT_TRUE(Step(menu, -1, 1));
    ASSERT_TRUE(Step(menu, -1, 1));
    EXPECT_EQ(menu.Selected(), 20);
    ASSERT_TRUE(Step(menu, 0));
    EXPECT_EQ(GetCurrentBgmName(), Track(17));
    // Leaving goes back to the title's music.
    EXPECT_FALSE(Step(menu, 1));
    EXPECT_EQ(GetCurrentBgmName(), kTitleMusic);
}

TEST_F(EarlierTitleMenus, TheLastRowOfTheSecondColumnIsNeverChosen) {
    WriteMusicTable(dir_, 32);
    CMenuMusic menu;
    ASSERT_TRUE(Step(menu, -1, 0, 1));
    ASSERT_EQ(menu.column.position, 1);
    ASSERT_TRUE(Step(menu, -1, -1));  // up from row 0 wraps to row 15
    EXPECT_EQ(menu.row.position, 15);
    EXPECT_EQ(menu.column.position, 0);
    ASSERT_TRUE(Step(menu, -1, 0, 1));
    EXPECT_EQ(menu.column.position, 0);
    EXPECT_EQ(menu.Selected(), 15);
}

TEST_F(EarlierTitleMenus, AnEmptyMusicRoomClosesAtOnce) {
    const char* const tables[] = {"", nullptr, "../outside.ogg,Escape\n"};
    for (const char* table : tables) {
        fs::remove(dir_.File("data/csv/system/music.csv"));
        if (table) fixtures::WriteText(dir_.File("data/csv/system/music.csv"), table);
        CMenuMusic menu;
        EXPECT_FALSE(Step(menu)) << (table ? table : "missing");
        menu.Draw();
    }
}

// ---------------------------------------------------------- replay browser

// A playable replay of one match between fighters 0 and 1 in the mode.
std::vector<uint8_t> ReplayBytes(uint8_t mode, uint32_t version = 106, uint32_t words = 1) {
    fixtures::Bytes b;
    b.U32(version).U8(0).U8(0).U8(12).U8(16).U8(mode).U8(0).U8(0).U8(1).U8(1).U8(0);
    b.U8(0).U8(0).U32(0).U8(0).U8(1).U8(0);
    b.U8(1).U8(0).U32(0).U8(1).U8(1).U8(0);
    b.U8(1).U8(0).U8(0).U32(7).U32(words);
    for (uint32_t k = 0; k < words; ++k) b.U16(0);
    return b.Get();
}

class EarlierReplayBrowser : public EarlierTitleMenus {
protected:
    void Write(const std::string& name, std::vector<uint8_t> bytes = ReplayBytes(3)) {
        fixtures::WriteBytes(dir_.File("Replay/" + name), bytes);
    }
    // From the items into the play (item 0) or delete (item 1) list.
    void Choose(CMenuReplay& menu, int32_t item) {
        menu.item.position = item;
        ASSERT_TRUE(Step(menu, 0));
    }
};

TEST_F(EarlierReplayBrowser, EnteringAFolderAndCancellingReturnsToItsRow) {
    Write("a.rep");
    Write("m/deep/x.rep");
    Write("z.rep");
    fs::create_directories(dir_.File("Replay/b"));
    CMenuReplay menu;
    // Folders first, then the replays.
    ASSERT_EQ(menu.list.GetCount(), 4u);
    EXPECT_STREQ(menu.list.GetEntryName(1), "m");
    Choose(menu, 0);
    ASSERT_EQ(menu.state, CMenuReplay::kPlay);
    EXPECT_EQ(menu.ItemColour(1), kItemOther);
    ASSERT_TRUE(Step(menu, -1, 1));
    ASSERT_TRUE(Step(menu, 0));  // into m
    EXPECT_EQ(menu.list.GetFolder(), "Replay/m");
    ASSERT_TRUE(Step(menu, 0));  // into m/deep
    EXPECT_EQ(menu.list.GetFolder(), "Replay/m/deep");
    EXPECT_EQ(menu.FolderDepth(), 2u);
    ASSERT_TRUE(Step(menu, 1));
    ASSERT_TRUE(Step(menu, 1));
    EXPECT_EQ(menu.list.GetFolder(), "Replay");
    EXPECT_EQ(menu.cursor.position, 1);
    EXPECT_EQ(menu.state, CMenuReplay::kPlay);
    // Cancel at the root: back to the items, all white again.
    ASSERT_TRUE(Step(menu, 1));
    EXPECT_EQ(menu.state, CMenuReplay::kItems);
    EXPECT_EQ(menu.ItemColour(1), kItemChosen);
}

TEST_F(EarlierReplayBrowser, PlayingAReplayAsksTheTitleForTheLoadingScene) {
    Write("a_old.rep", ReplayBytes(3, 105));
    // A story left in its first scene: its record holds no input word.
    Write("a_story_unplayed.rep", ReplayBytes(0, 106, 0));
    Write("b_good.rep");
    CMenuReplay menu;
    EXPECT_EQ(g_sceneRequestMode, kModeVersus);
    Choose(menu, 0);
    // Another version's replay, or one without a match, is not loaded: the
    // browser stays as it was and says so until the message is dismissed.
    for (const char* unplayable : {"a_old.rep", "a_story_unplayed.rep"}) {
        SCOPED_TRACE(unplayable);
        ASSERT_TRUE(Step(menu, 0));
        EXPECT_EQ(g_sceneRequest, kNoSceneRequest);
        EXPECT_EQ(menu.state, CMenuReplay::kPlay);
        EXPECT_EQ(menu.deleteStep, CMenuReplay::kResult);
        ASSERT_TRUE(IsDialogShown());
        EXPECT_EQ(GetDialogText(), ReplayMenuText(kReplayCannotPlay));
        ASSERT_TRUE(Step(menu, 0));
        EXPECT_EQ(menu.deleteStep, CMenuReplay::kBrowsing);
        EXPECT_EQ(g_sceneRequest, kNoSceneRequest);
        ASSERT_TRUE(Step(menu, -1, 1));
    }
    ASSERT_TRUE(Step(menu, 0));
    EXPECT_EQ(g_sceneRequest, kSceneLoading);
    EXPECT_EQ(GetReplayRecorder()->GetFileName(), "Replay/b_good.rep");
    // Back from the playback: the browser resumes idle.
    menu.Resume();
    EXPECT_EQ(g_sceneRequest, kNoSceneRequest);
    // A browser opened later starts on the replay played last.
    CMenuReplay again;
    EXPECT_EQ(again.cursor.position, 2);
}

TEST_F(EarlierReplayBrowser, DeletingAsksThenRemovesTheFileOrSaysItFailed) {
    Write("a.rep");
    Write("b.rep");
    CMenuReplay menu;
    Choose(menu, 1);
    ASSERT_EQ(menu.state, CMenuReplay::kDelete);
    // No: nothing goes.
    ASSERT_TRUE(Step(menu, 0));
    EXPECT_EQ(menu.deleteStep, CMenuReplay::kAsking);
    ASSERT_TRUE(Step(menu, -1, 0, 1));
    ASSERT_TRUE(Step(menu, 0));
    EXPECT_EQ(menu.deleteStep, CMenuReplay::kBrowsing);
    EXPECT_TRUE(fs::exists(dir_.File("Replay/a.rep")));
    // Yes: the file goes and the list follows.
    ASSERT_TRUE(Step(menu, 0));
    ASSERT_TRUE(Step(menu, 0));
    EXPECT_EQ(menu.deleteStep, CMenuReplay::kResult);
    EXPECT_FALSE(fs::exists(dir_.File("Replay/a.rep")));
    EXPECT_EQ(menu.list.GetCount(), 1u);
    ASSERT_TRUE(Step(menu, 0));
    EXPECT_EQ(menu.deleteStep, CMenuReplay::kBrowsing);
    // A file gone behind the browser's back: the failure is shown and the
    // list stays as it was.
    fs::remove(dir_.File("Replay/b.rep"));
    ASSERT_TRUE(Step(menu, 0));
    ASSERT_TRUE(Step(menu, 0));
    EXPECT_EQ(menu.deleteStep, CMenuReplay::kResult);
    EXPECT_TRUE(IsDialogShown());
    EXPECT_EQ(menu.list.GetCount(), 1u);
    // Escape closes the browser whatever it shows.
    EXPECT_FALSE(Escape(menu));
}

// Rows and folders whose names could lead out of the replay folder are
// never played, deleted or entered.
TEST_F(EarlierReplayBrowser, NamesLeadingOutOfTheReplayFolderAreRefused) {
    Write("a.rep");
    CMenuReplay menu;
    const struct {
        const char* folder;
        const char* name;
        bool allowed;
    } cases[] = {
        {"Replay", "a.rep", true},         {"Replay/sub", "a.rep", true},
        {"Replay", "..", false},           {"Replay", "../config.dat", false},
        {"Replay", "a\\..\\b.rep", false}, {"Replay", "a\x01.rep", false},
        {"Replay/..", "a.rep", false},     {"Replay/../..", "a.rep", false},
        {"Other", "a.rep", false},         {"Replayx", "a.rep", false},
    };
    for (const auto& c : cases) {
        menu.list.currentFolder = c.folder;
        menu.list.entryNames.assign(1, c.name);
        std::string path;
        EXPECT_EQ(menu.list.RowPath(0, &path), c.allowed) << c.folder << " " << c.name;
    }
}

TEST_F(EarlierReplayBrowser, AnEmptyFolderKeepsTheItemsAndLeaveCloses) {
    CMenuReplay menu;
    for (int32_t item : {0, 1}) {
        Choose(menu, item);
        EXPECT_EQ(menu.state, CMenuReplay::kItems) << item;
    }
    menu.Draw();
    menu.item.position = 2;
    EXPECT_FALSE(Step(menu, 0));
}

// ----------------------------------------------------------------- records

class EarlierRecords : public EarlierTitleMenus {
protected:
    void SetUp() override {
        EarlierTitleMenus::SetUp();
        // Fighter 1's story cards, as the records name them.
        fixtures::WriteText(
            dir_.File("data/csv/" + std::string(GetCharacterName(1)) + "/storySpell.csv"),
            "10,Frost Ring,0,0,,0,0\n"
            "11,Cold Lance,0,0,,0,0\n");
        ScoreData* score = GetScoreData();
        for (auto& records : score->cardRecords) records.clear();
        std::fill(std::begin(score->unlockFlags), std::end(score->unlockFlags), 0);
        score->unlockFlags[0] = 1;
        score->unlockFlags[2] = 1;
    }
};

TEST_F(EarlierRecords, RowsShowAttemptedCardsAndHideTheRest) {
    ScoreData* score = GetScoreData();
    score->cardRecords[0] = {
        {1, 2, 10, 4, 3, 125},  // attempted: name, level H, 3/4, 2.08 s
        {1, 0, 11, 0, 0, 0},    // never attempted
        {1, 1, 99, 1, 1, 60},   // no such card: no row
        {1, 9, 10, 1, 1, 60},   // a level past the four: no row
    };
    CMenuResult menu;
    EXPECT_EQ(menu.fighters, (std::vector<int32_t>{0, 2}));
    ResultList& list = menu.CurrentList();
    ASSERT_EQ(list.GetCount(), 2u);
    char expected[128];
    std::snprintf(expected, sizeof expected, "%-38s H  003/004  Time 02.08", "Frost Ring");
    EXPECT_STREQ(list.GetEntryName(0), expected);
    EXPECT_EQ(list.GetEntryName(1),
              platform::Utf8ToCp932("<color 808080>？？？？？？？？？？？？？？？？</color>"));
    EXPECT_EQ(list.cards[1], -1);
    menu.Draw();
}

TEST_F(EarlierRecords, ConfirmStartsABattleAgainstTheOneCard) {
    GetScoreData()->cardRecords[0] = {{1, 0, 11, 0, 0, 0}, {1, 3, 10, 2, 1, 90}};
    CMenuResult menu;
    // A never-attempted row does nothing.
    ASSERT_TRUE(Step(menu, 0));
    EXPECT_EQ(g_sceneRequest, kNoSceneRequest);
    ASSERT_TRUE(Step(menu, -1, 1));
    ASSERT_TRUE(Step(menu, 0));
    JoinLoaderThread();
    EXPECT_EQ(g_sceneRequest, kSceneLoading);
    EXPECT_EQ(g_sceneRequestMode, kModeStoryBattle);
    EXPECT_EQ(GetGameMode(), kModeStoryBattle);
    EXPECT_EQ(GetReplayState(), kReplayNone);
    const BattleSetup& setup = *GetBattleSetup();
    EXPECT_EQ(setup.players[0].character, 0u);
    EXPECT_EQ(setup.players[1].character, 1u);
    EXPECT_EQ(setup.level, 3);
    EXPECT_EQ(setup.players[1].deck, (std::vector<uint16_t>{10}));
    menu.Resume();
    EXPECT_EQ(g_sceneRequest, kNoSceneRequest);
}

TEST_F(EarlierRecords, AFighterWithoutRowsClosesTheScreenOnceShown) {
    {
        CMenuResult menu;  // fighter 0 first: no records
        EXPECT_FALSE(Step(menu));
    }
    GetScoreData()->cardRecords[0] = {{1, 0, 10, 1, 1, 60}};
    CMenuResult menu;
    ASSERT_TRUE(Step(menu, -1, 0, 1));  // to fighter 2, who has none
    EXPECT_EQ(menu.currentFighter, 2);
    EXPECT_FALSE(Step(menu));
}

// A fighter the game cannot build is not fought; the player is told.
TEST_F(EarlierRecords, AnOpponentThatCannotBeBuiltIsRefused) {
    g_characterFactorySeam.construct[1] = nullptr;
    GetScoreData()->cardRecords[0] = {{1, 0, 10, 1, 1, 60}};
    CMenuResult menu;
    ASSERT_TRUE(Step(menu, 0));
    EXPECT_EQ(g_sceneRequest, kNoSceneRequest);
    EXPECT_TRUE(menu.MessageShown());
    ASSERT_TRUE(Step(menu, 0));
    EXPECT_FALSE(menu.MessageShown());
}

}  // namespace
}  // namespace dorna
