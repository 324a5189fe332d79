// The story's continue prompt, the select screens' menu and the end menu's
// won-cards list.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleManagerStory.h"
#include "battle/BattleModeSeam.h"
#include "common/ReplayMenuText.h"
#include "engine/FileAccess.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"
#include "platform/Text.h"
#include "shell/BattleMenus.h"
#include "shell/Config.h"
#include "shell/FileList.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/Menu.h"
#include "shell/PlayerProfile.h"
#include "shell/ReplayRecorder.h"
#include "shell/ScreenOverlay.h"
#include "shell/Select.h"
#include "tests/battle/ModeMatch.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"
#include "tests/shell/ReplayTestSupport.h"
#include "tests/shell/ShellTestSupport.h"
#include "tools/Formats.h"
#include "tools/Layout.h"
#include "tools/SampleRecords.h"
#include "tools/SampleTitle.h"

namespace {

// Sets the menu input to one button (or none) and a stick direction.
void Press(int button, int32_t vertical = 0) {
    CInputManagerCluster* in = GetMenuInput();
    for (int32_t& b : in->buttons) b = 0;
    in->vertical = vertical;
    in->horizontal = 0;
    if (button >= 0) in->buttons[button] = 1;
}

// Menus with the shell's inputs and menu resources, in a game mode entered
// without its loader work; the configuration and replay state put back.
class MenuFixture {
protected:
    void Start(int32_t mode, int32_t replay) {
        g_useConvertedResources = false;
        SetLoaderJobWork([](int32_t) {});
        InitInputs();
        LoadMenuResources(GetMenuInput());
        saving_ = GetConfig()->replaySaving;
        SetGameMode(mode, replay);
        ASSERT_TRUE(shelltest::WaitForLoaderIdle());
    }
    void Stop() {
        Press(-1);
        CloseMenus();
        ReleaseMenuResources();
        StartScreenFadeIn(0, 0);
        SetReplayState(kReplayNone);
        GetConfig()->replaySaving = saving_;
        SetLoaderJobWork(nullptr);
        g_sceneRequest = kNoSceneRequest;
    }
    uint32_t saving_ = 0;
};

// ---- the continue prompt ------------------------------------------------------

class ContinueTest : public ModeMatch<CBattleManagerStory>, protected MenuFixture {
protected:
    void SetUp() override {
        ModeMatch::SetUp();
        Start(kModeStory, kReplayRecord);
    }
    void TearDown() override {
        Stop();
        ModeMatch::TearDown();
    }
    // Answers the question shown now: confirm at the position (0 the first
    // answer, 1 the second).
    void Answer(Menu& menu, int position) {
        Press(-1);
        if (GetDialogPosition() != position) {
            GetMenuInput()->horizontal = 1;
            menu.Update();
            Press(-1);
        }
        Press(0);
        menu.Update();
        Press(-1);
    }
    fixtures::TempDir dir_{true};
};

TEST_F(ContinueTest, ContinuingCountsDownAndRestartsBehindAFade) {
    GetConfig()->replaySaving = 2;  // no replay question
    battle_->SetState(kBattleExit);
    for (int32_t left : {2, 1}) {
        CMenuContinue menu(battle_);
        EXPECT_EQ(menu.state, 10);
        menu.Update();  // the question, with the continues left
        EXPECT_TRUE(IsDialogShown());
        EXPECT_EQ(menu.state, 11);
        Answer(menu, 0);
        EXPECT_EQ(battle_->continues, left);
        EXPECT_EQ(battle_->continued, 1);
        EXPECT_EQ(menu.state, 12);
        EXPECT_TRUE(menu.Update());
        EXPECT_TRUE(IsScreenFadingOut());
        // The match goes on only once the screen is black (about 60 turns).
        int turns = 0;
        while (IsScreenFadingOut()) {
            EXPECT_TRUE(menu.Update());
            EXPECT_EQ(battle_->state, kBattleExit);
            StepScreenFade();
            ASSERT_LE(++turns, 61);
        }
        EXPECT_GE(turns, 59);
        EXPECT_FLOAT_EQ(GetScreenFadeValue(), 1.0f);
        EXPECT_FALSE(menu.Update());
        EXPECT_EQ(battle_->state, kBattleRoundCall);
        StepScreenFade();
        EXPECT_LT(GetScreenFadeValue(), 1.0f);  // fading back in
        for (int i = 0; i < 61; ++i) StepScreenFade();
        EXPECT_EQ(GetScreenFadeValue(), 0.0f);
        battle_->SetState(kBattleExit);
    }
}

TEST_F(ContinueTest, TheFirstLossAsksAboutTheReplayTheSecondDoesNot) {
    GetConfig()->replaySaving = 4;
    {
        CMenuContinue menu(battle_);
        EXPECT_EQ(menu.state, 0);
        menu.Update();
        EXPECT_EQ(menu.state, 1);
        Answer(menu, 1);  // keep it? no
        EXPECT_EQ(menu.state, 10);
        EXPECT_EQ(GetReplayState(), kReplayRecord);
    }
    battle_->continued = 1;
    CMenuContinue again(battle_);
    EXPECT_EQ(again.state, 10);
}

TEST_F(ContinueTest, DecliningStopsRecordingAndOpensTheEndMenu) {
    GetConfig()->replaySaving = 3;
    auto* menu = new CMenuContinue(battle_);
    OpenMenu(menu);
    menu->Update();
    Answer(*menu, 1);
    EXPECT_EQ(GetReplayState(), kReplayNone);
    EXPECT_EQ(battle_->continues, 3);
    ASSERT_EQ(GetMenuCount(), 2u);
    auto* end = dynamic_cast<CMenuEnd*>(GetTopMenu());
    ASSERT_NE(end, nullptr);
    // The end menu leaves for the select screen; the prompt below stays idle.
    Press(0);
    end->Update();
    EXPECT_EQ(battle_->result, 1);
    Press(0);
    EXPECT_TRUE(menu->Update());
    EXPECT_EQ(GetMenuCount(), 2u);
}

// Yes to the replay question saves the replay and says whether it was kept:
// one that could not be written (its folder blocked by a file) is never
// reported saved. The pause menu, the end menu and the continue prompt alike.
TEST_F(ContinueTest, TheReplayQuestionSaysWhetherTheReplayWasWritten) {
    GetConfig()->replaySaving = 4;
    struct Asking {
        const char* name;
        std::function<std::unique_ptr<Menu>()> open;  // the menu at its question
    };
    const Asking menus[] = {
        {"pause",
         [&] {
             auto m = std::make_unique<CMenuBattle>(battle_);
             m->cursor.position = 2;  // back to the select
             Press(0);
             m->Update();
             return std::unique_ptr<Menu>(std::move(m));
         }},
        {"end",
         [&] {
             auto m = std::make_unique<CMenuEnd>(battle_);
             Press(0);
             m->Update();
             Press(-1);
             m->Update();
             return std::unique_ptr<Menu>(std::move(m));
         }},
        {"continue",
         [&] {
             auto m = std::make_unique<CMenuContinue>(battle_);
             m->Update();
             return std::unique_ptr<Menu>(std::move(m));
         }},
    };
    for (const Asking& asking : menus) {
        for (bool blocked : {false, true}) {
            SCOPED_TRACE(std::string(asking.name) + (blocked ? ", blocked" : ", writable"));
            std::filesystem::remove_all(dir_.File("replay"));
            if (blocked) fixtures::WriteText(dir_.File("replay"), "not a folder");
            replaytest::RecordMatch(*GetReplayRecorder(), kModeStory);
            battle_->result = 0;
            std::unique_ptr<Menu> menu = asking.open();
            ASSERT_TRUE(IsDialogShown());
            Answer(*menu, 0);  // yes, keep it
            ASSERT_TRUE(IsDialogShown());
            EXPECT_EQ(GetDialogText(),
                      ReplayMenuText(blocked ? kReplayNotSavedMessage : kReplaySavedMessage));
            if (blocked)
                EXPECT_TRUE(std::filesystem::is_regular_file(dir_.File("replay")));
            else
                EXPECT_FALSE(std::filesystem::is_empty(dir_.File("replay")));  // the replay
            HideDialog();
        }
    }
    std::filesystem::remove_all(dir_.File("replay"));
}

// The pause menu's way back asks about the replay naming where it leads: a
// battle started from the records screen goes back to that screen (the
// title brings its menus back), any other to the title.
TEST_F(ContinueTest, ThePauseMenusQuestionNamesTheScreenItLeadsTo) {
    GetConfig()->replaySaving = 4;
    struct Case {
        int32_t mode;
        const char* question;
    };
    const Case cases[] = {
        {kModeStory, "タイトルに戻ります。リプレイを保存しますか？"},
        {kModeStoryBattle, "記録画面に戻ります。リプレイを保存しますか？"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        SetGameMode(c.mode, kReplayRecord);
        // The mode's loader job runs the fixture's empty work before the
        // tear-down puts the real one back (which would build a story battle).
        ASSERT_TRUE(shelltest::WaitForLoaderIdle());
        replaytest::RecordMatch(*GetReplayRecorder(), c.mode);
        battle_->result = 0;
        CMenuBattle menu(battle_);
        menu.cursor.position = static_cast<int32_t>(menu.items.size()) - 1;
        ASSERT_EQ(menu.items[static_cast<size_t>(menu.cursor.position)], 4);
        Press(0);
        menu.Update();
        ASSERT_TRUE(IsDialogShown());
        EXPECT_EQ(GetDialogText(), platform::Utf8ToCp932(c.question));
        Answer(menu, 1);  // no: leave without the replay
        EXPECT_EQ(battle_->result, 2);
        HideDialog();
    }
}

TEST_F(ContinueTest, TheBattleMenuSeamOpensThePromptOnlyForTheStoryManager) {
    GetConfig()->replaySaving = 2;
    OpenBattleMenu(kMenuContinue);
    ASSERT_EQ(GetMenuCount(), 1u);
    EXPECT_NE(dynamic_cast<CMenuContinue*>(GetTopMenu()), nullptr);
    CloseMenus();
    CBattleManager versus;
    g_battleManager = &versus;
    OpenBattleMenu(kMenuContinue);
    EXPECT_EQ(GetMenuCount(), 0u);
    g_battleManager = battle_;
}

// ---- the end menu ----------------------------------------------------------------

class EndMenuTest : public ModeMatch<CBattleManager>, protected MenuFixture {
protected:
    void SetUp() override {
        // The layout with the records' anchor and the end menu's own objects.
        tools::Layout l;
        for (uint32_t id : {100u, 200u, 201u, 210u})
            l.objects.push_back(tools::LayoutObject::Anchor(id, 10, 10));
        fixtures::WriteBytes(dir_.File("data/menu/result/result.dat"), tools::EncodeLayout(l));
        ModeMatch::SetUp();
        Start(kModeVersusComputer, kReplayNone);
    }
    void TearDown() override {
        Stop();
        ModeMatch::TearDown();
    }
    static bool Shown(const CMenuEnd& menu, uint32_t id) {
        const CDesignObjectBase* o = menu.Layout().Find(id);
        return o && o->m_visible;
    }
    fixtures::TempDir dir_{true};
};

// The end menu shows the winner's side, and nothing for an undecided match or
// without a battle; the records' anchor stays hidden.
TEST_F(EndMenuTest, ShowsWhichSideWonTheMatch) {
    struct Case {
        uint8_t lost0, lost1;
        bool withBattle;
        int32_t winner;
    };
    const Case cases[] = {
        {0, 1, true, 0}, {1, 0, true, 1}, {0, 0, true, -1}, {1, 1, true, -1}, {0, 1, false, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.lost0) << int(c.lost1) << c.withBattle);
        F(0).lost = c.lost0;
        F(1).lost = c.lost1;
        CMenuEnd menu(c.withBattle ? battle_ : nullptr);
        EXPECT_EQ(menu.winner, c.winner);
        EXPECT_EQ(Shown(menu, 200), c.winner == 0);
        EXPECT_EQ(Shown(menu, 201), c.winner == 1);
        EXPECT_FALSE(Shown(menu, 100));
        EXPECT_FALSE(Shown(menu, 210));  // no cards won
    }
}

// The end menu on the sample data, over the menus' doors that meet at
// x 320: the 32 rows of won cards in their two columns (x 60 and 320 from
// y 125, 256 x 16 each) stand on one plain panel, the seam hidden.
class EndMenuSampleTest : public ::testing::Test, protected MenuFixture {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(fixtures::StartGraphicsOnLooseFiles(&error)) << error;
        for (const auto& part : {tools::SampleTitleEntries(), tools::SampleRecordsEntries()})
            for (const tools::ArchiveEntry& e : part)
                fixtures::WriteBytes(dir_.File(e.name), e.data);
        Start(kModeVersusComputer, kReplayNone);
    }
    void TearDown() override {
        Stop();
        WonCards().Clear();
    }
    fixtures::TempDir dir_{true};
};

TEST_F(EndMenuSampleTest, BothColumnsOfWonCardsStandOnOnePanel) {
    auto* menu = new CMenuEnd(nullptr);
    OpenMenu(menu);
    // Cards won, as the constructor shows them when there are; the rows
    // themselves are left out, so that only what stands under them shows.
    CDesignObjectBase* heading = menu->Layout().Find(CMenuEnd::kWonCardsHeading);
    ASSERT_NE(heading, nullptr);
    heading->m_visible = 1;
    for (int i = 0; i < 17; ++i) UpdateMenus();
    fixtures::ClearBackBuffer();
    ASSERT_TRUE(DrawMenus());
    fixtures::BackBuffer screen;
    const uint32_t panel = screen.Pixel(60, 125);
    int other = 0;
    for (int y = 125; y < 125 + 16 * 16; ++y)
        for (int x = 60; x < 320 + 256; ++x) other += screen.Pixel(x, y) != panel;
    EXPECT_EQ(other, 0);
}

// ---- the select menu ------------------------------------------------------------

std::vector<std::pair<int, int32_t>> g_keyConfigs;
std::vector<int> g_deckEditors;

class StandInMenu : public Menu {
public:
    bool Update() override { return true; }
    void Draw() override {}
};

class SelectMenuTest : public ::testing::Test, protected MenuFixture {
protected:
    void SetUp() override {
        keyConfig_ = g_keyConfigMenuFactory;
        deckEditor_ = g_deckEditorMenuFactory;
        g_keyConfigs.clear();
        g_deckEditors.clear();
        // The chooser lists the folder's profiles.
        fixtures::WriteBytes(dir_.File("profile/profile1p.pf"), EncodeProfile(ProfileContents{}));
        fixtures::WriteBytes(dir_.File("profile/profile2p.pf"), EncodeProfile(ProfileContents{}));
        Start(kModeVersusComputer, kReplayNone);
    }
    void TearDown() override {
        Stop();
        g_keyConfigMenuFactory = keyConfig_;
        g_deckEditorMenuFactory = deckEditor_;
    }
    static void UseStandIns() {
        g_keyConfigMenuFactory = [](int side, int32_t argument) -> Menu* {
            g_keyConfigs.push_back({side, argument});
            return new StandInMenu();
        };
        g_deckEditorMenuFactory = [](int side) -> Menu* {
            g_deckEditors.push_back(side);
            return new StandInMenu();
        };
    }
    struct Confirmed {
        CMenuSelect* menu;
        bool open;  // what Update returned
    };
    // Confirms item n of a fresh select menu on the stack.
    static Confirmed ConfirmItem(int n) {
        auto* menu = new CMenuSelect();
        OpenMenu(menu);
        menu->cursor.position = n;
        Press(0);
        const bool open = menu->Update();
        Press(-1);
        return {menu, open};
    }
    fixtures::TempDir dir_{true};
    KeyConfigMenuFactory keyConfig_ = nullptr;
    DeckEditorMenuFactory deckEditor_ = nullptr;
};

TEST_F(SelectMenuTest, TheShellFillsTheSelectHook) {
    shelltest::InstalledShell shell;
    ASSERT_NE(g_selectMenuFactory, nullptr);
    Menu* menu = g_selectMenuFactory();
    EXPECT_NE(dynamic_cast<CMenuSelect*>(menu), nullptr);
    delete menu;
}

TEST_F(SelectMenuTest, ItemsOpenTheirScreensWithTheirArguments) {
    UseStandIns();
    struct Case {
        int32_t mode;
        int item;
        std::vector<std::pair<int, int32_t>> keyConfigs;
        std::vector<int> deckEditors;
    };
    const Case cases[] = {
        {kModeVersusComputer, 2, {}, {0}},
        {kModeVersusComputer, 3, {}, {1}},
        {kModeVersusComputer, 4, {{0, 0}}, {}},
        {kModeVersus, 5, {{1, 1}}, {}},
        // Outside the two-player versus the second profile's keys get 255.
        {kModeVersusComputer, 5, {{1, 255}}, {}},
        {kModePractice, 5, {{1, 255}}, {}},
    };
    for (const Case& c : cases) {
        SetGameMode(c.mode, kReplayNone);
        ASSERT_TRUE(shelltest::WaitForLoaderIdle());
        g_keyConfigs.clear();
        g_deckEditors.clear();
        EXPECT_TRUE(ConfirmItem(c.item).open) << c.item;
        EXPECT_EQ(g_keyConfigs, c.keyConfigs) << c.mode << " item " << c.item;
        EXPECT_EQ(g_deckEditors, c.deckEditors) << c.mode << " item " << c.item;
        EXPECT_EQ(GetMenuCount(), 2u);  // the screen on top of the menu
        CloseMenus();
    }
}

TEST_F(SelectMenuTest, ScreensNotBuiltYetLeaveTheMenuAsItWas) {
    g_keyConfigMenuFactory = nullptr;
    g_deckEditorMenuFactory = nullptr;
    for (int item : {2, 3, 4, 5}) {
        const Confirmed c = ConfirmItem(item);
        EXPECT_TRUE(c.open);
        EXPECT_EQ(c.menu->state, 0);
        EXPECT_EQ(GetMenuCount(), 1u) << item;
        CloseMenus();
    }
}

TEST_F(SelectMenuTest, TitleItemRequestsTheTitleAndTheLastItemCloses) {
    EXPECT_TRUE(ConfirmItem(6).open);
    EXPECT_EQ(g_sceneRequest, kSceneTitle);
    CloseMenus();
    g_sceneRequest = kNoSceneRequest;
    EXPECT_FALSE(ConfirmItem(7).open);
    CloseMenus();
    // Cancel in the profile chooser goes back to the items; there it closes.
    CMenuSelect* menu = ConfirmItem(0).menu;
    EXPECT_EQ(menu->state, 1);
    Press(1);
    EXPECT_TRUE(menu->Update());
    EXPECT_EQ(menu->state, 0);
    Press(1);
    EXPECT_FALSE(menu->Update());
}

TEST_F(SelectMenuTest, AProfileThatFailsToLoadKeepsTheChooserOpen) {
    fixtures::WriteBytes(dir_.File("profile/bad.pf"), {1, 2, 3});
    fixtures::WriteBytes(dir_.File("profile/new.pf"), EncodeProfile(ProfileContents{}));
    CMenuSelect* menu = ConfirmItem(1).menu;  // player 2's profile
    ASSERT_EQ(menu->state, 1);
    EXPECT_EQ(menu->side, 1);
    // From the chooser's first row down to the profile, then confirm.
    auto choose = [&](const std::string& name) {
        size_t row = 0;
        while (row < g_profileList.GetCount() && name != g_profileList.GetEntryName(row)) ++row;
        ASSERT_LT(row, g_profileList.GetCount()) << name;
        for (size_t i = 0; i < row; ++i) {
            Press(-1, 1);
            menu->Update();
        }
        Press(0);
        menu->Update();
        Press(-1);
    };
    choose("bad.pf");
    EXPECT_EQ(menu->state, 1);
    EXPECT_NE(GetPlayerProfile(1)->FileName(), "bad.pf");
    OpenProfileChooser();  // the list as it is now
    choose("new.pf");
    EXPECT_EQ(menu->state, 0);
    EXPECT_EQ(GetPlayerProfile(1)->FileName(), "new.pf");
    EXPECT_EQ(GetConfig()->profileNames[1], "new.pf");
}

// ---- the menus' pictures -----------------------------------------------------

// Each menu with pictures in its layout: once it has gone, the texture table
// holds what it held before the menu came.
class MenuPicturesTest : public ::testing::Test, protected MenuFixture {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(fixtures::StartGraphics(&error)) << error;
        tools::Layout layout;
        layout.images = {{"plate.bmp", 0, 0, 16, 16}};
        layout.objects.push_back(tools::LayoutObject::Sprite(100, 0, 10, 10));
        const std::vector<uint8_t> plate =
            tools::EncodeBitmap32(16, 16, std::vector<uint32_t>(16 * 16, 0xFF808080u));
        for (const char* folder :
             {"data/menu/battle/", "data/menu/continue/", "data/menu/result/", "data/menu/select/"})
            fixtures::WriteBytes(dir_.File(std::string(folder) + "plate.bmp"), plate);
        for (const char* name :
             {"data/menu/battle/pauseStory.dat", "data/menu/continue/continue.dat",
              "data/menu/result/result.dat", "data/menu/select/select.dat"})
            fixtures::WriteBytes(dir_.File(name), tools::EncodeLayout(layout));
        Start(kModeStory, kReplayNone);
    }
    void TearDown() override { Stop(); }
    fixtures::TempDir dir_{true};
};

TEST_F(MenuPicturesTest, EachMenuReleasesItsLayoutsPicturesAsItGoes) {
    const struct {
        const char* name;
        Menu* (*make)();
    } menus[] = {
        {"pause", []() -> Menu* { return new CMenuBattle(nullptr); }},
        {"end", []() -> Menu* { return new CMenuEnd(nullptr); }},
        {"continue", []() -> Menu* { return new CMenuContinue(nullptr); }},
        {"select", []() -> Menu* { return new CMenuSelect(); }},
    };
    for (const auto& m : menus) {
        const size_t before = g_textureManager.HeldCount();
        Menu* menu = m.make();
        EXPECT_GT(g_textureManager.HeldCount(), before) << m.name << ": its layout came";
        delete menu;
        WonCards().Clear();  // the shared menu resources' list, not the menu's
        EXPECT_EQ(g_textureManager.HeldCount(), before) << m.name;
    }
}

// ---- the end menu's won cards ---------------------------------------------------

class WonCardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(fixtures::StartGraphics(&error)) << error;
        LoadMenuResources(nullptr);
    }
    void TearDown() override { ReleaseMenuResources(); }
};

TEST_F(WonCardsTest, RowsFillTheLeftColumnThenTheRightUpToThirtyTwo) {
    struct Case {
        int32_t count;
        size_t left, right;
    };
    const Case cases[] = {{3, 3, 0}, {20, 16, 4}, {32, 16, 16}, {40, 16, 16}};
    for (const Case& c : cases) {
        std::string text;
        for (int32_t i = 0; i < c.count; ++i) text += "card<br>";
        WonCards().Build(text.c_str(), c.count);
        EXPECT_EQ(WonCards().Count(), c.count);
        ASSERT_TRUE(g_renderer.BeginScene());
        std::vector<std::pair<float, float>> corners;
        {
            fixtures::CallLog log;
            WonCards().Draw();
            for (const auto& d : log.draws)
                if (!d.vertices.empty()) corners.push_back({d.vertices[0].x, d.vertices[0].y});
        }
        g_renderer.EndScene();
        size_t left = 0, right = 0;
        for (size_t i = 0; i < corners.size(); ++i) {
            const auto [x, y] = corners[i];
            if (x < 200.0f)
                ++left;
            else
                ++right;
            EXPECT_NEAR(y, 125.0f + 16.0f * static_cast<float>(i % 16), 1.0f) << i;
        }
        EXPECT_EQ(left, c.left) << c.count;
        EXPECT_EQ(right, c.right) << c.count;
        if (!corners.empty()) {
            EXPECT_NEAR(corners[0].first, 60.0f, 1.0f);
        }
        if (right) {
            EXPECT_NEAR(corners[16].first, 320.0f, 1.0f);
        }
    }
    WonCards().Clear();
    EXPECT_EQ(WonCards().Count(), 0);
}

}  // namespace
