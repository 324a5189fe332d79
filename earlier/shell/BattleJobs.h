// The battle's side of the earlier game's shell: loader jobs 2 to 5 (the
// battle objects of the game mode, loading the match, the next story or
// arcade opponent, unloading the match) and the shell's entries of the
// battle's seams.
#pragma once

#include <cstdint>

namespace dorna {

// Loader job 2: the previous battle objects deleted, then the manager, HUD
// and story runner of the game mode (BattleObjectKindsFor).
void CreateBattleObjectsJob();

// What the shell gives the battle: system sounds, fighter names and
// weather effect ids to the shared objects, decks and card counts to the
// fighters, music to their script commands, the game mode to the HUD
// effects.
void InstallBattleShellSeams();

}  // namespace dorna
