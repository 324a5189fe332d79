// The shell's scenes by SceneId: the logo, the title and the loading screen
// so far; the select, battle, network and ending scenes join as they exist.
#pragma once

#include <cstdint>

class IScene;

IScene* CreateShellScene(int32_t id);
