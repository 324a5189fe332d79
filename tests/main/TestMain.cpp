// The test programs' entry: headless video and silent audio unless the caller
// chose drivers, then every test.
#include <gtest/gtest.h>

#include <cstdlib>

#include "battle/BattleManager.h"
#include "battle/Character.h"
#include "battle/PracticeController.h"
#include "battle/StageManager.h"
#include "fighters/Fighters.h"
#include "platform/AppWindow.h"
#include "scenario/WinQuote.h"
#include "shell/BattleJobs.h"
#include "shell/GameState.h"
#include "tests/main/TestSeams.h"

// Every test program starts with the seams the game has. A test that sets
// seam entries itself does so through fixtures::ScopedSeam, which empties the
// seam and puts it back.
void InstallTestSeams() {
    InstallShellServices();
    InstallCharacterSeams();
    InstallStageSeams();
    InstallBattleFlowSeams();
    InstallFighters();
    InstallPracticeSeams();
    InstallBattleModeServices();
    InstallScenarioSeams();
}

int main(int argc, char** argv) {
    InstallTestSeams();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The software rasteriser starts a worker per core in every test program;
    // a few are plenty for 640x480 and keep parallel runs light.
    setenv("LP_NUM_THREADS", "2", 0);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // SDL and the GL driver end here, so the driver's worker threads are
    // joined before the process exits (the leak checker stops every thread).
    platform::ShutdownWindowSystem();
    return result;
}
