// What the arcade, story and practice flows use of the game shell beyond the
// versus battle: function keys, the second player's input, the opponent
// roster, the loader jobs, the screen fade and the replay recorder's match
// setups. The shell fills it in InstallBattleModeServices (shell/BattleJobs.h);
// a null entry does nothing or returns the neutral value noted.
#pragma once

#include <cstdint>

#include "battle/CharacterSetup.h"

class CInputManager;

struct MatchSetup;

struct BattleModeSeam {
    // A keyboard key (DirectInput code) went down this update, no modifiers.
    bool (*isKeyPressed)(uint8_t code) = nullptr;
    // Sets the hotkey tracker's held counter of a key (practice playback).
    void (*setKeyState)(uint8_t code, int32_t count) = nullptr;
    // Gives the second player an input (AssignPlayerInput (1, refuse
    // shared)), points player profile 1 at that device and returns the
    // profile's input record; null when there is none.
    InputBinding* (*bindSecondPlayerInput)() = nullptr;
    // A fighter's home stage and theme music id (0 without an entry).
    int32_t (*getCharacterStage)(int32_t characterId) = nullptr;
    int32_t (*getCharacterBgm)(int32_t characterId) = nullptr;
    // Replaces a deck with the fighter's default deck.
    void (*loadDefaultDeck)(int32_t characterId, CardDeck* deck) = nullptr;
    // Writes the next opponent into the shell's battle setup (player setup
    // 1, stage and music), which loader job 4 then loads.
    void (*setNextOpponent)(const MatchSetup& setup) = nullptr;
    // StartLoaderJob and GetLoaderJob (0 idle).
    void (*startLoaderJob)(int32_t job) = nullptr;
    int32_t (*getLoaderJob)() = nullptr;
    // IsScreenFadingOut; FadeOutBgm (duration, delay in ms).
    bool (*isScreenFadingOut)() = nullptr;
    void (*fadeOutBgm)(int32_t durationMs, int32_t delayMs) = nullptr;
    // SetReplayState (0 none, 1 record, 2 playback).
    void (*setReplayState)(int32_t state) = nullptr;
    // The replay recorder's match setups and BeginRecording.
    void (*loadReplayMatchSetup)(int32_t match, MatchSetup* setup) = nullptr;
    void (*storeReplayMatchSetup)(int32_t match, const MatchSetup& setup) = nullptr;
    void (*beginReplayRecording)(int32_t matches, int32_t gameMode) = nullptr;
    // The configuration's replay-saving setting; SaveCurrentReplay.
    int32_t (*getReplaySaving)() = nullptr;
    void (*saveCurrentReplay)() = nullptr;
    // The player input of a side, null for none (the story runner's start).
    CInputManager* (*getPlayerInput)(int32_t side) = nullptr;
    // The shell's battle setup as it is now (loader job 4 rewrites its
    // second player).
    void (*readBattleSetup)(MatchSetup* out) = nullptr;
};
extern BattleModeSeam g_battleModeSeam;

// Menus the story flow opens besides those of BattleShellSeam::openBattleMenu
// (0 battle, 1 practice, 2 end): the continue prompt.
constexpr int32_t kMenuContinue = 3;
