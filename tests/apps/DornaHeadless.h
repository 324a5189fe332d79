// The earlier game run headless through the shared driver (HeadlessDriver.h)
// on its sample folder, the title's cursor starting on arcade. Its programs
// run on the earlier game's wiring (tests/main/DornaTestMain.cpp).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "common/LoaderJobs.h"
#include "earlier/shell/BattleSetup.h"
#include "earlier/shell/GameData.h"
#include "tests/apps/HeadlessDriver.h"
#include "tests/fixtures/Fixtures.h"

namespace dornaheadless {

// The sample folder written into dir ("dir/dorna"), made the working folder,
// and its archives mounted.
inline void EnterSampleGame(const fixtures::TempDir& dir) {
    ASSERT_TRUE(fixtures::WriteEarlierSampleGame(dir.Path()));
    ASSERT_EQ(chdir(dir.File("dorna").c_str()), 0);
    std::string failure;
    ASSERT_TRUE(dorna::MountArchives(&failure)) << failure;
}

// Runs the game from its logo with the scenes `create` makes and `turn`
// between updates (headless::RunApp), the title's cursor starting on arcade.
inline void Run(IScene* (*create)(int32_t), void (*turn)(), int seconds,
                const std::function<std::string()>& where) {
    SetLoaderJobWork([](int32_t) {});
    dorna::SetGameMode(dorna::kModeArcade, dorna::kReplayNone);
    JoinLoaderThread();
    SetLoaderJobWork(nullptr);
    headless::RunApp(create, turn, seconds, where);
}

}  // namespace dornaheadless
