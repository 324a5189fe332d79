// velka: the later game.
#include "battle/BattleManager.h"
#include "battle/Character.h"
#include "battle/PracticeController.h"
#include "battle/StageManager.h"
#include "engine/App.h"
#include "fighters/Fighters.h"
#include "scenario/WinQuote.h"
#include "shell/BattleJobs.h"
#include "shell/GameState.h"

namespace {

// The game's one wiring point for the seams through which lower folders call
// up (engine/ShellServices.h, battle/ShellSeam.h, battle/EffectSeam.h): each
// owner fills its own entries in its one install function, called here and
// nowhere else in the game, before anything starts. A new owner adds one
// call here and the same call in the tests' entry (tests/main/TestMain.cpp).
// An entry still empty when a scene or a battle starts is named in the log.
void InstallSeams() {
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

int main() {
    InstallSeams();
    return WinMain(nullptr, nullptr, "", 1);
}
