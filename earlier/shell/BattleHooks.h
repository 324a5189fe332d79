// The shell's entries of the battle managers' hooks: replay state and
// recorder, menus and Esc, music, screen fade, loader jobs, score data and
// the fighters' tables, and the win quote's scenario player.
#pragma once

namespace dorna {

// Fills them; InstallBattleShellSeams calls it.
void InstallBattleManagerHooks();

}  // namespace dorna
