// The later game's per-turn input step: the shared input routing
// (common/Input.h), then its screen fade and menus.
#pragma once

#include "common/Input.h"

// Once per game-loop turn before the scene: hotkeys, devices, menu input,
// the screen fade step, the menu step.
void UpdateInputsAndMenus();
