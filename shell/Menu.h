// The menu stack as the input step and the overlay reach it. The stack, its
// menus and their resources are the menu issue's; until it lands no menu is
// ever open and these do nothing.
#pragma once

#include <cstdint>

class CInputManager;

constexpr int32_t kNoSceneRequest = 22;
extern int32_t g_sceneRequest;
extern int32_t g_sceneRequestMode;

void LoadMenuResources(CInputManager* input);
void ReleaseMenuResources();
// The menu step, last in the per-turn input step.
void UpdateMenus();
// The menu overlay and the top menu; false when the device was busy.
bool DrawMenus();
bool IsMenuOpen();
