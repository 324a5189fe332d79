// What the battle objects use of neighbours that are built elsewhere: the
// game shell, the battle's stage, weather, HUD and effect managers, and the
// fighter's own fields. Each owner fills its entries in its one install
// function, called from the program's wiring point (apps/velka.cpp; the test
// entry for tests); until then a call finds a null entry and does nothing
// (or returns the neutral value noted). battle/Seams.h names empty entries.
#pragma once

#include <cstdint>

class AnimationObject;
class Character;
class IBattleDeck;
class ICardNameBanner;
struct PracticeDummySettings;
class CSpriteEx;
class EffectObject;
class IWinQuoteScenario;

// Game shell (InstallShellServices).
struct BattleShellSeam {
    // Plays system sound effect n (0..127; larger n are ignored).
    void (*playSystemSe)(uint32_t n) = nullptr;
    // Base id of a weather's family of HUD effects.
    int32_t (*getWeatherEffectId)(int32_t weather) = nullptr;
    // The fighter's lower-case folder name; null (or no entry) for an id
    // without a fighter.
    const char* (*getCharacterName)(int32_t characterId) = nullptr;
    // A new, empty deck of the shell's kind; the fighter owns it. Without an
    // entry a fighter has no deck (it draws nothing).
    IBattleDeck* (*createBattleDeck)() = nullptr;
    // ScoreData::SetCharacterPlayed on the score data.
    void (*setCharacterPlayed)(int32_t characterId) = nullptr;
    // ScoreData::CountCardAttempt and CountCardSuccess.
    void (*countCardAttempt)(int32_t opponentId, int32_t ownId, int32_t cardId) = nullptr;
    void (*countCardSuccess)(int32_t opponentId, int32_t ownId, int32_t cardId,
                             int32_t value) = nullptr;
    // A new card-name banner of the shell's kind; the HUD owns it. Without an
    // entry the HUD shows no card names.
    ICardNameBanner* (*createCardNameBanner)() = nullptr;
    // GetScoreData ()->AddSeenStage (stage id): records a stage as seen.
    void (*addSeenStage)(int32_t stageId) = nullptr;
    // StartScreenFadeOut and StartScreenFadeIn (ARGB colour, frames).
    void (*startScreenFadeOut)(uint32_t argb, int32_t frames) = nullptr;
    void (*startScreenFadeIn)(uint32_t argb, int32_t frames) = nullptr;
    // PlayBgm (music file path).
    void (*playBgm)(const char* path) = nullptr;

    // ---- The battle flow (battle manager and battle scene) ----
    int32_t (*getGameMode)() = nullptr;  // no entry: versus (3)
    // 0 none, 1 recording a replay, 2 playing one back.
    int32_t (*getReplayState)() = nullptr;
    bool (*isNetworkPlay)() = nullptr;  // a network object exists
    bool (*isMenuOpen)() = nullptr;
    // Opens the battle menu (0), the practice menu (1) or the end menu (2).
    void (*openBattleMenu)(int32_t kind) = nullptr;
    void (*closeMenus)() = nullptr;
    // Esc pressed this frame, no modifiers.
    bool (*isEscPressed)() = nullptr;
    // The menu input's counter of button n (1..8): 1 pressed this frame.
    int32_t (*getMenuButton)(int32_t n) = nullptr;
    // The configuration's half-rate drawing flag.
    bool (*isHalfRateDrawing)() = nullptr;
    void (*clearScreenFade)() = nullptr;
    void (*drawFpsCounter)() = nullptr;
    // PrepareBgm (path); playBgm (null) then starts the prepared stream.
    void (*prepareBgm)(const char* path) = nullptr;
    // ReplayRecorder: IsPlaybackDone, PlaybackFrameInputs, RecordFrameInputs.
    bool (*isPlaybackDone)() = nullptr;
    void (*playbackFrameInputs)() = nullptr;
    void (*recordFrameInputs)() = nullptr;
    // ScoreData: ClearMatchCards, AwardRandomCard, AwardCommonCardFor,
    // RollDefeatedDeckCards and RollUsedCardDrops of a fighter.
    void (*clearMatchCards)() = nullptr;
    void (*awardRandomCard)() = nullptr;
    void (*awardCommonCardFor)(int32_t characterId) = nullptr;
    void (*rollDefeatedDeckCards)(const Character* fighter) = nullptr;
    void (*rollUsedCardDrops)(const Character* fighter) = nullptr;
    // A new win-quote scenario (the scenario side's); the manager owns it.
    IWinQuoteScenario* (*createWinQuoteScenario)() = nullptr;
};
extern BattleShellSeam g_battleShellSeam;

// The managers of the battle world: stage and weather entries by their
// owner's install, the HUD and battle effect entries by the battle flow's.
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
    // CInfoManager::ShowPlayerEffect on g_hud (orb broken 1, orb back 2).
    void (*showPlayerEffect)(int32_t side, int32_t effect, int32_t value) = nullptr;
    // The card-name banner of a side on g_hud shows a card; 0 frames hides it.
    void (*showCardName)(int32_t side, int32_t cardId, int32_t frames) = nullptr;
    // The stage manager's spell-background slot of a side (0 or 1); texture
    // 0 shows none.
    void (*setSpellBackground)(int32_t side, uint32_t texture) = nullptr;
    // CBattleManagerBase::ApplyDamage on g_battleManager.
    void (*applyDamage)(Character* attacker, Character* defender, int32_t damage, float rate,
                        int32_t hits, int32_t scaled) = nullptr;
    // The practice controller's settings that its dummy follows; without an
    // entry the dummy reads the record as it is built.
    void (*readPracticeDummy)(PracticeDummySettings* out) = nullptr;
    // The battle HUD's hide counter (non-zero while the HUD is hidden or
    // fading for a story dialogue); 0 without an entry.
    int32_t (*hudHideCounter)() = nullptr;
};

// What the practice dummy reads of the practice controller each frame.
struct PracticeDummySettings {
    int32_t stance = 0;     // 0 stand, 1 crouch, 2 jump, 3 free
    int32_t position = 16;  // 0 left wall, 15 right wall, 16 stay, else a point
    int32_t recovery = 0;   // 0 forward, 1 back, 2 random, else none
    int32_t guardMode = 0;  // 2 stand, 3 crouch, else by the attack's height
    int32_t guardFlag = 0;  // above 0: guard the next attack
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

// The fighter side's install.
struct FighterSeam {
    // Fills the values of a fighter; without it a fighter reads as the
    // neutral values above.
    void (*readDamageValues)(const Character* fighter, FighterDamageValues* out) = nullptr;
};
extern FighterSeam g_fighterSeam;
