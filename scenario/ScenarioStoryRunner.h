// Story mode's runner: one player's way through a fighter's story. It reads
// the fighter's story table, fills each stage's opponent and deck into the
// battle setup, plays the stage scripts ("data/scenario/<name>/NNN.txt",
// numbered from 000) and the ending ("ed.txt"), and hands out the stage's
// values, one per finished round, that choose its scripted outcomes. The
// story battle drives it; it decides nothing about rounds or results.
//
// Story table ("data/csv/<name>/story.csv"):
//   first row         the number of stages
//   per stage         a header row: (skipped), opponent's fighter name,
//                     N = the number of card rows that follow
//                     N card rows: the card id for difficulty 0, 1, 2, 3,
//                     then the stage value of the row
// The table is checked whole when the story starts: a table that cannot be
// read, ends early or holds a cell that is not a number where one belongs
// gives no stages, with a line in the log and a message for the title,
// where the story battle then returns. An opponent name that names no
// fighter gives fighter 0, also with a line in the log.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "battle/StoryRunner.h"
#include "engine/CsvReader.h"
#include "scenario/ScenarioData.h"

class ScenarioStoryRunner : public StoryRunner {
public:
    struct Stage {
        std::string opponentName;
        int32_t opponent = 0;
        std::vector<int16_t> cards[4];  // by difficulty
        std::vector<int32_t> values;
    };

    ScenarioStoryRunner() = default;
    ~ScenarioStoryRunner() override;
    ScenarioStoryRunner(const ScenarioStoryRunner&) = delete;
    ScenarioStoryRunner& operator=(const ScenarioStoryRunner&) = delete;

    void Start(int32_t characterId, CInputManager* input, int32_t level) override;
    // With no stage left the setup is kept as it is (logged).
    void PrepareNextMatch(PlayerSetup* opponent) override;
    void LoadStageScenario() override;
    // Records the cleared story (once per run) and starts the ending script.
    void LoadEnding();
    int8_t PopStageValue() override;
    void RestoreStageValues() override;
    int32_t StageCounter() const override { return stageCounter_; }
    int32_t StageTotal() const override { return static_cast<int32_t>(stages_.size()); }
    bool JumpToLabel(const char* label) override { return scenario_.JumpToLabel(label); }
    int32_t UpdateScenario() override { return scenario_.Update() ? 1 : 0; }
    void DrawScenario() override { scenario_.Draw(); }
    void ClearScenario() override { scenario_.Clear(); }
    void ResetScenario() override { scenario_.Reset(); }
    void AddScores(int32_t damage, int32_t timeout, int32_t phase) override {
        scenario_.Result().AddScores(damage, timeout, phase);
    }

    CScenarioData& Scenario() { return scenario_; }
    const std::string& Name() const { return name_; }
    int32_t Difficulty() const { return difficulty_; }
    const std::vector<Stage>& Stages() const { return stages_; }
    const std::vector<int32_t>& StageValues() const { return stageValues_; }
    const std::deque<int32_t>& PendingValues() const { return pending_; }
    // Problems with the table or the scripts, one line each, also on stderr.
    std::vector<std::string> log;

    // The stage counter is a byte, and scripts are numbered in three digits.
    static constexpr int32_t kMaxStages = 255;
    static constexpr int32_t kMaxCardRows = 255;

private:
    // The stages of a read table; false (and no stages) when it is damaged.
    bool ReadStages(const CsvReader::Table& table, const std::string& path);
    void Problem(const std::string& what);
    // Loads a stage or ending script and runs it up to its first stop; a
    // missing script leaves an empty one, so the scene passes straight on
    // instead of replaying the previous stage's commands.
    void LoadScript(const std::string& path);

    std::string name_;
    CScenarioData scenario_;
    CInputManager* input_ = nullptr;
    int32_t difficulty_ = 0;
    int32_t stageCounter_ = 0;
    size_t nextStage_ = 0;  // the stage PrepareNextMatch fills next
    std::vector<Stage> stages_;
    std::vector<int32_t> stageValues_;
    std::deque<int32_t> pending_;
    bool endingRecorded_ = false;
};
