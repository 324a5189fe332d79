// The opening (scene 1) and the ending (scene 20). The opening plays the
// opening animation and goes to the title; nothing in the game asks for it,
// as the title plays the same script as its intro. The ending follows the
// last story stage: the fighter's ending scenario with its staff roll
// ("data/scene/staffroll/staffroll_<name>.txt") over it, then the title.
#pragma once

#include <cstdint>

#include "common/LoaderWait.h"
#include "common/OpeningScene.h"
#include "common/SceneAnimation.h"
#include "engine/Scene.h"

class ScenarioStoryRunner;

// 1 while the animation runs; 2 once it has ended or button 1 is pressed.
class COpening : public OpeningScene {
public:
    COpening();
};

class CEnding : public IScene {
public:
    CEnding();
    ~CEnding() override;
    int32_t Update() override;
    bool Draw() override;
    // Records the cleared story, starts the ending scenario and loads the
    // staff roll of player 1's fighter.
    void Enter(int32_t previousId) override;
    void Leave(int32_t nextId) override;

    SceneAnimation staffRoll;
    uint8_t scenarioRunning = 1;
    uint8_t staffRollRunning = 0;
    // Whether the staff roll ever started: an ending without one goes to the
    // title when its scenario ends.
    uint8_t staffRollStarted = 0;
    // How long entering waits for the battle's unload job.
    int32_t loaderWaitMs = kLoaderWaitMs;

    // "data/scene/staffroll/staffroll_<name>.txt"; empty for an unknown fighter.
    static std::string StaffRollPath(int32_t character);

private:
    ScenarioStoryRunner* runner_ = nullptr;
};
