// The logo (scene 0), shown while loader job 1 loads the common resources,
// and the loading screen (scene 6), shown while loader job 3 loads a match.
#pragma once

#include <cstdint>

#include "engine/EffectSprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

class CLogo : public IScene {
public:
    static constexpr int32_t kMinimumUpdates = 180;

    CLogo();
    ~CLogo() override;
    // 0 while loader job 1 runs or for the first 180 updates, then 2.
    int32_t Update() override;
    bool Draw() override;

    int32_t counter = 0;

private:
    ManagedHandle texture_ = 0;
    CEffectSprite sprite_;
};

class CLoading : public IScene {
public:
    // Starts loader job 3.
    CLoading();
    ~CLoading() override;
    // 6 while a loader job runs, else 5.
    int32_t Update() override;
    bool Draw() override;

    int32_t counter = 0;

private:
    ManagedHandle backTexture_ = 0, gearTexture_ = 0;
    CSprite back_, gear_;
};
