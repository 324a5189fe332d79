#include "earlier/battle/StageManager.h"

#include "common/battle/ObjectSeam.h"
#include "earlier/battle/Background.h"
#include "earlier/battle/FighterWorldSeam.h"
#include "earlier/battle/Seams.h"
#include "earlier/battle/Weather.h"
#include "earlier/battle/WeatherEffect.h"

namespace dorna {

uint8_t g_currentStageId = 0;
StageManager* g_stageManager = nullptr;

namespace {

::WeatherManagerBase* EarlierWeather() { return g_weatherManager; }

constexpr ::StageGame kEarlierStage = {&CreateBackground, &g_currentStageId,
                                       nullptr,           kWeatherNone,
                                       &EarlierWeather,   &UpdateWeatherEffectSpawner};

}  // namespace

StageManager::StageManager() : StageManagerBase(kEarlierStage) {}

void InstallStageSeams() {
    ::g_objectSeam.setStage = [](int32_t stageId, int32_t fadeFrames) {
        if (g_stageManager) g_stageManager->SetStage(stageId, fadeFrames, 1);
    };
    ::g_objectSeam.setStageOffset = [](float x, float y) {
        if (g_stageManager) g_stageManager->SetStageOffset(x, y);
    };
    ::g_objectSeam.setupShadow = [](CSpriteEx& sprite) {
        if (g_stageManager) g_stageManager->SetupShadow(sprite);
    };
    ::g_objectSeam.updateSky = [](int32_t stageId) {
        if (g_weatherManager) g_weatherManager->UpdateSky(stageId);
    };
    ::g_objectSeam.setWeather = [](int32_t weather) {
        if (g_weatherManager) g_weatherManager->SetWeather(weather);
    };
    g_characterSeam.setSpellBackground = [](int32_t side, ManagedHandle texture) {
        if (!g_stageManager || side < 0 || side > 1) return;
        (side == 0 ? g_stageManager->spellBackgroundA : g_stageManager->spellBackgroundB) = texture;
    };
    g_fighterWorldSeam.currentStageId = &g_currentStageId;
}

}  // namespace dorna
