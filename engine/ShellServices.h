// What the engine needs of the game shell. The shell owns these services and
// fills them in its install function (InstallShellServices), called from the
// program's wiring point; until then the engine runs without them.
#pragma once

#include <cstdint>
#include <vector>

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

// The names of the entries that are null.
std::vector<const char*> EmptyEntries(const ShellServices& services);
// Names the empty entries of g_shellServices in the log, each once; the scene
// manager calls it whenever it creates a scene.
void LogEmptyShellServices();

// Set when the earlier game's archives could not be mounted at start-up: the
// shell then runs in its reduced form.
void SetEarlierGameDataMissing(bool missing);
bool IsEarlierGameDataMissing();
