// Story mode's wiring: the scenarios' music, replay words and result
// backdrop, the story runner's fighter table, score record and title notice,
// the story battle's runner and the ending's scenario.

#include "common/Input.h"
#include "common/LoaderJobs.h"
#include "common/LoaderWait.h"
#include "common/Music.h"
#include "common/TitleNotice.h"
#include "earlier/scenario/ScenarioData.h"
#include "earlier/scenario/StoryRunner.h"
#include "earlier/shell/BattleJobs.h"
#include "earlier/shell/BattleSetup.h"
#include "earlier/shell/Ending.h"
#include "earlier/shell/GameData.h"
#include "earlier/shell/Menu.h"
#include "earlier/shell/ReplayRecorder.h"
#include "earlier/shell/ScoreData.h"

namespace dorna {

namespace {

// The ending plays the story runner's ending; reached without one (no
// story ran), there is none to wait for.
StoryRunner* EndingRunner() { return GetGameMode() == kModeStory ? GetStoryRunner() : nullptr; }

}  // namespace

void InstallStoryMode() {
    ScenarioHost& h = g_scenarioHost;
    h.pushReplayWord = [](uint16_t word) { GetReplayRecorder()->PushInput(word); };
    h.peekReplayWord = [](uint16_t* word) {
        return GetReplayRecorder()->PeekCurrentInputIfAny(word);
    };
    h.popReplayWord = [] { GetReplayRecorder()->PopCurrentInput(); };
    h.playBgm = PlayBgm;
    h.stopBgm = StopBgm;
    h.setBgmVolume = SetBgmVolume;
    h.crossFadeBgm = CrossFadeBgm;
    h.drawResultBackdrop = DrawMenuBackdrop;
    g_storyShellSeam.playerInput = [] { return GetPlayerInput(0); };
    g_storyShellSeam.characterName = GetCharacterName;
    g_storyShellSeam.setStoryProgress = [](int32_t fighter, int32_t level) {
        GetScoreData()->SetStoryProgress(fighter, level);
    };
    g_storyShellSeam.showTitleNotice = [](const char* text) { SetTitleNotice(text); };
    InstallStoryRunner([] { return GetGameMode() == kModeStory; });

    EndingSeam& e = g_endingSeam;
    e.loadEnding = [] {
        StoryRunner* r = EndingRunner();
        if (!r) return;
        // The battle scene's unload job (5) frees the fighters on the loader
        // thread: the ending's script, which may name them, starts after it.
        WaitOutLoaderJob(GetLoaderJob, "story: the battle was still unloading; the ending starts");
        r->LoadEnding();
    };
    e.updateScenario = [] {
        StoryRunner* r = EndingRunner();
        return !r || r->UpdateScenario() == 0;
    };
    e.staffRollRequested = [] {
        StoryRunner* r = EndingRunner();
        return r && r->Scenario().staffRollSignal != 0;
    };
    e.releaseScenarioWait = [] {
        if (StoryRunner* r = EndingRunner()) r->Scenario().waiting = false;
    };
    e.setStaffRollRunning = [](bool running) {
        if (StoryRunner* r = EndingRunner()) r->Scenario().staffRollRunning = running;
    };
    e.drawScenario = [] {
        if (StoryRunner* r = EndingRunner()) r->DrawScenario();
    };
}

}  // namespace dorna
