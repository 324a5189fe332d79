#include "battle/StageManager.h"

#include "battle/Backgrounds.h"
#include "battle/ShellSeam.h"
#include "battle/Weather.h"
#include "battle/WeatherEffect.h"
#include "battle/WeatherIds.h"

uint8_t g_currentStageId = 0;
StageManager* g_stageManager = nullptr;

namespace {

void StageShown(int32_t stageId) {
    if (g_battleShellSeam.addSeenStage) g_battleShellSeam.addSeenStage(stageId);
}

WeatherManagerBase* LaterWeather() { return g_weatherManager; }

constexpr StageGame kLaterStage = {&CreateBackground, &g_currentStageId,
                                   &StageShown,       kWeatherNone,
                                   &LaterWeather,     &UpdateWeatherEffectSpawner};

}  // namespace

StageManager::StageManager() : StageManagerBase(kLaterStage) {}

// ---- Seams ------------------------------------------------------------------------

void InstallStageSeams() {
    g_battleWorldSeam.setSpellBackground = [](int32_t side, uint32_t texture) {
        if (!g_stageManager) return;
        (side == 0 ? g_stageManager->spellBackgroundA : g_stageManager->spellBackgroundB) = texture;
    };
    g_battleWorldSeam.setStage = [](int32_t stageId, int32_t fadeFrames) {
        if (g_stageManager) g_stageManager->SetStage(stageId, fadeFrames, 1);
    };
    g_battleWorldSeam.setStageOffset = [](float x, float y) {
        if (g_stageManager) g_stageManager->SetStageOffset(x, y);
    };
    g_battleWorldSeam.setupShadow = [](CSpriteEx& sprite) {
        if (g_stageManager) g_stageManager->SetupShadow(sprite);
    };
    g_battleWorldSeam.updateSky = [](int32_t stageId) {
        if (g_weatherManager) g_weatherManager->UpdateSky(stageId);
    };
    g_battleWorldSeam.setWeather = [](int32_t weather) {
        if (g_weatherManager) g_weatherManager->SetWeather(weather);
    };
}
