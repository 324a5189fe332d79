#include "shell/Menu.h"

int32_t g_sceneRequest = kNoSceneRequest;
int32_t g_sceneRequestMode = 0;

// Interim: the menu issue replaces these with the menu stack.
void LoadMenuResources(CInputManager*) {}

void ReleaseMenuResources() {}

void UpdateMenus() {}

bool DrawMenus() { return true; }

bool IsMenuOpen() { return false; }
