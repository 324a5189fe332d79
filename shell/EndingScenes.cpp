#include "shell/EndingScenes.h"

#include <string>

#include "battle/StoryRunner.h"
#include "common/LoaderJobs.h"
#include "common/LoaderWait.h"
#include "common/Music.h"
#include "engine/Renderer.h"
#include "scenario/ScenarioStoryRunner.h"
#include "shell/BattleSetup.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/Menu.h"
#include "shell/MenuShared.h"

// ---- COpening -----------------------------------------------------------------

COpening::COpening() : OpeningScene(SceneScriptDialect::kLater, kSceneTitle) {}

// ---- CEnding ------------------------------------------------------------------

CEnding::CEnding() = default;

CEnding::~CEnding() { staffRoll.Clear(); }

std::string CEnding::StaffRollPath(int32_t character) {
    const char* name = GetCharacterName(character);
    if (!name || !*name) return {};
    return std::string("data/scene/staffroll/staffroll_") + name + ".txt";
}

void CEnding::Enter(int32_t) {
    // The battle scene's unload job clears the runner's scenario on the
    // loader thread: the ending scenario starts only once that is done, or
    // once waiting longer would only hold the game.
    WaitOutLoaderJob(GetLoaderJob, "ending: the battle was still unloading; the ending starts",
                     loaderWaitMs);
    const std::string path = StaffRollPath(GetBattleSetup()->players[0].character);
    runner_ = dynamic_cast<ScenarioStoryRunner*>(g_storyRunner);
    if (runner_)
        runner_->LoadEnding();
    else
        scenarioRunning = 0;  // reached without a story: only the staff roll
    staffRoll.RegisterCommands();
    if (!path.empty()) staffRoll.Load(path.c_str());
    if (!runner_) staffRollRunning = staffRollStarted = 1;
}

void CEnding::Leave(int32_t) { CloseMenus(); }

int32_t CEnding::Update() {
    if (IsMenuOpen()) return g_sceneRequest == kNoSceneRequest ? kSceneEnding : kSceneTitle;
    if (scenarioRunning && runner_) {
        runner_->Scenario().staffRollRunning = staffRollRunning != 0;
        if (runner_->UpdateScenario() <= 0) scenarioRunning = 0;
        if (runner_->Scenario().staffRollSignal) staffRollRunning = staffRollStarted = 1;
    }
    if (staffRollRunning) {
        if (!staffRoll.Update()) {
            staffRollRunning = 0;
            return kSceneTitle;
        }
        // The staff roll tells the scenario, waiting for it, to go on.
        if (staffRoll.notifyFlag && scenarioRunning && runner_) runner_->Scenario().waiting = false;
    }
    if (scenarioRunning) return kSceneEnding;
    // An ending scenario that never started the staff roll would otherwise
    // leave the player on its last picture until Escape.
    if (!staffRollStarted) return kSceneTitle;
    if (IsKeyPressed(kEscapeKey, false, false, false)) {
        if (staffRollRunning) FadeOutBgm(1000, 0);
        return kSceneTitle;
    }
    return kSceneEnding;
}

bool CEnding::Draw() {
    if (!g_renderer.BeginScene()) return false;
    g_renderer.Clear();
    if (runner_) runner_->DrawScenario();
    if (staffRollRunning) staffRoll.Draw();
    g_renderer.EndScene();
    return true;
}
