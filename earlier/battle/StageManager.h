// The earlier game's stage manager: the shared stage manager with the
// earlier game's stages, weather and weather effect spawner.
#pragma once

#include <cstdint>

#include "common/battle/StageManagerBase.h"

namespace dorna {

// The current stage id, written by StageManager::SetStage.
extern uint8_t g_currentStageId;

class StageManager : public ::StageManagerBase {
public:
    StageManager();
};

extern StageManager* g_stageManager;

// Fills the stage and weather entries of the shared objects' seam
// (setStage, setStageOffset, setupShadow, updateSky, setWeather) with calls
// on g_stageManager and g_weatherManager, and the fighters' spell-background
// slots and stage id.
void InstallStageSeams();

}  // namespace dorna
