#include "shell/Scenes.h"

// Interim: the scene issues add the scene classes here.
IScene* CreateShellScene(int32_t) { return nullptr; }
