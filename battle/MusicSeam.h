// The music volume the battle side sets (a fighter fades the music out at
// the end of its final story phase), filled by the game shell's install.
#pragma once

#include <cstdint>

struct BattleMusicSeam {
    // SetBgmVolume (milliseconds, percent): ramps the music now playing to
    // percent / 100 over the time (at once for 0 or less).
    void (*setBgmVolume)(int32_t durationMs, int32_t percent) = nullptr;
};
extern BattleMusicSeam g_battleMusicSeam;

// Ramps the music to `percent` over `durationMs`; nothing without a shell.
inline void BattleSetBgmVolume(int32_t durationMs, int32_t percent) {
    if (g_battleMusicSeam.setBgmVolume) g_battleMusicSeam.setBgmVolume(durationMs, percent);
}
