// The later game's stage manager: the shared stage manager with the later
// game's stages and weather.
#pragma once

#include <cstdint>

#include "common/battle/StageManagerBase.h"

// The current stage id, written by StageManager::SetStage.
extern uint8_t g_currentStageId;

class StageManager : public StageManagerBase {
public:
    StageManager();
};

extern StageManager* g_stageManager;

// Fills the stage and weather entries of g_battleWorldSeam (setStage,
// setStageOffset, setupShadow, updateSky, setWeather) with calls on
// g_stageManager and g_weatherManager.
void InstallStageSeams();
