#include "shell/Input.h"

#include "shell/GameState.h"
#include "shell/Menu.h"
#include "shell/ScreenOverlay.h"

void UpdateInputsAndMenus() {
    UpdateInputs();
    StepScreenFade();
    // The menus' pictures and layouts may still be loading (start-up).
    if (IsGameDataReady()) UpdateMenus();
}
