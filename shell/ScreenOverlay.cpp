#include "shell/ScreenOverlay.h"

#include "engine/App.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "shell/Config.h"
#include "shell/GameState.h"
#include "shell/Menu.h"
#include "shell/Network.h"

bool DrawScreenOverlay() {
    if (!DrawScreenFade()) return false;
    return IsGameDataReady() ? DrawMenus() : true;
}

void DrawFpsCounter() {
    if (!GetConfig()->showFrameRate) return;
    CNumber& font = GetNumberFont();
    font.DrawInt(static_cast<int32_t>(g_app.GameFps()), 640.0f, 466.0f, 0, 0);
    if (CNetworkBase* network = GetNetwork())
        font.DrawInt(network->GetDelay(), 10.0f, 466.0f, 0, 0);
}
