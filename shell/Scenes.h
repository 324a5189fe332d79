// The shell's scenes by SceneId. The scene issues build the logo, title,
// select, loading and ending scenes; until then no id has a scene.
#pragma once

#include <cstdint>

class IScene;

IScene* CreateShellScene(int32_t id);
