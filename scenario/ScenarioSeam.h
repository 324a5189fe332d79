// What the scripts need of the game shell: its music helpers, the menu
// frames, the menu input and the replay recorder's current match words. The
// shell owns these and fills them in its install function; unset entries do
// nothing (or return the neutral value noted).
#pragma once

#include <cstdint>

class CInputManager;

struct ScenarioShellSeam {
    // Starts a music file (the scene animations' music: g_sceneMusicSeam).
    void (*playBgm)(const char* path) = nullptr;
    void (*stopBgm)() = nullptr;
    // The music ramps to the volume (percent) over the time.
    void (*setBgmVolume)(int32_t durationMs, int32_t percent) = nullptr;
    void (*crossFadeBgm)(const char* path, int32_t durationMs, bool synced) = nullptr;
    void (*fadeOutBgm)(int32_t durationMs, int32_t delayMs) = nullptr;
    // The menu overlay's two gear frames at an alpha.
    void (*drawMenuFrames)(uint8_t alpha) = nullptr;
    // The merged menu input (the win quote's input); null without an entry.
    CInputManager* (*getMenuInput)() = nullptr;
    // The replay recorder's current match record: append a word; the front
    // word without removing it (false, and *word 0, when the record holds
    // none); remove the front word (nothing when empty).
    void (*pushReplayWord)(uint16_t word) = nullptr;
    bool (*peekReplayWord)(uint16_t* word) = nullptr;
    void (*popReplayWord)() = nullptr;
    // The fighter tables: a fighter's name ("" for none) and the id of a
    // name, ignoring case (0 when none matches, so callers check the name
    // back); the score data's record of a cleared story.
    const char* (*characterName)(int32_t id) = nullptr;
    int32_t (*characterIdByName)(const char* name) = nullptr;
    void (*setStoryProgress)(int32_t fighter, int32_t difficulty) = nullptr;
    // A message (UTF-8) the title shows once when the game comes back to it.
    void (*showTitleNotice)(const char* text) = nullptr;
};

extern ScenarioShellSeam g_scenarioShellSeam;
