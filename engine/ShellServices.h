// What the engine needs of the game shell. The shell owns these services and
// installs them at start-up; until it has, the engine runs without them.
#pragma once

#include <cstdint>

class IScene;

struct ShellServices {
    // Start-up and shut-down of the game data (folders, tables, profiles, volumes).
    void (*initGameData)() = nullptr;
    void (*shutdownGameData)() = nullptr;
    // The per-turn global step: hotkeys, input managers, screen fade, menus.
    void (*updateInputsAndMenus)() = nullptr;
    // The overlay above the scene (screen fade, menus); false when not drawn.
    bool (*drawScreenOverlay)() = nullptr;
    // Starts a loader job (1 common resources ... 5 unload).
    uint8_t (*startLoaderJob)(int job) = nullptr;
    // Builds the scene of a SceneId; null for ids without a scene class.
    IScene* (*createScene)(int32_t id) = nullptr;
};

extern ShellServices g_shellServices;

// Set when the earlier game's archives could not be mounted at start-up: the
// shell then runs in its reduced form.
void SetEarlierGameDataMissing(bool missing);
bool IsEarlierGameDataMissing();
