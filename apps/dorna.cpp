// dorna: the earlier game.
#include "common/battle/Environment.h"
#include "earlier/battle/BattleEffect.h"
#include "earlier/battle/BattleManager.h"
#include "earlier/battle/BattleSingletons.h"
#include "earlier/battle/Hud.h"
#include "earlier/battle/PracticeController.h"
#include "earlier/battle/StageManager.h"
#include "earlier/battle/Weather.h"
#include "earlier/fighters/Fighters.h"
#include "earlier/shell/BattleMenus.h"
#include "earlier/shell/GameData.h"
#include "earlier/shell/ProfileScreens.h"
#include "earlier/shell/TitleMenus.h"

namespace {

// The program's one wiring point: each owner fills its entries of the seams
// through which lower folders call up, once, before anything starts.
void InstallSeams() {
    dorna::InstallShellServices();
    SetWeatherIds(dorna::kWeatherIds);
    dorna::InstallStageSeams();
    dorna::InstallBattleEffectServices();
    dorna::InstallBattleSingletons();
    dorna::InstallBattleManagerMakers();
    dorna::InstallHudSeams();
    dorna::InstallPracticeController();
    dorna::InstallBattleMenus();
    dorna::InstallProfileScreens();
    dorna::InstallEarlierFighters();
    dorna::InstallTitleMenus();
}

}  // namespace

int main() {
    InstallSeams();
    return RunGameProgram(dorna::kProgram, nullptr, 1);
}
