// The earlier game's wiring of the seams through which lower folders call up,
// shared by the game, its headless match runner and its whole-game tests so
// that a new owner's install is added once.
#pragma once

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
#include "earlier/shell/Network.h"
#include "earlier/shell/ProfileScreens.h"
#include "earlier/shell/TitleMenus.h"

namespace dornaapp {

// What a match needs: each owner fills its entries, once, before anything
// starts. The game adds the screens around the matches on top.
inline void InstallBattleSeams() {
    dorna::InstallShellServices();
    ::SetWeatherIds(dorna::kWeatherIds);
    dorna::InstallStageSeams();
    dorna::InstallBattleEffectServices();
    dorna::InstallBattleSingletons();
    dorna::InstallBattleManagerMakers();
    dorna::InstallHudSeams();
    dorna::InstallPracticeController();
    dorna::InstallBattleMenus();
    dorna::InstallEarlierFighters();
}

// The game's: the match's, then the screens around the matches.
inline void InstallGameSeams() {
    InstallBattleSeams();
    dorna::InstallProfileScreens();
    dorna::InstallTitleMenus();
    dorna::InstallNetwork();
}

}  // namespace dornaapp
