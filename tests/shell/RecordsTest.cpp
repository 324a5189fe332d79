// The records screen: rows from the score's spell-card records (texts,
// counts, times, unfaced and damaged records), the fighter and row cursors,
// the one-card battle it asks for, and the ways out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/CharacterManager.h"
#include "engine/Scene.h"
#include "platform/Text.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/Menu.h"
#include "shell/ProfileMenu.h"
#include "shell/Records.h"
#include "shell/ScoreData.h"
#include "shell/Title.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"
#include "tests/shell/ShellTestSupport.h"
#include "tools/Layout.h"

namespace {

using shelltest::PressMenuInput;
using shelltest::TapMenu;

using shelltest::kEsc;
using shelltest::NoFighter;

std::string CardRow(int id, const std::string& name) {
    return std::to_string(id) + "," + name + ",2,1,text,0,1,0,0,0,0,0,0,-1,0\n";
}

SpellCardRecord Record(uint32_t owner, uint32_t column, uint32_t card, uint32_t attempts = 0,
                       uint32_t successes = 0, int32_t best = 0) {
    return {owner, column, card, attempts, successes, best};
}

const std::string kUnfaced =
    platform::Utf8ToCp932("<color 808080>？？？？？？？？？？？？？？？？</color>");

std::string Padded(const std::string& name) { return name + std::string(46 - name.size(), ' '); }

// Loose data in a scratch folder, the menu resources, the score's records
// and unlocks, the fighter classes and the loader's work; all put back.
class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(fixtures::StartGraphicsOnLooseFiles(&error)) << error;
        InitInputs();
        LoadMenuResources(GetMenuInput());
        SetLoaderJobWork([](int32_t) {});
        factory_ = g_characterFactorySeam;
        for (auto& c : g_characterFactorySeam.construct) c = nullptr;
        ScoreData* s = GetScoreData();
        for (int f = 0; f < ScoreData::kFighters; ++f) records_[f] = s->records[f];
        unlocked_[0] = s->storyUnlocked[16];
        unlocked_[1] = s->storyUnlocked[17];
        s->storyUnlocked[16] = s->storyUnlocked[17] = 0;
        for (auto& r : s->records) r.clear();
        // The same ids in two owners' story tables under different names,
        // so a row shows which table it was read from.
        fixtures::WriteText(
            "data/csv/bexla/storySpell.csv",
            CardRow(10, "Bexla Ten") + CardRow(11, "Bexla Eleven") + CardRow(200, "Bexla Spell"));
        fixtures::WriteText("data/csv/tovik/storySpell.csv",
                            CardRow(10, "Tovik Ten") + CardRow(12, "Tovik Twelve"));
        fixtures::WritePicture32(dir_.File("data/menu/result/anchor.bmp"), 4, 4,
                                 std::vector<uint32_t>(16, 0xFFFFFFFFu));
        tools::Layout l;
        l.images = {{"anchor.bmp", 0, 0, 4, 4}};
        l.objects.push_back(tools::LayoutObject::Sprite(100, 0, 32, 48));
        fixtures::WriteBytes(dir_.File("data/menu/result/result.dat"), tools::EncodeLayout(l));
        fixtures::WriteText(dir_.File("profile/.keep"), "");
    }
    void TearDown() override {
        PressMenuInput(-1);
        SetKeyState(kEsc, 0);
        HideDialog();
        CloseMenus();
        // The profile screen renders the players' names again as it closes.
        GetPlayerProfile(0)->ReleaseNameTexture();
        GetPlayerProfile(1)->ReleaseNameTexture();
        ReleaseMenuResources();
        shelltest::WaitForLoaderIdle();
        SetLoaderJobWork(nullptr);
        g_characterFactorySeam = factory_;
        ScoreData* s = GetScoreData();
        for (int f = 0; f < ScoreData::kFighters; ++f) s->records[f] = records_[f];
        s->storyUnlocked[16] = unlocked_[0];
        s->storyUnlocked[17] = unlocked_[1];
        g_sceneRequest = kNoSceneRequest;
    }
    static void Records(int fighter, std::vector<SpellCardRecord> r) {
        GetScoreData()->records[fighter] = std::move(r);
    }

    fixtures::TempDir dir_{true};
    CharacterFactorySeam factory_;
    std::vector<SpellCardRecord> records_[ScoreData::kFighters];
    uint8_t unlocked_[2] = {};
};

TEST_F(RecordsTest, RowsShowEachRecordFromItsOwnersStoryTable) {
    const std::string longName(50, 'L');
    fixtures::WriteText("data/csv/drenna/storySpell.csv", CardRow(7, longName));
    Records(15, {
                    Record(0, 0, 10, 3, 1, 125),      // E 001/003, 02.08
                    Record(1, 1, 10, 12, 7, 3600),    // the other owner's card 10
                    Record(0, 2, 11, 0, 0, 0),        // not faced yet
                    Record(0, 3, 99, 5, 5, 60),       // not in the table: no row
                    Record(1, 3, 12, 1000, 999, 59),  // wider counts, 00.98
                    Record(2, 1, 7, 1, 0, 0),         // a long name pushes the rest right
                });
    CMenuResult menu;
    ResultList& list = menu.CurrentList();
    EXPECT_EQ(menu.currentFighter, 15);
    ASSERT_TRUE(menu.Built(15));
    const std::vector<std::string> rows = {
        Padded("Bexla Ten") + " E  001/003  Time 02.08",
        Padded("Tovik Ten") + " N  007/012  Time 60.00",
        kUnfaced,
        Padded("Tovik Twelve") + " L  999/1000  Time 00.98",
        longName + " N  000/001  Time 00.00",
    };
    EXPECT_EQ(std::vector<std::string>(list.entryNames.begin(), list.entryNames.end()), rows);
    EXPECT_EQ(std::vector<std::string>(list.rowTexts.begin(), list.rowTexts.end()), rows);
    EXPECT_EQ(std::vector<int32_t>(list.opponents.begin(), list.opponents.end()),
              (std::vector<int32_t>{0, 1, 0, 1, 2}));
    EXPECT_EQ(std::vector<int32_t>(list.difficulties.begin(), list.difficulties.end()),
              (std::vector<int32_t>{0, 1, 2, 3, 1}));
    EXPECT_EQ(std::vector<int16_t>(list.cards.begin(), list.cards.end()),
              (std::vector<int16_t>{10, 10, -1, 12, 7}));
    EXPECT_EQ(list.rowTextures.size(), 1u);
    EXPECT_EQ(menu.rowCursor.count, 5);
    EXPECT_EQ(menu.rowCursor.rows, 16);
}

TEST_F(RecordsTest, DamagedRecordValuesAreLeftOutOrShownSafely) {
    Records(15, {
                    Record(25, 0, 10, 1, 1, 60),  // no such owner
                    Record(0, 4, 10, 1, 1, 60),   // no such difficulty
                    Record(0, 0xFFFFFFFFu, 10, 1, 1, 60),
                    Record(0, 0, 0x10000u + 10, 1, 1, 60),    // would alias card 10
                    Record(0, 0, 0x8000u, 1, 1, 60),          // past the row's card id
                    Record(0, 1, 200, 4000000000u, 1, -500),  // negative best: no time
                    Record(0, 2, 11, 1, 1, 0x7FFFFFFF),       // no overflow in the time
                });
    CMenuResult menu;
    const ResultList& list = menu.CurrentList();
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list.entryNames[0], Padded("Bexla Spell") + " N  001/4000000000  Time 00.00");
    EXPECT_EQ(list.entryNames[1], Padded("Bexla Eleven") + " H  001/001  Time 35791394.11");
    EXPECT_EQ(list.cards[0], 200);
}

TEST_F(RecordsTest, FightersFollowTheUnlocksAndEachListIsScannedOnce) {
    Records(15, {Record(0, 0, 10, 1, 1, 60)});
    Records(16, {Record(1, 0, 12, 2, 1, 60), Record(1, 0, 10, 0)});
    {
        CMenuResult menu;
        EXPECT_EQ(menu.fighters, (std::vector<int32_t>{15}));
        ASSERT_TRUE(TapMenu(menu, -1, 0, 1));
        EXPECT_EQ(menu.currentFighter, 15);
        ASSERT_TRUE(TapMenu(menu, -1, 0, -1));
        EXPECT_EQ(menu.currentFighter, 15);
        EXPECT_FALSE(menu.Built(16));
    }
    ScoreData* s = GetScoreData();
    s->storyUnlocked[17] = 1;
    {
        CMenuResult menu;
        EXPECT_EQ(menu.fighters, (std::vector<int32_t>{15, 17}));
    }
    s->storyUnlocked[16] = 1;
    CMenuResult menu;
    EXPECT_EQ(menu.fighters, (std::vector<int32_t>{15, 16, 17}));
    ASSERT_TRUE(TapMenu(menu, -1, 0, 1));
    EXPECT_EQ(menu.currentFighter, 16);
    ASSERT_TRUE(menu.Built(16));
    EXPECT_EQ(menu.CurrentList().GetCount(), 2u);
    EXPECT_EQ(menu.rowCursor.count, 2);
    EXPECT_EQ(menu.CurrentList().fighter, 16);
    // Records changed while the screen is open stay as first scanned.
    Records(15, {});
    ASSERT_TRUE(TapMenu(menu, -1, 1));
    EXPECT_EQ(menu.rowCursor.position, 1);
    ASSERT_TRUE(TapMenu(menu, -1, 0, -1));
    EXPECT_EQ(menu.currentFighter, 15);
    EXPECT_EQ(menu.CurrentList().GetCount(), 1u);
    EXPECT_EQ(menu.rowCursor.count, 1);
    EXPECT_EQ(menu.rowCursor.position, 0);
    // Left from the first wraps to the last, whose empty list closes the
    // screen on the next update.
    PressMenuInput(-1, 0, -1);
    ASSERT_TRUE(menu.Update());
    EXPECT_EQ(menu.currentFighter, 17);
    EXPECT_TRUE(menu.Built(17));
    PressMenuInput(-1);
    EXPECT_FALSE(menu.Update());
}

TEST_F(RecordsTest, TheRowWindowFollowsTheCursorSixteenRowsAtATime) {
    std::vector<SpellCardRecord> many;
    for (uint32_t i = 0; i < 20; ++i) many.push_back(Record(0, i % 4, i % 2 ? 10 : 11, 1, 1, 60));
    Records(15, many);
    CMenuResult menu;
    ASSERT_EQ(menu.CurrentList().GetCount(), 20u);
    EXPECT_EQ(menu.CurrentList().rowTextures.size(), 2u);
    for (int i = 0; i < 16; ++i) ASSERT_TRUE(TapMenu(menu, -1, 1));
    EXPECT_EQ(menu.rowCursor.position, 16);
    EXPECT_EQ(menu.rowCursor.first, 1);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(TapMenu(menu, -1, 1));
    EXPECT_EQ(menu.rowCursor.position, 0);  // wrapped
    EXPECT_EQ(menu.rowCursor.first, 0);
    ASSERT_TRUE(TapMenu(menu, -1, -1));
    EXPECT_EQ(menu.rowCursor.position, 19);
    EXPECT_EQ(menu.rowCursor.first, 4);
    menu.Draw();  // the window's rows, from the list's second texture
}

TEST_F(RecordsTest, ConfirmingAFacedRecordAsksForItsOneCardBattle) {
    g_characterFactorySeam.construct[15] = NoFighter;
    g_characterFactorySeam.construct[1] = NoFighter;
    Records(15, {Record(0, 2, 11, 0), Record(1, 3, 12, 4, 2, 90)});
    CMenuResult menu;
    // Not faced yet: nothing happens.
    ASSERT_TRUE(TapMenu(menu, 0));
    EXPECT_EQ(g_sceneRequest, kNoSceneRequest);
    EXPECT_FALSE(menu.MessageShown());
    ASSERT_TRUE(TapMenu(menu, -1, 1));
    g_sceneRequestMode = kModeVersus;
    PressMenuInput(0);
    ASSERT_TRUE(menu.Update());
    EXPECT_EQ(g_sceneRequest, kSceneLoading);
    EXPECT_EQ(g_sceneRequestMode, kModeStoryBattle);
    EXPECT_EQ(GetGameMode(), kModeStoryBattle);
    EXPECT_EQ(GetReplayState(), kReplayRecord);
    const BattleSetup& setup = *GetBattleSetup();
    EXPECT_EQ(setup.difficulty, 3);
    EXPECT_EQ(setup.players[0].character, 15);
    EXPECT_EQ(setup.players[1].character, 1);
    EXPECT_EQ(std::vector<int16_t>(setup.players[1].deck.begin(), setup.players[1].deck.end()),
              (std::vector<int16_t>{12}));
    EXPECT_EQ(setup.players[1].side, 1);  // the story match's setup
    // Back from the battle: the request is gone and the list is as it was.
    menu.Resume();
    EXPECT_EQ(g_sceneRequest, kNoSceneRequest);
    EXPECT_EQ(menu.rowCursor.position, 1);
}

TEST_F(RecordsTest, AFighterThatCannotBeBuiltIsNotFoughtAndTheScreenStays) {
    // Story fighter 15 has no fighter class; then the opponent has none.
    Records(15, {Record(0, 1, 10, 1, 1, 60), Record(1, 1, 12, 1, 1, 60)});
    for (int built : {0, 15}) {
        g_characterFactorySeam.construct[0] = built == 0 ? NoFighter : nullptr;
        g_characterFactorySeam.construct[15] = built == 15 ? NoFighter : nullptr;
        SetGameMode(kModeVersus, kReplayNone);
        ASSERT_TRUE(shelltest::WaitForLoaderIdle());
        CMenuResult menu;
        menu.rowCursor.position = built == 0 ? 0 : 1;
        PressMenuInput(0);
        ASSERT_TRUE(menu.Update());
        EXPECT_EQ(g_sceneRequest, kNoSceneRequest);
        EXPECT_EQ(GetGameMode(), kModeVersus);
        EXPECT_TRUE(menu.MessageShown());
        EXPECT_TRUE(IsDialogShown());
        PressMenuInput(-1);
        ASSERT_TRUE(menu.Update());
        ASSERT_TRUE(TapMenu(menu, 0));  // the message closes; still on the screen
        EXPECT_FALSE(menu.MessageShown());
        EXPECT_FALSE(IsDialogShown());
    }
}

TEST_F(RecordsTest, CancelEscapeAndAnEmptyListCloseTheThirdButtonOpensProfiles) {
    Records(15, {Record(0, 0, 10, 1, 1, 60)});
    {
        CMenuResult menu;
        PressMenuInput(1);
        EXPECT_FALSE(menu.Update());
    }
    {
        CMenuResult menu;
        PressMenuInput(-1);
        SetKeyState(kEsc, 1);
        EXPECT_FALSE(menu.Update());
        SetKeyState(kEsc, 0);
    }
    {
        OpenMenu(MakeRecordsMenu());
        const size_t base = GetMenuCount();
        PressMenuInput(2);
        UpdateMenus();
        ASSERT_EQ(GetMenuCount(), base + 1);
        EXPECT_NE(dynamic_cast<CProfileMenu*>(GetTopMenu()), nullptr);
        CloseMenus();
    }
    // A record battle's request is withdrawn when the screen goes.
    {
        CMenuResult menu;
        g_sceneRequest = kSceneLoading;
    }
    EXPECT_EQ(g_sceneRequest, kNoSceneRequest);
    Records(15, {Record(0, 0, 99, 1, 1, 60)});  // no card of the table
    CMenuResult empty;
    EXPECT_EQ(empty.CurrentList().GetCount(), 0u);
    empty.Draw();
    PressMenuInput(-1);
    EXPECT_FALSE(empty.Update());
}

TEST_F(RecordsTest, TheTitlesRecordsItemOpensItAndAChallengeTakesTheTitleToLoading) {
    shelltest::InstalledShell shell;
    g_characterFactorySeam.construct[15] = NoFighter;
    g_characterFactorySeam.construct[0] = NoFighter;
    Records(15, {Record(0, 1, 10, 2, 1, 60)});
    auto title = std::make_unique<CTitle>();
    title->Enter(kSceneSelectScenario);
    for (int i = 0; i < 16; ++i) ASSERT_EQ(title->Update(), kSceneTitle);
    title->cursor.position = kItemRecords;
    PressMenuInput(0);
    EXPECT_EQ(title->Update(), kSceneTitle);
    auto* menu = dynamic_cast<CMenuResult*>(GetTopMenu());
    ASSERT_NE(menu, nullptr);
    PressMenuInput(-1);
    ASSERT_TRUE(menu->Update());
    PressMenuInput(0);
    ASSERT_TRUE(menu->Update());
    PressMenuInput(-1);
    // The title keeps the mode the screen set (no playback of a replay).
    EXPECT_EQ(title->Update(), kSceneLoading);
    EXPECT_EQ(GetGameMode(), kModeStoryBattle);
    EXPECT_EQ(GetReplayState(), kReplayRecord);
    EXPECT_EQ(GetBattleSetup()->players[1].deck.size(), 1u);
    // The screen waits on the suspended stack and comes back with the title.
    title->Leave(kSceneLoading);
    EXPECT_FALSE(IsMenuOpen());
    auto again = std::make_unique<CTitle>();
    again->Enter(kSceneBattle);
    EXPECT_EQ(GetTopMenu(), menu);
    EXPECT_EQ(g_sceneRequest, kNoSceneRequest);
    SetReplayState(kReplayNone);
}

}  // namespace
