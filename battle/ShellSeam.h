// What the battle objects use of neighbours that are built elsewhere: the
// game shell, the battle's stage, weather, HUD and effect managers, and the
// fighter's own fields. Each owner installs its entries when it starts;
// until then a call finds a null entry and does nothing (or returns the
// neutral value noted).
#pragma once

#include <cstdint>

class AnimationObject;
class Character;
class CSpriteEx;
class EffectObject;

// Game shell.
struct BattleShellSeam {
    // Plays system sound effect n (0..127; larger n are ignored).
    void (*playSystemSe)(uint32_t n) = nullptr;
    // Base id of a weather's family of HUD effects.
    int32_t (*getWeatherEffectId)(int32_t weather) = nullptr;
    // GetScoreData ()->AddSeenStage (stage id): records a stage as seen.
    void (*addSeenStage)(int32_t stageId) = nullptr;
};
extern BattleShellSeam g_battleShellSeam;

// The managers of the battle world.
struct BattleWorldSeam {
    // StageManager::SetStage (stage id, data, 1) on g_stageManager.
    void (*setStage)(int32_t stageId, int32_t data) = nullptr;
    // The stage manager's pair of background offsets.
    void (*setStageOffset)(float x, float y) = nullptr;
    // StageManager::SetupShadow: shapes a shadow sprite for the current stage.
    void (*setupShadow)(CSpriteEx& sprite) = nullptr;
    // WeatherManager::UpdateSky (stage id) and WeatherManager::SetWeather (w).
    void (*updateSky)(int32_t stageId) = nullptr;
    void (*setWeather)(int32_t weather) = nullptr;
    // CInfoManagerBase::SpawnEffect on g_hud.
    void (*spawnHudEffect)(int32_t id, float x, float y, int8_t facing, int8_t layer) = nullptr;
    // CEffectManager::CreateObject on g_effectManager; null without a manager.
    EffectObject* (*spawnBattleEffect)(int32_t id, float x, float y, int8_t facing, int8_t layer,
                                       AnimationObject* owner) = nullptr;
};
extern BattleWorldSeam g_battleWorldSeam;

// The fighter fields that the damage scale reads (the Character class owns
// them). Health values are the fighter's own; snapshotHealth is the health
// its last hit-box build recorded.
struct FighterDamageValues {
    float attackFactor = 1.0f;
    float defenceFactor = 1.0f;
    float comboRate = 1.0f;
    float firstOptionalFactor = 1.0f;
    float secondOptionalFactor = 1.0f;
    uint32_t comboFlags = 0;
    const int8_t* bonusTable = nullptr;  // 32 entries, tenths
    int16_t health = 0;
    int16_t snapshotHealth = 0;
    int16_t maxHealth = 0;
};

struct FighterSeam {
    // Fills the values of a fighter; without it a fighter reads as the
    // neutral values above.
    void (*readDamageValues)(const Character* fighter, FighterDamageValues* out) = nullptr;
};
extern FighterSeam g_fighterSeam;
