// What the story battle uses of the story runner (the scenario side builds
// it): the stage chain, the per-stage values that choose scripted outcomes,
// the stage's scenario and its result display.
#pragma once

#include <cstdint>

class CInputManager;
struct PlayerSetup;

class StoryRunner {
public:
    virtual ~StoryRunner() = default;
    // A new run for the player's fighter, its input and the difficulty.
    virtual void Start(int32_t characterId, CInputManager* input, int32_t level) = 0;
    // Fills the next opponent into a player setup.
    virtual void PrepareNextMatch(PlayerSetup* opponent) = 0;
    // Starts the next stage's scenario; advances the stage counter.
    virtual void LoadStageScenario() = 0;
    // Takes the next value of the pending per-stage list (0 when empty).
    virtual int8_t PopStageValue() = 0;
    // The pending list becomes a copy of the stage's full list again.
    virtual void RestoreStageValues() = 0;
    virtual int32_t StageCounter() const = 0;
    virtual int32_t StageTotal() const = 0;
    // The embedded scenario: a label jump (false when missing), one step
    // (0 or less once finished), drawing, and its Clear and Reset.
    virtual bool JumpToLabel(const char* label) = 0;
    virtual int32_t UpdateScenario() = 0;
    virtual void DrawScenario() = 0;
    virtual void ClearScenario() = 0;
    virtual void ResetScenario() = 0;
    // StoryResult::AddScores on the runner's result display.
    virtual void AddScores(int32_t damage, int32_t timeout, int32_t phase) = 0;
};

// Set by the story battle factory; null for a single story battle.
extern StoryRunner* g_storyRunner;
