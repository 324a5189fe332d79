// The later game run headless through the shared driver (HeadlessDriver.h):
// its shell installed, the title's cursor starting on arcade.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/battle/Pattern.h"
#include "shell/GameState.h"
#include "tests/apps/HeadlessDriver.h"
#include "tests/battle/TestFighter.h"
#include "tests/shell/ShellTestSupport.h"

namespace headless {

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
    SetLoaderJobWork([](int32_t) {});
    SetGameMode(kModeArcade, kReplayNone);
    EXPECT_TRUE(shelltest::WaitForLoaderIdle());
    SetLoaderJobWork(nullptr);
    RunApp(create, turn, seconds, where);
}

}  // namespace headless
