// The earlier game's HUD effects: the round call and the announcements
// around it, blinking prompts, the weather banners with their icons, pulses
// and plates, and the slide-in plates. They live in screen coordinates
// (640 x 480, y downward), outside the battle camera.
#pragma once

#include <cstdint>

#include "common/battle/EffectManager.h"

namespace dorna {

class InfoEffectObject : public EffectAnimationObject {
public:
    void StartAction() override;
    void Update() override;
    void UpdateTransform() override;
    void DrawSprite() override;

    // A HUD effect through the HUD; null without one.
    static InfoEffectObject* SpawnEffect(int32_t id, float x, float y, int8_t facing, int8_t layer);

    float amplitude = 0.0f;  // how far the HUD's slide-out moves it
    float workB = 0.0f;      // a fade-out flag (0 or 1) or a counter

private:
    // alpha += step; a result at or above `snap` becomes 255.
    void Raise(int32_t step, int32_t snap);
    void Raise10() { Raise(10, 245); }
    // alpha -= step, unless alpha is below `below`: then the effect ends.
    // True: ended (the update stops, without advance).
    bool Fade(int32_t step, int32_t below);
    void Advance() {
        if (AdvanceFrame()) alive = 0;
    }
    void End() { alive = 0; }
    void Grow(float s) {
        scaleX += s;
        scaleY += s;
    }

    void UpdateAnnouncement(float limit, int32_t fadeFrom);
    void UpdateBlock(int32_t base, int32_t w, int32_t member);
    void UpdateBanner(int32_t base, int32_t w);
    void UpdateSlidePlate();
};

// The weather of a block of six HUD effect ids (banner B+0, pulse B+1,
// activation B+2, icon B+3, forecast B+4, plate B+5) by its base B: 100 + 10 w
// for w 0 .. 9, 200 for 17, 110 + 10 w for w 10 .. 16; -1 for any other id.
int32_t WeatherOfBlock(int32_t base);

// What the HUD effects use of the HUD and the battle flow, which are built
// elsewhere; the HUD and battle manager fill them at the wiring point.
struct InfoEffectHooks {
    // The HUD's SpawnEffect.
    InfoEffectObject* (*spawn)(int32_t id, float x, float y, int8_t facing, int8_t layer) = nullptr;
    // The battle manager's round-start flag.
    void (*setRoundStartFlag)(int32_t flag) = nullptr;
    // The game mode; 0 is story mode. Without the entry: versus.
    int32_t (*getGameMode)() = nullptr;
    // The HUD's slide-out counter; null reads as 0.
    const int32_t* slideCounter = nullptr;
};
extern InfoEffectHooks g_infoEffectHooks;

}  // namespace dorna
