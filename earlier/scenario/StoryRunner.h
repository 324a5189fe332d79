// Story mode's runner of the earlier game: one player's way through a
// fighter's story (its table and stage accounting are StoryPlan's). It puts
// each stage's opponent and the deck of the difficulty into the opponent's
// setup, plays the stage scripts ("data/scenario/<name>/NNN.txt", from 000)
// and the ending ("ed.txt", recording the cleared story first) and hands
// out a round-end kind per knocked-down card. The story battle manager
// drives it through g_storyRunnerHooks (InstallStoryRunner).
#pragma once

#include <cstdint>

#include "common/scenario/StoryPlan.h"
#include "earlier/battle/CharacterSetup.h"
#include "earlier/scenario/ScenarioData.h"

class CInputManager;

namespace dorna {

// What the runner reads of the shell: the fighter table, the score data's
// record of a cleared story and player 1's device input, which pages the
// scenes (updated every turn, unlike the fighter's own input, which only
// fights read).
struct StoryShellSeam {
    CInputManager* (*playerInput)() = nullptr;
    // A fighter's folder name ("" or null for none).
    const char* (*characterName)(int32_t id) = nullptr;
    void (*setStoryProgress)(int32_t fighter, int32_t level) = nullptr;
    // Leaves the title its one-line message (UTF-8).
    void (*showTitleNotice)(const char* text) = nullptr;
};
extern StoryShellSeam g_storyShellSeam;

class StoryRunner : public StoryPlan {
public:
    void Start(int32_t characterId, CInputManager* input, int32_t level);
    // With no stage left the setup is kept as it is (logged).
    void PrepareNextMatch(PlayerSetup* opponent);
    void LoadStageScenario() { LoadScript(scenario_, NextStageScript()); }
    void LoadEnding();
    int8_t PopStageValue() { return PopValue(); }
    uint8_t UpdateScenario() { return scenario_.Update(); }
    void DrawScenario() { scenario_.Draw(); }
    bool JumpToLabel(const char* label) { return scenario_.JumpToLabel(label); }

    CScenarioData& Scenario() { return scenario_; }
    int32_t CharacterId() const { return characterId_; }

private:
    CScenarioData scenario_;
    int32_t characterId_ = 0;
};

// The story of the running story mode; null before the first and after
// EndStory.
StoryRunner* GetStoryRunner();
// A fresh runner (the previous one goes).
StoryRunner* NewStoryRunner();
void EndStory();

// Fills g_storyRunnerHooks over the current runner (story mode only: the
// hooks say there is none in the other modes), the battle's entries of the
// scenario host, and the battle objects' deletion of the runner (a new
// mode's objects, or shut-down, end the story).
void InstallStoryRunner(bool (*storyMode)());

}  // namespace dorna
