// Shared by the shell's tests: the shell installed into the seams for one
// test (and the seams restored after it), gates that hold a loader job, and
// a bounded wait for the loader to go idle.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "battle/CharacterSetup.h"
#include "battle/ShellSeam.h"
#include "engine/FileAccess.h"
#include "engine/ShellServices.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/Menu.h"

namespace shelltest {

// A menu that stays open until closed from outside; MakeCountedMenu counts
// the menus a screen opens through a factory.
class StayingMenu : public Menu {
public:
    bool Update() override { return true; }
    void Draw() override {}
};
inline int g_menusMade = 0;
inline Menu* MakeCountedMenu() {
    ++g_menusMade;
    return new StayingMenu();
}

// Error boxes go to standard error only.
[[maybe_unused]] inline const bool kNoDisplay =
    (unsetenv("DISPLAY"), unsetenv("WAYLAND_DISPLAY"), true);

class InstalledShell {
public:
    InstalledShell() : services_(g_shellServices), battle_(g_battleShellSeam) {
        InstallShellServices();
    }
    ~InstalledShell() {
        g_shellServices = services_;
        g_battleShellSeam = battle_;
    }

private:
    ShellServices services_;
    BattleShellSeam battle_;
};

class Gate {
public:
    void Open() {
        std::lock_guard<std::mutex> lock(m_);
        open_ = true;
        cv_.notify_all();
    }
    void Wait() {
        std::unique_lock<std::mutex> lock(m_);
        cv_.wait(lock, [this] { return open_; });
    }
    void Reset() {
        std::lock_guard<std::mutex> lock(m_);
        open_ = false;
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool open_ = false;
};

// True once the loader is idle; gives up after ten seconds.
inline bool WaitForLoaderIdle() {
    for (int i = 0; i < 10000; ++i) {
        if (GetLoaderJob() == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// The menu input as one fresh press: button n (-1 none) and the sticks.
inline void PressMenuInput(int button, int32_t vertical = 0, int32_t horizontal = 0) {
    CInputManagerCluster* in = GetMenuInput();
    for (int32_t& b : in->buttons) b = 0;
    in->vertical = vertical;
    in->horizontal = horizontal;
    if (button >= 0) in->buttons[button] = 1;
}

// A press and its release, one menu update each; false once the menu closed.
inline bool TapMenu(Menu& menu, int button, int32_t vertical = 0, int32_t horizontal = 0) {
    PressMenuInput(button, vertical, horizontal);
    const bool open = menu.Update();
    PressMenuInput(-1);
    return open && menu.Update();
}

// Menus and screens without a window: the menu resources over the menu
// input, loader jobs that do nothing, no converted resources.
class MenuScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_useConvertedResources = false;
        SetLoaderJobWork([](int32_t) {});
        InitInputs();
        LoadMenuResources(GetMenuInput());
    }
    void TearDown() override {
        PressMenuInput(-1);
        SetKeyState(1, 0);
        CloseMenus();
        ReleaseMenuResources();
        WaitForLoaderIdle();
        SetLoaderJobWork(nullptr);
    }
};

// Key codes the tests press, and the keyboard's device number.
inline constexpr uint8_t kEsc = 1, kZ = 44, kRight = 205, kF1 = 0x3B;
inline constexpr int kKeyboard = -1;
// The menus' text colours.
inline constexpr uint32_t kWhite = 0xFFFFFFFFu, kGrey = 0xFF808080u;

// A character factory entry that builds no fighter.
inline Character* NoFighter(const PlayerSetup&) { return nullptr; }
// The counted menu as a menu factory.
using MenuFactory = Menu* (*)();
inline constexpr MenuFactory MakeMenu = MakeCountedMenu;

}  // namespace shelltest
