// The battle-side work of the loader jobs: the battle objects made at
// start-up, the battle manager and HUD of a game mode, and loading and
// unloading a match. The battle flow issue provides these; the bodies in
// BattleJobs.cpp stand until then and make nothing.
#pragma once

struct BattleSetup;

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
