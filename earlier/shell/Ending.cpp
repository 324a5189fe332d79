#include "earlier/shell/Ending.h"

#include "common/Input.h"
#include "common/Music.h"
#include "earlier/shell/GameData.h"
#include "engine/Renderer.h"

namespace dorna {

EndingSeam g_endingSeam;

Ending::~Ending() { staffRoll.Clear(); }

void Ending::Enter(int32_t) {
    if (g_endingSeam.loadEnding) g_endingSeam.loadEnding();
    staffRoll.RegisterCommands(SceneScriptDialect::kEarlier);
    staffRoll.Load(kStaffRoll);
    guide.Load(kGuide);
}

void Ending::Leave(int32_t) {
    if (g_endingSeam.closeMenus) g_endingSeam.closeMenus();
}

int32_t Ending::Update() {
    const EndingSeam& seam = g_endingSeam;
    if (fading && fadeAlpha < 255) fadeAlpha = static_cast<uint8_t>(fadeAlpha + 15);
    guide.Update();
    guide.shown = false;
    if (seam.isMenuOpen && seam.isMenuOpen())
        return seam.sceneRequested && seam.sceneRequested() ? kSceneTitle : kSceneEnding;
    if (scenarioRunning) {
        if (seam.setStaffRollRunning) seam.setStaffRollRunning(staffRollRunning != 0);
        // Without a story runner there is no scenario to wait for.
        if (!seam.updateScenario || seam.updateScenario()) scenarioRunning = 0;
        if (seam.staffRollRequested && seam.staffRollRequested()) staffRollRunning = 1;
    }
    if (staffRollRunning) {
        if (!staffRoll.Update()) staffRollRunning = 0;
        if (staffRoll.notifyFlag && scenarioRunning && seam.releaseScenarioWait)
            seam.releaseScenarioWait();
    }
    if (scenarioRunning) return kSceneEnding;
    guide.shown = !fading;
    const CInputManager* in = GetMenuInputState();
    if (!(in && in->buttons[2] == 1) && !EscapePressed()) return kSceneEnding;
    fading = 1;
    if (staffRollRunning) FadeOutBgm(1000, 0);
    // Until the game has its end-of-story menu the press goes to the title.
    if (!seam.openEndMenu) return kSceneTitle;
    seam.openEndMenu();
    return kSceneEnding;
}

bool Ending::Draw() {
    if (!g_renderer.BeginScene()) return false;
    g_renderer.Clear();
    if (fadeAlpha < 255) {
        if (g_endingSeam.drawScenario) g_endingSeam.drawScenario();
        if (staffRollRunning) staffRoll.Draw();
        guide.Draw();
    }
    g_renderer.DrawRect(0.0f, 0.0f, 640.0f, 480.0f, static_cast<uint32_t>(fadeAlpha) << 24, 1);
    g_renderer.EndScene();
    return true;
}

}  // namespace dorna
