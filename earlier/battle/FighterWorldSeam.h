// What the fighters' shared actions and script commands reach of pieces
// above or beside the fighter base: the battle manager's weather timer, the
// stage in effect, the battle camera, the screen fades and the music. Each
// owner fills its entries at the program's wiring point; a missing entry
// does nothing.
#pragma once

#include <cstdint>

namespace dorna {

struct FighterWorldSeam {
    // The battle manager's weather timer (g_weatherTimer).
    int16_t* weatherTimer = nullptr;
    // The stage in effect (g_currentStageId); without it no stage counts.
    const uint8_t* currentStageId = nullptr;
    // BattleCamera::FixCentreX, FixHeight and FixScale, all fixed at once.
    void (*fixCamera)(float centreX, float height, float scale) = nullptr;
    // StartScreenFadeOut (out) or StartScreenFadeIn: ARGB colour, updates.
    void (*screenFade)(bool out, uint32_t argb, int32_t frames) = nullptr;
    // Starts a music file ("data/bgm/...").
    void (*playBgm)(const char* path) = nullptr;
};
extern FighterWorldSeam g_fighterWorldSeam;

}  // namespace dorna
