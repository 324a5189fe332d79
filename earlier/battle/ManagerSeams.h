// What the earlier game's versus, arcade and story battle managers reach of
// neighbours built elsewhere (the menus they open are in MenuSeams.h): the
// replay recorder, the music and
// screen fades, the loader jobs, the score data and character tables, the
// HUD, the story runner and the scenario player of the win quote. Each owner
// fills its entries at the program's wiring point; a missing entry does
// nothing, or reads as the neutral value noted.
#pragma once

#include <cstdint>

#include "common/battle/BattleManagerCore.h"
#include "earlier/battle/CharacterSetup.h"

namespace dorna {

class Character;

// The scenario player that plays the win quote; Reset starts it anew,
// reading the global menu input.
class IWinQuoteScenario : public ::WinQuoteInterface {
public:
    virtual void Reset() = 0;
};

struct BattleManagerHooks {
    // ---- Game shell ----
    // The replay state: 0 none, 1 recording, 2 playing back; without the
    // entry none. setReplayState changes it.
    int32_t (*getReplayState)() = nullptr;
    void (*setReplayState)(int32_t state) = nullptr;
    // A network object exists (network play); without the entry no.
    bool (*isNetworkPlay)() = nullptr;
    // Esc was pressed on this update.
    bool (*isEscPressed)() = nullptr;
    // A menu is open (the manager then returns its stored result).
    bool (*isMenuOpen)() = nullptr;

    // ---- Replay recorder ----
    bool (*isPlaybackDone)() = nullptr;
    void (*loadMatchSetup)(int32_t match, BattleSetup* setup) = nullptr;
    void (*beginRecording)(int32_t matches, int32_t gameMode) = nullptr;
    void (*storeMatchSetup)(int32_t match, const BattleSetup& setup) = nullptr;
    void (*playbackFrameInputs)() = nullptr;
    void (*recordFrameInputs)() = nullptr;

    // ---- Music, screen and loader ----
    // Prepares a music file; playBgm with null starts the prepared one.
    void (*prepareBgm)(const char* path) = nullptr;
    void (*playBgm)(const char* path) = nullptr;
    void (*fadeOutBgm)(int32_t milliseconds) = nullptr;
    bool (*isScreenFadingOut)() = nullptr;
    void (*startScreenFade)(bool out, uint32_t argb, int32_t frames) = nullptr;
    // The loader job running (0 none) and a job's start; job 4 loads the
    // next opponent (nextOpponentSetup) into character slot 2.
    int32_t (*getLoaderJob)() = nullptr;
    void (*startLoaderJob)(int32_t job) = nullptr;
    void (*setNextOpponent)(const BattleSetup& setup) = nullptr;

    // ---- Score data and character tables ----
    // Character 13 or 14 is available; without the entry no.
    bool (*isCharacterAvailable)(int32_t id) = nullptr;
    // The score data's flag word (bit 0x100: the arcade plays the
    // opponents' own stages); without the entry 0.
    uint32_t (*scoreFlags)() = nullptr;
    int32_t (*homeStage)(int32_t id) = nullptr;
    int32_t (*themeMusic)(int32_t id) = nullptr;
    // The character's folder name ("data/scenario/<name>/"); null unknown.
    const char* (*characterName)(int32_t id) = nullptr;
    void (*loadDefaultDeck)(int32_t id, PlayerSetup* player) = nullptr;

    // ---- HUD and practice controller (filled by InstallBattleManagerMakers
    // over g_hud and g_practiceController) ----
    void (*spawnCentreEffect)(int32_t id) = nullptr;
    void (*showMusicTitle)(float y) = nullptr;
    // The HUD's slide off the screen (up to 30) and back in (down to 0).
    void (*slideOut)() = nullptr;
    void (*slideIn)() = nullptr;
    // The story HUD: its panel refreshed, its opponent rebound.
    void (*refreshStoryPanel)() = nullptr;
    void (*bindStoryOpponent)() = nullptr;
    // The practice controller's function keys.
    void (*practiceFunctionKeys)(Character* p1, Character* p2) = nullptr;

    // ---- Win quote ----
    // A new scenario player for the versus manager; null: the quote ends at
    // once.
    IWinQuoteScenario* (*createWinQuote)() = nullptr;
};
extern BattleManagerHooks g_battleManagerHooks;

// The story runner of story mode (game mode 0); absent (hasRunner null or
// false) in the story battle of mode 7.
struct StoryRunnerHooks {
    bool (*hasRunner)() = nullptr;
    // Starts the story with the player's character, input slot and the
    // difficulty level.
    void (*begin)(int32_t character, InputSlot* input, int32_t level) = nullptr;
    // Puts the stage's opponent into a player setup.
    void (*prepareOpponent)(PlayerSetup* opponent) = nullptr;
    int32_t (*stageCount)() = nullptr;
    int32_t (*stageIndex)() = nullptr;
    // Loads the stage's scenario script and runs it until it is ready.
    void (*loadStageScenario)() = nullptr;
    // Steps the stage's scene: 0 or less once it has finished.
    int32_t (*updateScene)() = nullptr;
    void (*drawScene)() = nullptr;
    // The next pending round-end kind (a story stage's card row).
    int32_t (*nextRoundEndKind)() = nullptr;
    // Restores the pending round-end kinds from their saved copy.
    void (*restoreRoundEndKinds)() = nullptr;
    void (*resetScene)() = nullptr;
    bool (*jumpToLabel)(const char* label) = nullptr;
    // The result display adds the story scores (each clamped at 0).
    void (*addScores)(int32_t a, int32_t b, int32_t c) = nullptr;
};
extern StoryRunnerHooks g_storyRunnerHooks;

}  // namespace dorna
