// The shell's scenes by SceneId: the logo, title, loading, character select,
// battle, opening and ending scenes; the network scenes join as they exist.
#pragma once

#include <cstdint>

class IScene;

IScene* CreateShellScene(int32_t id);
// Whether the id has a scene; the title leaves items whose scene does not
// exist yet inert.
bool HasShellScene(int32_t id);
// A scene standing in for one the shell does not have yet (tests); null
// removes it.
using SceneFactory = IScene* (*)();
void SetSceneStandIn(int32_t id, SceneFactory factory);
