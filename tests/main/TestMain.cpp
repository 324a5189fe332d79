// The test programs' entry: the later game's wiring, then every test.
#include "battle/BattleManager.h"
#include "battle/Character.h"
#include "battle/PracticeController.h"
#include "battle/StageManager.h"
#include "fighters/Fighters.h"
#include "scenario/WinQuote.h"
#include "shell/BattleJobs.h"
#include "shell/GameState.h"
#include "tests/main/ShellState.h"
#include "tests/main/TestEntry.h"

namespace {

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

}  // namespace

int main(int argc, char** argv) {
    InstallTestSeams();
    ::testing::UnitTest::GetInstance()->listeners().Append(new testentry::ShellStateKeeper());
    return testentry::RunAllTests(argc, argv);
}
