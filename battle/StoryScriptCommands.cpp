#include "battle/StoryScriptCommands.h"

#include "common/battle/BattleCamera.h"
#include "common/battle/StoryPlacings.h"

void FixStoryCamera(CharacterEx& c, bool on) {
    const uint8_t flag = on ? 1 : 0;
    c.FixCameraCentreX(flag, 640.0f);
    c.FixCameraHeight(flag, 0.0f);
    c.FixCameraScale(flag, 1.0f);
}

namespace {

void PinCamera(CharacterEx& c, float height) {
    c.FixCameraCentreX(1, 640.0f);
    c.FixCameraHeight(1, height);
    c.FixCameraScale(1, 1.0f);
}

}  // namespace

void StartCameraDescent(CharacterEx& c) {
    c.x = 100.0f;
    c.actionWork1 = 640;
    c.actionWork2 = 0;
    PinCamera(c, 640.0f);
    g_battleCamera.SnapToTarget();
}

bool StepCameraDescent(CharacterEx& c) {
    PinCamera(c, static_cast<float>(c.actionWork1));
    c.actionWork1 = static_cast<int16_t>(c.actionWork1 - 5);
    if (c.actionWork1 > 0) return true;
    c.actionWork1 = 0;
    if (c.actionWork2 < 60) ++c.actionWork2;
    return c.actionWork2 < 60;
}

void JumpBackInFromLeft(CharacterEx& c) {
    c.SetAction(796);
    c.x = 100.0f;
    c.facing = 1;
    c.y = 0.0f;
    c.speedX = 7.0f;
    c.speedY = 15.0f;
    c.gravity = 0.3f;
}

bool RunDescentStoryCommand(CharacterEx& c, int32_t command, bool& wait) {
    wait = false;
    if (command == 1 || command == 2) {
        wait = RunCameraDescent(c, command);
        return true;
    }
    if (command != 3) return false;
    FixStoryCamera(c, false);
    return true;
}

bool RunCameraDescent(CharacterEx& c, int32_t command) {
    if (command != 1) return StepCameraDescent(c);
    StartCameraDescent(c);
    return false;
}

void EnterStoryScene(CharacterEx& c, int32_t action, float x, float y, float speedX) {
    c.SetAction(action);
    c.x = x;
    c.y = y;
    c.ClearVelocity();
    c.speedX = speedX;
    c.speedY = 0.0f;
    c.gravity = 0.5f;
}

bool RunSharedStoryCommand(CharacterEx& c, int32_t command, bool& wait) {
    wait = false;
    switch (command) {
        case 1:
            c.actionWork1 = 640;
            c.x = 100.0f;
            c.actionWork2 = 0;
            [[fallthrough]];
        case 2:
        case 11:
            FixStoryCamera(c, true);
            g_battleCamera.SnapToTarget();
            return true;
        case 4: FixStoryCamera(c, true); return true;
        case 9: EnterStoryScene(c, 795, 70.0f, 240.0f, 15.0f); return true;
        case 101:
            c.x = 1218.0f;
            c.y = 240.0f;
            c.SetAction(798);
            return true;
        case 103: StartStoryParticles(c, 1); return true;
        case 107: c.actionWork3 = 1; return true;
        case 113: c.SetDisplayedWeather(1); return true;
        case 120:
            c.facing = 1;
            c.SetAction(796);
            return true;
        default: return story_steps::RunPlacingCommand(c, command, wait);
    }
}

bool RunTakenStoryCommand(CharacterEx& c, int32_t command, std::span<const int16_t> taken,
                          bool unknownWaits) {
    for (const int16_t t : taken) {
        if (t != command) continue;
        bool wait = false;
        RunSharedStoryCommand(c, command, wait);
        return wait;
    }
    return unknownWaits;
}
