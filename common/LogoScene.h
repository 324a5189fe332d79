// The start-up logo (scene 0), the same in both games but for the scene that
// follows it: the picture, full screen, for at least 180 updates and as long
// as the start-up's loading runs.
#pragma once

#include <cstdint>

#include "engine/EffectSprite.h"
#include "engine/Scene.h"

class LogoScene : public IScene {
public:
    static constexpr int32_t kMinimumUpdates = 180;

    // busy: true while the start-up's loading still runs.
    LogoScene(int32_t nextScene, bool (*busy)());
    ~LogoScene() override;
    LogoScene(const LogoScene&) = delete;
    LogoScene& operator=(const LogoScene&) = delete;
    // 0 while loading or for the first 180 updates, then the next scene.
    int32_t Update() override;
    bool Draw() override;

    int32_t counter = 0;

private:
    int32_t next_;
    bool (*busy_)();
    ManagedHandle texture_ = 0;
    CEffectSprite sprite_;
};
