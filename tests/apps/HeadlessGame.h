// The whole game run headless on the game loop's own thread, from the logo on,
// with a player's turn between updates: what the whole-run tests share.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>

#include "common/battle/Pattern.h"
#include "engine/App.h"
#include "engine/FrameClock.h"
#include "engine/Scene.h"
#include "engine/ShellServices.h"
#include "platform/Threads.h"
#include "shell/GameState.h"
#include "tests/battle/TestFighter.h"
#include "tests/shell/ShellTestSupport.h"

namespace headless {

// The running game, for the player's turn to read the scene shown.
inline std::atomic<App*> g_app{nullptr};

inline int32_t ShownScene() {
    App* app = g_app.load();
    return app ? app->ShownSceneId() : -1;
}

// Runs the game with the shell's scenes (made through `create`), the title's
// cursor starting on arcade, `turn` run between updates, until it ends or
// `seconds` pass; `where` says how far the player got when it did not end.
// The caller resets its player record before.
inline void Run(IScene* (*create)(int32_t), void (*turn)(), int seconds,
                const std::function<std::string()>& where) {
    // A registered test fighter's sequences went with the last run's
    // common set: this run builds its fighters from the same set.
    if (testfighter::g_probe && g_commonPatterns.map.empty())
        testfighter::LoadPlaceholderCommonSet();
    shelltest::InstalledShell shell;
    g_shellServices.createScene = create;
    g_shellServices.updateInputsAndMenus = turn;
    SetLoaderJobWork([](int32_t) {});
    SetGameMode(kModeArcade, kReplayNone);
    EXPECT_TRUE(shelltest::WaitForLoaderIdle());
    SetLoaderJobWork(nullptr);
    FrameClock fastClock(1);
    App app;
    app.SetFrameClock(&fastClock);
    AppParams params;
    params.graphicsOn = params.soundOn = 0;
    params.convertedResources = 1;
    params.sceneManager = new CSceneManager();
    params.fade = new CFade();
    g_app = &app;
    EXPECT_TRUE(app.Init(params));
    for (int i = 0; i < seconds * 500 && app.IsRunning(); ++i) platform::SleepMs(2);
    EXPECT_FALSE(app.IsRunning()) << "still running after " << where();
    g_app = nullptr;
    app.Shutdown();
    // A load the stop cut short still runs on the loader thread: the next
    // test remounts the archives it reads, so it ends here, as at shut-down.
    JoinLoaderThread();
}

}  // namespace headless
