// The opening (scene 1), the same in both games but for the script's dialect
// and the scene after it: the scene animation "data/scene/opening/
// opening.txt" until it ends or the menu input's confirm button is pressed
// (a counter of exactly 1). The earlier game's opening also turns the scene
// fade white when the animation ends on its own.
#pragma once

#include <cstdint>

#include "common/SceneAnimation.h"
#include "engine/Scene.h"

enum class OpeningEnd { kKeepFade, kWhiteFade };

class OpeningScene : public CSceneBase {
public:
    static constexpr const char* kScript = "data/scene/opening/opening.txt";

    OpeningScene(SceneScriptDialect dialect, int32_t nextScene,
                 OpeningEnd end = OpeningEnd::kKeepFade);
    ~OpeningScene() override;
    // 1 while the animation runs; the next scene once it has ended or the
    // confirm button is pressed.
    int32_t Update() override;
    bool Draw() override;

    SceneAnimation animation;

private:
    int32_t next_;
    OpeningEnd end_;
};
