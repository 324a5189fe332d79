// One player's way through a fighter's story, as both games' story runners
// keep it: the fighter's story table read and checked whole, the stage
// whose opponent comes next, the stage counter of the scripts and the
// stage's values, one per finished round, that choose its scripted
// outcomes. The runners add the game's fighters and scenario player.
//
// Story table ("data/csv/<name>/story.csv"):
//   first row         the number of stages
//   per stage         a header row: (skipped), opponent's fighter name,
//                     N = the number of card rows that follow
//                     N card rows: the card id for difficulty 0, 1, 2, 3,
//                     then the stage value of the row
// A table that cannot be read, ends early or holds a cell that is not a
// number where one belongs gives no stages, with a line in the log. An
// opponent name that names no fighter gives fighter 0, also with a line in
// the log.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/CsvReader.h"

class ScenarioPlayer;

// Where a fighter's story table lies, by the fighter's name.
inline std::string StoryTablePath(const std::string& name) {
    return "data/csv/" + name + "/story.csv";
}

class StoryPlan {
public:
    struct Stage {
        std::string opponentName;
        int32_t opponent = 0;
        std::vector<int16_t> cards[4];  // by difficulty
        std::vector<int32_t> values;
    };
    // The game's fighter table: a fighter's name ("" or null for none) and
    // the id of a name (any id for an unknown name: the name is checked
    // back).
    struct Fighters {
        const char* (*name)(int32_t id) = nullptr;
        int32_t (*idByName)(const char* name) = nullptr;
    };

    // A new run: the table of the fighter's name (read by the game's CSV
    // rules), the difficulty (kept within 0 to 3), stage counter 0.
    void Begin(const std::string& name, int32_t characterId, int32_t level,
               const Fighters& fighters, CsvRules rules);
    // The stage whose opponent comes next, its values now pending; null
    // (logged) when none is left.
    const Stage* TakeNextStage();
    // The next stage script's path; the stage counter moves on.
    std::string NextStageScript();
    std::string EndingScript() const;
    // True the first time only: the cleared story is recorded once a run.
    bool TakeEndingRecord();
    // A story without stages (its table missing or damaged) goes back to the
    // title at once: the one line the title tells the player there (the log
    // has the reason); empty when there are stages.
    std::string FailureNotice() const;
    // Loads a stage or ending script and runs it up to its first stop; a
    // missing script leaves an empty one, so the scene passes straight on
    // instead of replaying the previous stage's commands.
    void LoadScript(ScenarioPlayer& player, const std::string& path);
    // The first pending value, removed (0 when none).
    int8_t PopValue();
    void RestoreValues();

    const std::string& Name() const { return name_; }
    int32_t Difficulty() const { return difficulty_; }
    int32_t Counter() const { return stageCounter_; }
    int32_t Total() const { return static_cast<int32_t>(stages_.size()); }
    const std::vector<Stage>& Stages() const { return stages_; }
    const std::vector<int32_t>& StageValues() const { return stageValues_; }
    const std::deque<int32_t>& PendingValues() const { return pending_; }
    // Problems with the table or the scripts, one line each, also on stderr.
    std::vector<std::string> log;
    void Problem(const std::string& what);

    // The stage counter is a byte, and scripts are numbered in three digits.
    static constexpr int32_t kMaxStages = 255;
    static constexpr int32_t kMaxCardRows = 255;

private:
    // The stages of a read table; false (and no stages) when it is damaged.
    bool ReadStages(const CsvReader::Table& table, const std::string& path,
                    const Fighters& fighters);

    std::string name_;
    int32_t difficulty_ = 0;
    int32_t stageCounter_ = 0;
    size_t nextStage_ = 0;  // the stage TakeNextStage gives next
    std::vector<Stage> stages_;
    std::vector<int32_t> stageValues_;
    std::deque<int32_t> pending_;
    bool endingRecorded_ = false;
};
