// The configuration screen edits the game-wide record in place, applies the
// volumes and the window mode at once, and writes the file when it is left.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/Bgm.h"
#include "engine/Device.h"
#include "engine/FileAccess.h"
#include "engine/Sound.h"
#include "platform/Events.h"
#include "shell/Config.h"
#include "shell/ConfigMenu.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/Menu.h"
#include "shell/PlayerProfile.h"
#include "shell/Title.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"
#include "tests/shell/ShellTestSupport.h"
#include "tools/Layout.h"

namespace {

using shelltest::kGrey;
using shelltest::kWhite;
constexpr int kBarPictureWidth = 90;

// Alt+Enter messages waiting for the window procedure; the queue is emptied.
int TakeAltEnters() {
    int n = 0;
    platform::Message m;
    while (platform::PeekMessage(&m))
        if (m.message == platform::kWmSysKeyDown && m.wParam == platform::kVkReturn) ++n;
    return n;
}

class ConfigMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(fixtures::StartGraphics(&error)) << error;
        ASSERT_TRUE(IsWindowedMode());
        g_useConvertedResources = false;
        savedConfig_ = *GetConfig();
        *GetConfig() = Config();
        savedMusic_ = g_bgmManager.GetMasterVolume();
        savedSound_ = g_soundManager.GetMasterVolume();
        InitInputs();
        LoadMenuResources(GetMenuInput());
        WriteScreen();
        TakeAltEnters();
    }
    void TearDown() override {
        Press(0, 0);
        SetKeyState(1, 0);
        CloseMenus();
        ReleaseMenuResources();
        if (!IsWindowedMode()) SwitchWindowMode();
        TakeAltEnters();
        *GetConfig() = savedConfig_;
        g_bgmManager.SetMasterVolume(savedMusic_);
        g_soundManager.SetMasterVolume(savedSound_);
    }

    // Every object of the screen as a picture (the choices must take a
    // colour), the bar picture 90 pixels wide.
    void WriteScreen() {
        fixtures::WritePicture32(dir_.File("data/menu/config/box.bmp"), 4, 4,
                                 std::vector<uint32_t>(16, 0xFFFFFFFFu));
        fixtures::WritePicture32(dir_.File("data/menu/config/mater.bmp"), kBarPictureWidth, 6,
                                 std::vector<uint32_t>(kBarPictureWidth * 6, 0xFF00FF00u));
        tools::Layout l;
        l.images = {{"box.bmp", 0, 0, 4, 4}};
        std::vector<uint32_t> ids;
        for (uint32_t r = 0; r < 8; ++r) ids.push_back(100 + r);
        for (uint32_t v = 0; v < 4; ++v) ids.push_back(200 + v);
        for (uint32_t id : {500u, 501u, 600u, 601u, 700u, 701u}) ids.push_back(id);
        for (uint32_t v = 0; v < 5; ++v) ids.push_back(800 + v);
        for (uint32_t id : ids)
            l.objects.push_back(tools::LayoutObject::Sprite(id, 0, 10, static_cast<int32_t>(id)));
        l.objects.push_back(tools::LayoutObject::Anchor(300, 200, 40));
        l.objects.push_back(tools::LayoutObject::Anchor(400, 200, 80));
        fixtures::WriteBytes(dir_.File("data/menu/config/config.dat"), tools::EncodeLayout(l));
    }

    static void Press(int32_t vertical, int32_t horizontal) {
        CInputManagerCluster* in = GetMenuInput();
        for (int32_t& b : in->buttons) b = 0;
        in->vertical = vertical;
        in->horizontal = horizontal;
    }
    // Down to the row, then steps right (negative: left), each a fresh press.
    static void Edit(CMenuConfig& menu, int32_t row, int32_t steps) {
        for (int32_t r = 0; r < row; ++r) {
            Press(1, 0);
            ASSERT_TRUE(menu.Update());
        }
        for (int32_t i = 0; i < (steps < 0 ? -steps : steps); ++i) {
            Press(0, 0);
            ASSERT_TRUE(menu.Update());
            Press(0, steps < 0 ? -1 : 1);
            ASSERT_TRUE(menu.Update());
        }
        Press(0, 0);
        ASSERT_TRUE(menu.Update());
    }
    static uint32_t Colour(CMenuConfig& menu, uint32_t id) {
        auto* o = dynamic_cast<CDesignSprite*>(menu.Object(id));
        return o ? o->m_sprite.m_vertices[0].color : 0;
    }
    static float BarWidth(uint32_t volume) {
        return static_cast<float>(volume * kBarPictureWidth / 100);
    }
    bool ConfigFileWritten() const {
        return !fixtures::ReadBytes(dir_.File("configvlk.dat")).empty();
    }

    fixtures::TempDir dir_{true};
    Config savedConfig_;
    float savedMusic_ = 0, savedSound_ = 0;
};

TEST_F(ConfigMenuTest, RowsEditTheRecordInPlaceWithinTheirRanges) {
    struct Case {
        int32_t row, steps;
        uint32_t Config::*wide;  // or
        uint8_t Config::*narrow;
        uint32_t value;
    };
    // From the defaults: difficulty 1, volumes 100, the three flags 0,
    // replay saving 4.
    const Case cases[] = {
        {0, 1, &Config::difficulty, nullptr, 2},
        {0, -2, &Config::difficulty, nullptr, 3},  // 1, 0, then wraps to 3
        {0, 4, &Config::difficulty, nullptr, 1},   // four choices
        {1, -3, &Config::musicVolume, nullptr, 85},
        {1, 1, &Config::musicVolume, nullptr, 0},      // 100 wraps to 0
        {1, -21, &Config::musicVolume, nullptr, 100},  // 21 steps
        {2, -1, &Config::soundVolume, nullptr, 95},
        {2, 2, &Config::soundVolume, nullptr, 5},
        {4, 1, nullptr, &Config::everyOtherFrame, 1},
        {4, 2, nullptr, &Config::everyOtherFrame, 0},
        {5, 1, nullptr, &Config::showFrameRate, 1},
        {5, -1, nullptr, &Config::showFrameRate, 1},  // any move toggles
        {5, 2, nullptr, &Config::showFrameRate, 0},
        {6, 1, nullptr, &Config::replaySaving, 0},  // 4 wraps to 0
        {6, -2, nullptr, &Config::replaySaving, 2},
    };
    for (const Case& c : cases) {
        *GetConfig() = Config();
        CMenuConfig menu;
        ASSERT_EQ(menu.config, GetConfig());
        Edit(menu, c.row, c.steps);
        const Config& after = *GetConfig();
        EXPECT_EQ(c.wide ? after.*c.wide : after.*c.narrow, c.value)
            << "row " << c.row << " steps " << c.steps;
    }
    EXPECT_FALSE(ConfigFileWritten());  // written only when the menu is left

    // The last row keeps the replay row's binding, and its moves change nothing.
    *GetConfig() = Config();
    CMenuConfig menu;
    Edit(menu, 7, 3);
    EXPECT_EQ(EncodeConfig(*GetConfig(), 200), EncodeConfig(Config(), 200));
    EXPECT_EQ(menu.value.count, 5);
}

TEST_F(ConfigMenuTest, VolumesApplyAtOnceAndTheBarsFollow) {
    auto master = [](uint32_t percent) { return static_cast<float>(percent) * 0.01f * 0.75f; };
    GetConfig()->musicVolume = 90;
    GetConfig()->soundVolume = 35;
    CMenuConfig menu;
    EXPECT_FLOAT_EQ(menu.MusicBarWidth(), BarWidth(90));
    EXPECT_FLOAT_EQ(menu.SoundBarWidth(), BarWidth(35));  // 31: integer pixels

    // Held right: a step on the first frame, then one every 6 from the 31st.
    Press(1, 0);
    ASSERT_TRUE(menu.Update());
    for (int32_t held = 1; held <= 36; ++held) {
        Press(0, held);
        ASSERT_TRUE(menu.Update());
    }
    EXPECT_EQ(GetConfig()->musicVolume, 100u);
    EXPECT_FLOAT_EQ(g_bgmManager.GetMasterVolume(), master(100));
    EXPECT_FLOAT_EQ(menu.MusicBarWidth(), BarWidth(100));
    Press(0, 42);
    ASSERT_TRUE(menu.Update());
    EXPECT_EQ(GetConfig()->musicVolume, 0u);  // 100 wraps to 0
    EXPECT_FLOAT_EQ(g_bgmManager.GetMasterVolume(), 0.0f);
    EXPECT_FLOAT_EQ(menu.MusicBarWidth(), 0.0f);
    Press(0, 0);
    ASSERT_TRUE(menu.Update());
    Press(0, -1);
    ASSERT_TRUE(menu.Update());
    EXPECT_EQ(GetConfig()->musicVolume, 100u);  // 0 wraps to 100
    EXPECT_FLOAT_EQ(g_bgmManager.GetMasterVolume(), master(100));

    Edit(menu, 1, 3);
    EXPECT_EQ(GetConfig()->soundVolume, 50u);
    EXPECT_FLOAT_EQ(g_soundManager.GetMasterVolume(), master(50));
    EXPECT_FLOAT_EQ(menu.SoundBarWidth(), BarWidth(50));
    EXPECT_EQ(GetConfig()->musicVolume, 100u);
    EXPECT_FALSE(ConfigFileWritten());
}

// A volume off the 5 steps or a difficulty above 3 shows clamped and stays
// as it is until its row is changed.
TEST_F(ConfigMenuTest, OutOfRangeValuesShowClampedAndStayUntilChanged) {
    GetConfig()->difficulty = 7;
    GetConfig()->musicVolume = 37;
    CMenuConfig menu;
    EXPECT_EQ(menu.value.position, 3);
    EXPECT_EQ(Colour(menu, 203), kWhite);
    EXPECT_EQ(Colour(menu, 200), kGrey);
    Edit(menu, 1, 0);
    EXPECT_EQ(menu.value.position, 7);
    EXPECT_FLOAT_EQ(menu.MusicBarWidth(), BarWidth(37));
    Edit(menu, 7, 0);  // back round to the difficulty row
    EXPECT_EQ(menu.row.position, 0);
    EXPECT_EQ(GetConfig()->difficulty, 7u);
    EXPECT_EQ(GetConfig()->musicVolume, 37u);
    Edit(menu, 0, 1);
    EXPECT_EQ(GetConfig()->difficulty, 0u);  // from the shown 3
    Edit(menu, 1, 1);
    EXPECT_EQ(GetConfig()->musicVolume, 40u);
}

TEST_F(ConfigMenuTest, UpOrDownWithLeftOrRightMovesOnlyTheRow) {
    CMenuConfig menu;
    Edit(menu, 1, 0);
    Press(1, 1);  // both on the same frame
    ASSERT_TRUE(menu.Update());
    EXPECT_EQ(menu.row.position, 2);
    EXPECT_EQ(GetConfig()->soundVolume, 100u);
    EXPECT_EQ(GetConfig()->musicVolume, 100u);
    // Down still held when right is pressed: nothing changes, and the next
    // step right starts from the value shown.
    Press(5, 1);
    ASSERT_TRUE(menu.Update());
    EXPECT_EQ(menu.row.position, 2);
    EXPECT_EQ(GetConfig()->soundVolume, 100u);
    EXPECT_EQ(menu.value.position, 20);
    Press(0, 0);
    ASSERT_TRUE(menu.Update());
    Press(0, -1);
    ASSERT_TRUE(menu.Update());
    EXPECT_EQ(GetConfig()->soundVolume, 95u);
}

// Each move on the screen row sends Alt+Enter to the window; the highlight
// and the record follow the window's real mode, also when it was switched
// outside the menu.
TEST_F(ConfigMenuTest, TheScreenRowSwitchesTheWindowModeAndFollowsIt) {
    CMenuConfig menu;
    EXPECT_EQ(Colour(menu, 500), kWhite);
    EXPECT_EQ(Colour(menu, 501), kGrey);
    Edit(menu, 3, 1);
    EXPECT_EQ(TakeAltEnters(), 1);
    SwitchWindowMode();  // what the window procedure does with it
    ASSERT_FALSE(IsWindowedMode());
    ASSERT_TRUE(menu.Update());
    EXPECT_EQ(GetConfig()->fullScreen, 1);
    EXPECT_EQ(Colour(menu, 500), kGrey);
    EXPECT_EQ(Colour(menu, 501), kWhite);

    Edit(menu, 0, -1);
    EXPECT_EQ(TakeAltEnters(), 1);
    SwitchWindowMode();
    ASSERT_TRUE(menu.Update());
    EXPECT_EQ(GetConfig()->fullScreen, 0);
    EXPECT_EQ(Colour(menu, 500), kWhite);

    SwitchWindowMode();  // Alt+Enter pressed by the player
    ASSERT_TRUE(menu.Update());
    EXPECT_EQ(GetConfig()->fullScreen, 1);
    EXPECT_EQ(Colour(menu, 501), kWhite);
    EXPECT_EQ(TakeAltEnters(), 0);
}

TEST_F(ConfigMenuTest, ChoicesAreHighlightedByTheRecord) {
    Config& c = *GetConfig();
    c.difficulty = 2;
    c.everyOtherFrame = 1;
    c.showFrameRate = 1;
    c.replaySaving = 3;
    CMenuConfig menu;
    struct Case {
        uint32_t id;
        uint32_t colour;
    };
    const Case cases[] = {{200, kGrey},  {202, kWhite}, {203, kGrey}, {600, kGrey},  {601, kWhite},
                          {700, kWhite}, {701, kGrey},  {800, kGrey}, {803, kWhite}, {804, kGrey}};
    for (const Case& k : cases) EXPECT_EQ(Colour(menu, k.id), k.colour) << k.id;
    Edit(menu, 5, 1);  // frame rate off
    EXPECT_EQ(Colour(menu, 700), kGrey);
    EXPECT_EQ(Colour(menu, 701), kWhite);
    for (uint32_t id = 100; id < 108; ++id) EXPECT_EQ(menu.Object(id)->m_visible, 1) << id;
}

// Confirm on the last row, cancel or Escape on any row: the profile names and
// the record go to the file, which a restart reads back. Confirm elsewhere
// neither leaves nor writes.
TEST_F(ConfigMenuTest, LeavingWritesTheFileEveryWay) {
    enum How { kConfirm, kCancel, kEscape };
    struct Case {
        How how;
        int32_t row;
        bool leaves;
    };
    const Case cases[] = {{kConfirm, 7, true}, {kCancel, 0, true},   {kEscape, 3, true},
                          {kCancel, 7, true},  {kConfirm, 2, false}, {kConfirm, 0, false}};
    std::string alice = "alice.pf";
    fixtures::WriteText(dir_.File("profile/keep"), "");
    ASSERT_TRUE(GetPlayerProfile(0)->Save(&alice));
    for (const Case& c : cases) {
        std::remove(dir_.File("configvlk.dat").c_str());
        *GetConfig() = Config();
        GetConfig()->profileNames[0] = "stale.pf";
        {
            CMenuConfig menu;
            Edit(menu, 1, -13);  // music 35
            Edit(menu, 5, -2);   // replay saving 2
            Edit(menu, c.row >= 6 ? c.row - 6 : c.row + 2, 0);
            ASSERT_EQ(menu.row.position, c.row);
            Press(0, 0);
            if (c.how == kConfirm) GetMenuInput()->buttons[0] = 1;
            if (c.how == kCancel) GetMenuInput()->buttons[1] = 1;
            if (c.how == kEscape) SetKeyState(1, 1);
            EXPECT_EQ(menu.Update(), !c.leaves) << c.how << " on row " << c.row;
            SetKeyState(1, 0);
        }
        ASSERT_EQ(ConfigFileWritten(), c.leaves) << c.how << " on row " << c.row;
        if (!c.leaves) continue;
        Config restarted;
        ASSERT_TRUE(LoadConfig(restarted));
        EXPECT_EQ(restarted.musicVolume, 35u);
        EXPECT_EQ(restarted.replaySaving, 2);
        EXPECT_EQ(restarted.profileNames[0], "alice.pf");  // the current profile's
    }
}

// A save that fails is told on the screen, which stays until the message is
// confirmed; the changes still hold for this run.
TEST_F(ConfigMenuTest, AFailedSaveIsShownBeforeTheScreenCloses) {
    ASSERT_EQ(mkdir(dir_.File("configvlk.dat").c_str(), 0755), 0);
    CMenuConfig menu;
    Edit(menu, 1, -13);  // music 35
    Press(0, 0);
    GetMenuInput()->buttons[1] = 1;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(menu.Update());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("a folder has its name"),
              std::string::npos);
    EXPECT_TRUE(IsDialogShown());
    Press(0, 0);
    EXPECT_TRUE(menu.Update());  // waits for the player
    GetMenuInput()->buttons[0] = 1;
    EXPECT_FALSE(menu.Update());
    EXPECT_FALSE(IsDialogShown());
    EXPECT_EQ(GetConfig()->musicVolume, 35u);
    rmdir(dir_.File("configvlk.dat").c_str());
}

TEST_F(ConfigMenuTest, TheTitlesConfigurationItemOpensIt) {
    shelltest::InstalledShell shell;
    SetLoaderJobWork([](int32_t) {});
    g_sceneRequest = kNoSceneRequest;
    {
        CTitle title;
        title.Enter(kSceneSelect);
        for (int i = 0; i < 16; ++i) title.Update();
        title.cursor.position = kItemConfig;
        Press(0, 0);
        GetMenuInput()->buttons[0] = 1;
        EXPECT_EQ(title.Update(), kSceneTitle);
        Press(0, 0);
        EXPECT_NE(dynamic_cast<CMenuConfig*>(GetTopMenu()), nullptr);
        CloseMenus();
    }
    ASSERT_TRUE(shelltest::WaitForLoaderIdle());
    SetLoaderJobWork(nullptr);
    SetTitleMenuFactory(kItemConfig, nullptr);
}

}  // namespace
