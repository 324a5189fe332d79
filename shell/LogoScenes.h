// The logo (scene 0), shown while loader job 1 loads the common resources,
// and the loading screen (scene 6), shown while loader job 3 loads a match.
#pragma once

#include <cstdint>

#include "common/LogoScene.h"
#include "engine/EffectSprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

// 0 while loader job 1 runs or the game data loads, or for the first 180
// updates, then 2.
class CLogo : public LogoScene {
public:
    CLogo();
};

// The loading picture, full screen, with its two gears turned by a counter.
class LoadingPicture {
public:
    LoadingPicture();
    ~LoadingPicture();
    LoadingPicture(const LoadingPicture&) = delete;
    LoadingPicture& operator=(const LoadingPicture&) = delete;
    // Inside a begun scene, after the clear.
    void Draw(int32_t counter);

private:
    ManagedHandle backTexture_ = 0, gearTexture_ = 0;
    CSprite back_, gear_;
};

class CLoading : public IScene {
public:
    // Starts loader job 3.
    CLoading();
    ~CLoading() override;
    // 6 while a loader job runs, then 5; a match that cannot start
    // (battle_steps::MatchStartFault) goes back where a finished match goes,
    // unloaded, with a notice.
    int32_t Update() override;
    bool Draw() override;

    int32_t counter = 0;

private:
    LoadingPicture picture_;
};
