// The earlier game's menu stack (overlay, closing once the buttons are up,
// the pending scene request, suspending and resuming), its dialogs and the
// guide picture's scrolling.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/Input.h"
#include "earlier/shell/Menu.h"
#include "engine/InputManager.h"
#include "tests/fixtures/Fixtures.h"

namespace dorna {
namespace {

class ScriptedMenu : public Menu {
public:
    ScriptedMenu(std::vector<std::string>* log, const char* name) : log_(log), name_(name) {}
    ~ScriptedMenu() override { log_->push_back(std::string("delete ") + name_); }
    void Resume() override { log_->push_back(std::string("resume ") + name_); }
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

class EarlierMenu : public ::testing::Test {
protected:
    void SetUp() override {
        g_sceneRequest = kNoSceneRequest;
        InitMenuResources(&input_);
    }
    void TearDown() override {
        ReleaseMenuResources();
        SetKeyState(1, 0);
        g_sceneRequest = kNoSceneRequest;
    }
    void Updates(int n) {
        for (int i = 0; i < n; ++i) UpdateMenus();
    }
    ScriptedMenu* Open(const char* name) {
        auto* m = new ScriptedMenu(&log, name);
        OpenMenu(m);
        return m;
    }

    fixtures::TempDir dir_{true};
    CInputManager input_;
    std::vector<std::string> log;  // outlives the menus TearDown deletes
};

TEST_F(EarlierMenu, TheOverlayFadesInSeventeenUpdatesAndOnlyTheTopMenuRuns) {
    ScriptedMenu* below = Open("below");
    ScriptedMenu* top = Open("top");
    Updates(16);
    EXPECT_EQ(GetMenuOverlayAlpha(), 240);
    Updates(1);
    EXPECT_EQ(GetMenuOverlayAlpha(), 255);
    EXPECT_EQ(top->updates, 17);
    EXPECT_EQ(below->updates, 0);
    EXPECT_EQ(GetTopMenu(), top);
}

// A finished menu stays, without updating, until confirm, cancel and Esc are
// all up; each of them alone keeps it.
TEST_F(EarlierMenu, AFinishedMenuLeavesOnceEveryButtonIsUp) {
    struct Held {
        int32_t confirm, cancel, escape;
    };
    for (const Held& held : {Held{1, 0, 0}, Held{0, 7, 0}, Held{0, 0, 1}, Held{40, 40, 1}}) {
        log.clear();
        ScriptedMenu* m = Open("m");
        m->finished = true;
        input_.buttons[0] = held.confirm;
        input_.buttons[1] = held.cancel;
        SetKeyState(1, held.escape);
        Updates(3);
        EXPECT_TRUE(IsMenuClosing());
        EXPECT_EQ(m->updates, 1);
        EXPECT_EQ(GetMenuCount(), 1u);
        input_.buttons[0] = input_.buttons[1] = 0;
        SetKeyState(1, 0);
        Updates(1);
        EXPECT_FALSE(IsMenuClosing());
        EXPECT_EQ(GetMenuCount(), 0u);
        EXPECT_EQ(log, std::vector<std::string>{"delete m"});
    }
}

TEST_F(EarlierMenu, APendingSceneRequestHoldsTheTopMenuAndMenusClearIt) {
    ScriptedMenu* m = Open("m");
    EXPECT_EQ(g_sceneRequest, kNoSceneRequest);
    g_sceneRequest = 2;
    Updates(5);
    EXPECT_EQ(m->updates, 0);
    EXPECT_EQ(GetMenuOverlayAlpha(), 75);  // the overlay still comes in
    g_sceneRequest = kNoSceneRequest;
    Updates(1);
    EXPECT_EQ(m->updates, 1);

    // Making or deleting a menu drops the request.
    g_sceneRequest = 5;
    Open("second");
    EXPECT_EQ(g_sceneRequest, kNoSceneRequest);
    g_sceneRequest = 16;
    PopMenu();
    EXPECT_EQ(g_sceneRequest, kNoSceneRequest);
}

TEST_F(EarlierMenu, SuspendedMenusCountAsClosedAndComeBackOnResume) {
    ScriptedMenu* a = Open("a");
    Updates(17);
    SuspendMenus(true);
    EXPECT_FALSE(IsMenuOpen());
    EXPECT_EQ(GetMenuOverlayAlpha(), 0);
    Updates(3);
    EXPECT_EQ(a->updates, 17);

    // A menu opened over the suspended ones runs; closing stops at the base.
    ScriptedMenu* b = Open("b");
    EXPECT_TRUE(IsMenuOpen());
    Updates(1);
    EXPECT_EQ(b->updates, 1);
    CloseMenus();
    EXPECT_EQ(log, std::vector<std::string>{"delete b"});
    EXPECT_EQ(GetMenuCount(), 1u);

    SuspendMenus(false);
    EXPECT_TRUE(IsMenuOpen());
    EXPECT_EQ(GetMenuOverlayAlpha(), 255);
    EXPECT_EQ(log.back(), "resume a");
    CloseMenus();
    EXPECT_EQ(GetMenuCount(), 0u);
    EXPECT_EQ(GetMenuOverlayAlpha(), 0);
}

TEST_F(EarlierMenu, ResumingWithoutMenusShowsTheBackdropAndFadesItOut) {
    SuspendMenus(true);
    SuspendMenus(false);
    EXPECT_EQ(GetMenuOverlayAlpha(), 255);
    Updates(16);
    EXPECT_EQ(GetMenuOverlayAlpha(), 15);
    Updates(1);
    EXPECT_EQ(GetMenuOverlayAlpha(), 0);
    EXPECT_TRUE(log.empty());
}

// Question: first or second answer by where the cursor stands when confirm
// goes down; cancel and Esc answer 2. A held button (counter above 1) does
// nothing.
TEST_F(EarlierMenu, TheQuestionDialogAnswersByTheHighlightedAnswer) {
    struct Case {
        bool secondHighlighted;
        int32_t horizontal;  // a cursor move before the answer
        int32_t confirm, cancel, escape;
        int32_t answer;
    };
    const Case cases[] = {
        {false, 0, 1, 0, 0, kDialogFirst},     {true, 0, 1, 0, 0, kDialogSecond},
        {false, 1, 1, 0, 0, kDialogSecond},    {true, -1, 1, 0, 0, kDialogFirst},
        {false, 0, 0, 1, 0, kDialogCancelled}, {false, 0, 0, 0, 1, kDialogCancelled},
        {false, 0, 2, 2, 0, kDialogOpen},
    };
    for (const Case& c : cases) {
        ShowQuestionDialog("q", c.secondHighlighted);
        EXPECT_TRUE(IsDialogShown());
        if (c.horizontal) {
            input_.horizontal = c.horizontal;
            EXPECT_EQ(RunQuestionDialog(), kDialogOpen);
            input_.horizontal = 0;
        }
        input_.buttons[0] = c.confirm;
        input_.buttons[1] = c.cancel;
        SetKeyState(1, c.escape);
        EXPECT_EQ(RunQuestionDialog(), c.answer) << c.secondHighlighted << c.horizontal;
        EXPECT_EQ(IsDialogShown(), c.answer == kDialogOpen);
        input_.buttons[0] = input_.buttons[1] = 0;
        SetKeyState(1, 0);
        HideDialog();
    }
}

TEST_F(EarlierMenu, TheMessageDialogEndsOnConfirmOrCancel) {
    ShowMessageDialog("m");
    EXPECT_EQ(RunMessageDialog(), kDialogOpen);
    input_.buttons[0] = 1;
    EXPECT_EQ(RunMessageDialog(), kDialogConfirmed);
    EXPECT_FALSE(IsDialogShown());
    input_.buttons[0] = 0;
    ShowMessageDialog("m");
    SetKeyState(1, 1);
    EXPECT_EQ(RunMessageDialog(), kDialogCancelled);
}

// Half a pixel per update; past the width it starts again, so offset w
// draws as offset 0. Shown it fades in by 15 an update, hidden out.
TEST(EarlierGuideBar, ScrollsAndWrapsAtItsWidthAndFades) {
    GuideBar bar;
    bar.width = 10.0f;
    bar.shown = true;
    for (int i = 0; i < 20; ++i) bar.Update();
    EXPECT_FLOAT_EQ(bar.offset, 10.0f);
    bar.Update();
    EXPECT_FLOAT_EQ(bar.offset, 0.5f);
    EXPECT_EQ(bar.alpha, 255);
    bar.shown = false;
    bar.Update();
    EXPECT_EQ(bar.alpha, 240);
    for (int i = 0; i < 20; ++i) bar.Update();
    EXPECT_EQ(bar.alpha, 0);

    GuideBar empty;  // no picture: it stays put
    for (int i = 0; i < 3; ++i) empty.Update();
    EXPECT_FLOAT_EQ(empty.offset, 0.0f);
}

}  // namespace
}  // namespace dorna
