// The battle's side of the earlier game's shell: loader jobs 2 to 5 (the
// battle objects of the game mode, loading the match, the next story or
// arcade opponent, unloading the match) and the shell's entries of the
// battle's seams.
#pragma once

#include <cstdint>

namespace dorna {

// The earlier game's loader jobs: 1 the start-up resources
// (LoadCommonResources), 2 to 5 below; any other number does nothing.
void RunLoaderJob(int32_t job);

// Loader job 2: the previous battle objects deleted, then the manager, HUD
// and story runner of the game mode (BattleObjectKindsFor).
void CreateBattleObjectsJob();
// Loader job 3: the battle manager loads the match from the setup.
void LoadMatchJob();
// Loader job 4: the next story or arcade opponent (player 2's setup) built
// into character slot 2, ready when the job ends.
void LoadNextOpponentJob();
// Loader job 5: every character of the match unloaded.
void UnloadBattleJob();

// What the shell gives the battle: system sounds, fighter names and
// weather effect ids to the shared objects, decks and card counts to the
// fighters, music to their script commands, card-name banners to the HUD,
// the game mode to the HUD effects and the battle manager, and the battle
// managers' hooks (InstallBattleManagerHooks).
void InstallBattleShellSeams();
// Story mode: the scenarios' host, the story runner and the ending
// (StoryMode.cpp).
void InstallStoryMode();

}  // namespace dorna
