// Story mode's runner: one player's way through a fighter's story (its
// table and stage accounting are StoryPlan's). It fills each stage's
// opponent and deck into the battle setup, plays the stage scripts
// ("data/scenario/<name>/NNN.txt", numbered from 000) and the ending
// ("ed.txt"), and hands out the stage's values, one per finished round,
// that choose its scripted outcomes. The story battle drives it; it decides
// nothing about rounds or results. A table that gives no stages also leaves
// a message for the title, where the story battle then returns.
#pragma once

#include <cstdint>

#include "battle/StoryRunner.h"
#include "common/scenario/StoryPlan.h"
#include "scenario/ScenarioData.h"

class ScenarioStoryRunner : public StoryRunner, public StoryPlan {
public:
    ScenarioStoryRunner() = default;
    ~ScenarioStoryRunner() override;
    ScenarioStoryRunner(const ScenarioStoryRunner&) = delete;
    ScenarioStoryRunner& operator=(const ScenarioStoryRunner&) = delete;

    void Start(int32_t characterId, CInputManager* input, int32_t level) override;
    // With no stage left the setup is kept as it is (logged).
    void PrepareNextMatch(PlayerSetup* opponent) override;
    void LoadStageScenario() override { LoadScript(scenario_, NextStageScript()); }
    // Records the cleared story (once per run) and starts the ending script.
    void LoadEnding();
    int8_t PopStageValue() override { return PopValue(); }
    void RestoreStageValues() override { RestoreValues(); }
    int32_t StageCounter() const override { return Counter(); }
    int32_t StageTotal() const override { return Total(); }
    bool JumpToLabel(const char* label) override { return scenario_.JumpToLabel(label); }
    int32_t UpdateScenario() override { return scenario_.Update() ? 1 : 0; }
    void DrawScenario() override { scenario_.Draw(); }
    void ClearScenario() override { scenario_.Clear(); }
    void ResetScenario() override { scenario_.Reset(); }
    void AddScores(int32_t damage, int32_t timeout, int32_t phase) override {
        scenario_.Result().AddScores(damage, timeout, phase);
    }

    CScenarioData& Scenario() { return scenario_; }

private:
    CScenarioData scenario_;
};
