// What the shared battle objects use of the game they run in: its shell's
// sounds and names, its stage and weather managers, its HUD and its battle
// effects. Each game fills the entries at its wiring point; until then a
// call finds a null entry and does nothing (or returns the neutral value
// noted).
#pragma once

#include <cstdint>

class AnimationObject;
class CSpriteEx;
class EffectObject;

struct ObjectSeam {
    // Plays system sound effect n (0..127; larger n are ignored).
    void (*playSystemSe)(uint32_t n) = nullptr;
    // Base id of a weather's family of HUD effects; 0 without an entry.
    int32_t (*getWeatherEffectId)(int32_t weather) = nullptr;
    // The fighter's lower-case folder name; null (or no entry) for an id
    // without a fighter.
    const char* (*getCharacterName)(int32_t characterId) = nullptr;
    // The stage manager's SetStage (stage id, fade frames, asynchronous).
    void (*setStage)(int32_t stageId, int32_t fadeFrames) = nullptr;
    // The stage manager's pair of background offsets.
    void (*setStageOffset)(float x, float y) = nullptr;
    // Shapes a shadow sprite for the current stage.
    void (*setupShadow)(CSpriteEx& sprite) = nullptr;
    // The weather manager's UpdateSky (stage id) and SetWeather (weather).
    void (*updateSky)(int32_t stageId) = nullptr;
    void (*setWeather)(int32_t weather) = nullptr;
    // A HUD effect.
    void (*spawnHudEffect)(int32_t id, float x, float y, int8_t facing, int8_t layer) = nullptr;
    // A battle effect owned by owner; null without an effect manager.
    EffectObject* (*spawnBattleEffect)(int32_t id, float x, float y, int8_t facing, int8_t layer,
                                       AnimationObject* owner) = nullptr;
};
extern ObjectSeam g_objectSeam;
