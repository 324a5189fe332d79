#include "shell/BattleJobs.h"

// Interim: the battle flow issue provides the battle objects and replaces
// every body here.
void CreateBattleSingletons() {}
void DestroyBattleSingletons() {}
void CreateStoryBattle() {}
void CreateArcadeBattle() {}
void CreateStoryBattleNoRunner() {}
void CreateVersusBattle() {}
void DestroyBattleManagers() {}
void LoadMatchJob(BattleSetup*) {}
void LoadNextStoryOpponentJob() {}
void UnloadBattleJob() {}
