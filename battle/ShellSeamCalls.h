// The battle flow's calls into the shell seam, shared by the managers, the
// HUD and the practice controller. An entry left unset reads as versus mode,
// no replay, no network and no button.
#pragma once

#include <cstdint>

#include "battle/ShellSeam.h"

inline int32_t GameMode() {
    return g_battleShellSeam.getGameMode ? g_battleShellSeam.getGameMode() : 3;
}
inline bool PlayingBack() {
    return g_battleShellSeam.getReplayState && g_battleShellSeam.getReplayState() == 2;
}
inline bool Recording() {
    return g_battleShellSeam.getReplayState && g_battleShellSeam.getReplayState() == 1;
}
inline bool NetworkPlay() {
    return g_battleShellSeam.isNetworkPlay && g_battleShellSeam.isNetworkPlay();
}
inline int32_t MenuButton(int32_t n) {
    return g_battleShellSeam.getMenuButton ? g_battleShellSeam.getMenuButton(n) : 0;
}
inline void OpenMenu(int32_t kind) {
    if (g_battleShellSeam.openBattleMenu) g_battleShellSeam.openBattleMenu(kind);
}
// The screen fades and the music a battle object starts; nothing without a
// shell.
inline void BattleScreenFadeOut(uint32_t argb, int32_t frames) {
    if (g_battleShellSeam.startScreenFadeOut) g_battleShellSeam.startScreenFadeOut(argb, frames);
}
inline void BattleScreenFadeIn(uint32_t argb, int32_t frames) {
    if (g_battleShellSeam.startScreenFadeIn) g_battleShellSeam.startScreenFadeIn(argb, frames);
}
inline void BattlePlayBgm(const char* path) {
    if (g_battleShellSeam.playBgm) g_battleShellSeam.playBgm(path);
}

// The menus OpenMenu opens.
inline constexpr int32_t kMenuBattle = 0;
inline constexpr int32_t kMenuPractice = 1;
inline constexpr int32_t kMenuEnd = 2;
// The practice game mode.
inline constexpr int32_t kModePractice = 8;
