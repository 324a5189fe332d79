#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/Design.h"
#include "engine/FileAccess.h"
#include "engine/InputManager.h"
#include "shell/FileList.h"
#include "shell/Input.h"
#include "shell/Menu.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"
#include "tools/Layout.h"

namespace {

class ScriptedMenu : public Menu {
public:
    explicit ScriptedMenu(std::vector<std::string>* log = nullptr, const char* name = "")
        : log_(log), name_(name) {}
    ~ScriptedMenu() override {
        if (log_) log_->push_back(std::string("delete ") + name_);
    }
    void Resume() override {
        if (log_) log_->push_back(std::string("resume ") + name_);
    }
    bool Update() override {
        ++updates;
        return !finished;
    }
    void Draw() override {}

    int updates = 0;
    bool finished = false;

private:
    std::vector<std::string>* log_;
    const char* name_;
};

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::make_unique<fixtures::TempDir>(true);
        g_useConvertedResources = false;
        g_sceneRequest = kNoSceneRequest;
        LoadMenuResources(&input_);
    }
    void TearDown() override {
        ReleaseMenuResources();
        SetKeyState(1, 0);
        g_sceneRequest = kNoSceneRequest;
    }
    void Turns(int n) {
        for (int i = 0; i < n; ++i) UpdateMenus();
    }

    std::unique_ptr<fixtures::TempDir> dir_;
    CInputManager input_;
    std::vector<std::string> log;  // outlives the menus TearDown deletes
};

TEST_F(MenuTest, TheOverlayComesInAndGoesOutInSeventeenTurns) {
    auto* menu = new ScriptedMenu();
    OpenMenu(menu);
    Turns(16);
    EXPECT_EQ(GetMenuOverlayAlpha(), 240);
    Turns(1);
    EXPECT_EQ(GetMenuOverlayAlpha(), 255);
    EXPECT_EQ(menu->updates, 17);

    // Finished with confirm still held: it stays until confirm and cancel are up.
    menu->finished = true;
    input_.buttons[0] = 9;
    Turns(3);
    EXPECT_TRUE(IsMenuClosing());
    EXPECT_EQ(GetMenuCount(), 1u);
    EXPECT_EQ(menu->updates, 18);
    input_.buttons[0] = 0;
    input_.buttons[1] = 2;
    Turns(1);
    EXPECT_EQ(GetMenuCount(), 1u);
    input_.buttons[1] = 0;
    SetKeyState(1, 1);  // Escape pressed this turn
    Turns(1);
    EXPECT_EQ(GetMenuCount(), 1u);
    SetKeyState(1, 0);
    Turns(1);
    EXPECT_EQ(GetMenuCount(), 0u);
    EXPECT_FALSE(IsMenuClosing());
    // The overlay falls again in 17 turns.
    Turns(16);
    EXPECT_EQ(GetMenuOverlayAlpha(), 15);
    Turns(1);
    EXPECT_EQ(GetMenuOverlayAlpha(), 0);
}

TEST_F(MenuTest, EveryMenuClearsTheRequestAndAPendingRequestFreezesTheTop) {
    g_sceneRequest = 8;
    auto* menu = new ScriptedMenu();
    EXPECT_EQ(g_sceneRequest, kNoSceneRequest);
    OpenMenu(menu);
    g_sceneRequest = 6;
    Turns(5);
    EXPECT_EQ(menu->updates, 0);
    EXPECT_EQ(GetMenuOverlayAlpha(), 75);  // the overlay still comes in
    PopMenu();
    EXPECT_EQ(g_sceneRequest, kNoSceneRequest);
    PopMenu();  // an empty stack: nothing happens
    EXPECT_EQ(GetMenuCount(), 0u);
}

TEST_F(MenuTest, SuspendedMenusStayHiddenUntilResumed) {
    auto* below = new ScriptedMenu(&log, "below");
    OpenMenu(below);
    Turns(17);
    SuspendMenus(true);
    EXPECT_FALSE(IsMenuOpen());
    EXPECT_EQ(GetMenuCount(), 1u);
    EXPECT_EQ(GetMenuOverlayAlpha(), 0);
    EXPECT_TRUE(DrawMenus());  // nothing to draw
    Turns(3);
    EXPECT_EQ(below->updates, 17);

    auto* above = new ScriptedMenu(&log, "above");
    OpenMenu(above);
    EXPECT_TRUE(IsMenuOpen());
    Turns(2);
    EXPECT_EQ(above->updates, 2);
    EXPECT_EQ(below->updates, 17);
    CloseMenus();  // only the menus above the base
    EXPECT_EQ(log, (std::vector<std::string>{"delete above"}));
    EXPECT_EQ(GetMenuCount(), 1u);

    SuspendMenus(false);
    EXPECT_TRUE(IsMenuOpen());
    EXPECT_EQ(GetMenuOverlayAlpha(), 255);
    EXPECT_EQ(log.back(), "resume below");
    Turns(1);
    EXPECT_EQ(below->updates, 18);
}

TEST_F(MenuTest, ReleasingTheResourcesDeletesEveryMenu) {
    OpenMenu(new ScriptedMenu(&log, "a"));
    SuspendMenus(true);
    OpenMenu(new ScriptedMenu(&log, "b"));
    ReleaseMenuResources();
    EXPECT_EQ(log, (std::vector<std::string>{"delete b", "delete a"}));
    EXPECT_FALSE(IsMenuOpen());
    LoadMenuResources(&input_);
}

TEST(ListCursorTest, AHeldCounterMovesOnTheFirstFrameThenEverySixFromThe31st) {
    int32_t counter = 0;
    ListCursor cursor;
    cursor.BindCounter(&counter, 5, 5);
    std::vector<int32_t> movedAt;
    for (counter = 1; counter <= 50; ++counter)
        if (cursor.Update()) movedAt.push_back(counter);
    EXPECT_EQ(movedAt, (std::vector<int32_t>{1, 36, 42, 48}));
    EXPECT_EQ(cursor.position, 4);
    counter = 1;
    EXPECT_TRUE(cursor.Update());
    EXPECT_EQ(cursor.position, 0);  // wraps to the first
    counter = -1;
    EXPECT_TRUE(cursor.Update());
    EXPECT_EQ(cursor.position, 4);
    counter = -36;
    EXPECT_TRUE(cursor.Update());
    EXPECT_EQ(cursor.position, 3);
    counter = -35;
    EXPECT_FALSE(cursor.Update());
}

TEST(ListCursorTest, AnEmptyListOrNoCounterNeverMoves) {
    int32_t counter = 1;
    ListCursor cursor;
    cursor.BindCounter(&counter, 0, 16);
    EXPECT_FALSE(cursor.Update());
    cursor.PageDown();
    cursor.PageUp();
    EXPECT_EQ(cursor.position, 0);
    cursor.Bind(nullptr, 5, 5);
    EXPECT_FALSE(cursor.Update());
}

TEST(ListCursorTest, Paging) {
    struct Case {
        int32_t count, rows, position, first;
        bool down;
        int32_t wantPosition, wantFirst;
    };
    // clang-format off
    const Case cases[] = {
        {40, 16, 30, 20, true, 39, 36},
        {40, 16, 39, 36, true, 3, 0},
        {40, 16, 0, 0, true, 16, 16},
        {40, 16, 3, 0, false, 27, 24},   // first page: wraps to the end
        {40, 16, 5, 3, false, 0, 0},     // not the first page: to the top
        {40, 16, 20, 16, false, 4, 0},
        {10, 16, 5, 0, true, 5, 0},      // fewer items than rows: no paging
        {10, 16, 5, 0, false, 5, 0},
    };
    // clang-format on
    int32_t counter = 0;
    for (const Case& c : cases) {
        ListCursor cursor;
        cursor.BindCounter(&counter, c.count, c.rows);
        cursor.position = c.position;
        cursor.first = c.first;
        c.down ? cursor.PageDown() : cursor.PageUp();
        EXPECT_EQ(cursor.position, c.wantPosition) << c.position << (c.down ? " down" : " up");
        EXPECT_EQ(cursor.first, c.wantFirst) << c.position << (c.down ? " down" : " up");
    }
}

TEST(ListCursorTest, APairReportsWhichMoved) {
    int32_t a = 0, b = 1;
    ListCursorPair pair;
    pair.first.BindCounter(&a, 3, 3);
    pair.second.BindCounter(&b, 3, 3);
    EXPECT_EQ(pair.Update(), 2);
    a = 1;
    EXPECT_EQ(pair.Update(), 3);
    b = 0;
    EXPECT_EQ(pair.Update(), 1);
}

TEST_F(MenuTest, QuestionDialogAnswers) {
    struct Case {
        bool secondHighlighted;
        int32_t horizontal, confirm, cancel, escape;
        int32_t want;
    };
    // clang-format off
    const Case cases[] = {
        {false, 0, 1, 0, 0, 4}, {true, 0, 1, 0, 0, 3},
        {false, 0, 0, 1, 0, 2}, {true, 0, 0, 0, 1, 2},
        {false, 0, 5, 0, 0, 0},  // held, not pressed
    };
    // clang-format on
    for (const Case& c : cases) {
        ShowQuestionDialog("?", c.secondHighlighted);
        EXPECT_TRUE(IsDialogShown());
        input_.horizontal = c.horizontal;
        input_.buttons[0] = c.confirm;
        input_.buttons[1] = c.cancel;
        SetKeyState(1, c.escape);
        EXPECT_EQ(RunQuestionDialog(), c.want);
        EXPECT_EQ(IsDialogShown(), c.want == 0);
        HideDialog();
    }
    SetKeyState(1, 0);
    input_.buttons[0] = input_.buttons[1] = 0;

    // A cursor move answers nothing and moves the highlight.
    ShowQuestionDialog("?", false);
    EXPECT_EQ(GetDialogPosition(), 1);
    input_.horizontal = 1;
    EXPECT_EQ(RunQuestionDialog(), 0);
    EXPECT_EQ(GetDialogPosition(), 0);
    input_.horizontal = 0;
    input_.buttons[0] = 1;
    EXPECT_EQ(RunQuestionDialog(), 3);
}

TEST_F(MenuTest, MessageDialogAnswers) {
    ShowMessageDialog("!");
    EXPECT_EQ(RunMessageDialog(), 0);
    input_.buttons[0] = 1;
    EXPECT_EQ(RunMessageDialog(), 1);
    EXPECT_FALSE(IsDialogShown());
    input_.buttons[0] = 0;
    ShowMessageDialog("!");
    SetKeyState(1, 1);
    EXPECT_EQ(RunMessageDialog(), 2);
}

TEST_F(MenuTest, ConfirmingAnEmptyProfileListChoosesNothing) {
    OpenProfileChooser();
    ASSERT_EQ(g_profileList.GetCount(), 0u);  // no profiles could be made here
    input_.buttons[0] = 1;
    std::string file = "kept", display = "kept";
    EXPECT_EQ(RunProfileChooser(&file, &display), 0);
    EXPECT_EQ(file, "kept");
    input_.buttons[0] = 0;
    input_.buttons[1] = 1;
    EXPECT_EQ(RunProfileChooser(&file, &display), 2);
}

TEST(GearTeeth, ByPictureWidth) {
    const std::pair<int32_t, float> cases[] = {{20, 12},  {50, 12},  {51, 24},  {70, 24},
                                               {71, 12},  {100, 12}, {101, 48}, {150, 48},
                                               {151, 24}, {300, 24}, {301, 48}};
    for (auto [w, teeth] : cases) EXPECT_EQ(GearTeethForWidth(w), teeth) << w;
}

// Gears of three sizes in the upper frame: the chain 20 -> 19 -> 5 (shaft)
// -> 2 -> 3 -> 0 (shaft) turns each by its neighbour's tooth ratio.
TEST_F(MenuTest, GearsTurnByTheirMeshes) {
    ReleaseMenuResources();
    fixtures::WritePicture32(dir_->File("data/menu/gear/g.bmp"), 8, 8,
                             std::vector<uint32_t>(64, 0xFFFFFFFF));
    tools::Layout upper;
    upper.images = {{"g.bmp", 0, 0, 40, 40}, {"g.bmp", 0, 0, 64, 64}, {"g.bmp", 0, 0, 128, 128}};
    for (uint32_t i = 0; i < 21; ++i) {
        uint32_t image = i == 19 ? 1 : i == 2 ? 2 : 0;
        upper.objects.push_back(tools::LayoutObject::Sprite(100 + i, image, 10, 20));
    }
    fixtures::WriteBytes(dir_->File("data/menu/gear/gearUpper.dat"), tools::EncodeLayout(upper));
    LoadMenuResources(&input_);

    auto* gear19 = static_cast<CDesignSprite*>(GetMenuGear(19));
    EXPECT_EQ(gear19->m_visible, 1);
    EXPECT_FLOAT_EQ(gear19->m_x, 10.0f + 32.0f);  // moved by half its width
    EXPECT_FLOAT_EQ(gear19->m_sprite.m_centerX, 31.5f);
    EXPECT_EQ(GetMenuGearTeeth(19), 24.0f);
    EXPECT_EQ(GetMenuGearTeeth(2), 48.0f);
    EXPECT_EQ(GetMenuGear(21)->m_visible, 0);  // the lower frame is missing

    const float before = GetMenuGearAngle();
    for (int i = 0; i < 10; ++i) AnimateMenuGears();
    const float a = GetMenuGearAngle();
    // The angle only grows (other tests of the program may have turned it far):
    // each step rounds at its magnitude.
    EXPECT_NEAR(a - before, 4.0f,
                1e-4f + 10.0f * std::abs(a) * std::numeric_limits<float>::epsilon());
    auto angle = [](int i) {
        return static_cast<CDesignSprite*>(GetMenuGear(i))->m_sprite.m_angle;
    };
    EXPECT_FLOAT_EQ(angle(20), a);
    EXPECT_FLOAT_EQ(angle(19), -a * 12.0f / 24.0f);
    EXPECT_FLOAT_EQ(angle(5), angle(19));
    EXPECT_FLOAT_EQ(angle(2), -angle(5) * 12.0f / 48.0f);
    EXPECT_FLOAT_EQ(angle(3), -angle(2) * 48.0f / 12.0f);
    EXPECT_FLOAT_EQ(angle(0), angle(3));
    EXPECT_FLOAT_EQ(angle(1), a / 4.0f);
}

TEST(MenuOverlay, Ease) {
    EXPECT_FLOAT_EQ(MenuOverlayEase(255), 0.0f);
    EXPECT_FLOAT_EQ(MenuOverlayEase(0), 1.0f);
    EXPECT_FLOAT_EQ(MenuOverlayEase(120), (135.0f / 255.0f) * (135.0f / 255.0f));
}

}  // namespace
