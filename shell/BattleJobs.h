// The battle-side work of the loader jobs: the battle objects made at
// start-up, the battle manager and HUD of a game mode, and loading and
// unloading a match.
#pragma once

#include "battle/BattleManager.h"

struct BattleSetup;

// The battle's view of the match setup record.
MatchSetup ToMatchSetup(const BattleSetup& setup);

void CreateBattleSingletons();
void DestroyBattleSingletons();
void CreateStoryBattle();
void CreateArcadeBattle();
void CreateStoryBattleNoRunner();
void CreateVersusBattle();
void DestroyBattleManagers();
void LoadMatchJob(BattleSetup* setup);
void LoadNextStoryOpponentJob();
void UnloadBattleJob();

// Fills the arcade, story and practice flows' seam (g_battleModeSeam).
void InstallBattleModeServices();
