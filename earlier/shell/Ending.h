// The ending (scene 20): the story's ending scenario with the staff roll
// "data/scene/staffroll/staffroll.txt" alongside, then the player's press
// (third button or Escape) opens the end-of-story menu, and the screen fades
// to black under it. Every page before turned with the first button, so once
// the scenario has ended a guide line names the keys that leave. The story runner and the menus
// reach it through a seam that their owners fill.
#pragma once

#include <cstdint>

#include "common/SceneAnimation.h"
#include "earlier/shell/Menu.h"
#include "engine/Scene.h"

namespace dorna {

struct EndingSeam {
    void (*loadEnding)() = nullptr;
    // One frame of the ending scenario; true once it has ended.
    bool (*updateScenario)() = nullptr;
    // The scenario's staff-roll command has run.
    bool (*staffRollRequested)() = nullptr;
    // The staff roll passed a notify keyframe: the waiting scenario goes on.
    void (*releaseScenarioWait)() = nullptr;
    // Whether the staff roll runs, told before each scenario frame: a page
    // waiting for its word may be left with the advance key once it has
    // ended (or before it starts).
    void (*setStaffRollRunning)(bool running) = nullptr;
    void (*drawScenario)() = nullptr;
    bool (*isMenuOpen)() = nullptr;
    // A menu asked for a scene.
    bool (*sceneRequested)() = nullptr;
    void (*openEndMenu)() = nullptr;
    void (*closeMenus)() = nullptr;
};
extern EndingSeam g_endingSeam;

class Ending : public IScene {
public:
    static constexpr const char* kStaffRoll = "data/scene/staffroll/staffroll.txt";
    // The guide picture of the wait for the player ("data/guide/94.bmp").
    static constexpr int32_t kGuide = 94;

    ~Ending() override;
    // 20 until a menu asks for a scene, then 2 (the title).
    int32_t Update() override;
    bool Draw() override;
    void Enter(int32_t previousId) override;
    void Leave(int32_t nextId) override;

    SceneAnimation staffRoll;
    GuideBar guide;
    uint8_t staffRollRunning = 0;
    uint8_t scenarioRunning = 1;
    uint8_t fading = 0;
    uint8_t fadeAlpha = 0;
};

}  // namespace dorna
