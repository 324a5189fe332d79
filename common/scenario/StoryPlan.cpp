#include "common/scenario/StoryPlan.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "common/FighterNames.h"
#include "common/scenario/ScenarioPlayer.h"

namespace {

// A whole cell as a decimal integer (spaces around it allowed); false for
// anything else, so a damaged cell is not read as 0.
bool CellInt(const CsvReader::Row& row, size_t index, int32_t* out) {
    if (index >= row.size()) return false;
    const std::string& cell = row[index];
    const char* begin = cell.c_str();
    while (*begin == ' ' || *begin == '\t') ++begin;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(begin, &end, 10);
    if (end == begin || errno == ERANGE || v < std::numeric_limits<int32_t>::min() ||
        v > std::numeric_limits<int32_t>::max())
        return false;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end) return false;
    *out = static_cast<int32_t>(v);
    return true;
}

}  // namespace

void StoryPlan::Problem(const std::string& what) {
    log.push_back(what);
    std::fprintf(stderr, "story: %s\n", what.c_str());
}

void StoryPlan::Begin(const std::string& name, int32_t characterId, int32_t level,
                      const Fighters& fighters, CsvRules rules) {
    name_ = name;
    difficulty_ = level;
    if (level < 0 || level > 3) {
        difficulty_ = std::clamp(level, 0, 3);
        Problem("difficulty " + std::to_string(level) + " is outside 0 to 3; " +
                std::to_string(difficulty_) + " is used");
    }
    stageCounter_ = 0;
    nextStage_ = 0;
    stages_.clear();
    stageValues_.clear();
    pending_.clear();
    endingRecorded_ = false;
    const std::string path = StoryTablePath(name_);
    CsvReader reader;
    reader.SetRules(rules);
    if (name_.empty())
        Problem("fighter " + std::to_string(characterId) + " has no story table");
    else if (!reader.Load(path.c_str()))
        Problem(path + ": cannot be read; the story has no stages");
    else
        ReadStages(reader.GetTable(), path, fighters);
}

bool StoryPlan::ReadStages(const CsvReader::Table& table, const std::string& path,
                           const Fighters& fighters) {
    std::vector<Stage> stages;
    size_t row = 0;
    const auto fail = [&](const std::string& what) {
        Problem(path + " row " + std::to_string(row + 1) + ": " + what +
                "; the story has no stages");
        return false;
    };
    int32_t count = 0;
    if (table.empty() || !CellInt(table[0], 0, &count)) return fail("no stage count");
    if (count < 0 || count > kMaxStages)
        return fail("stage count " + std::to_string(count) + " is outside 0 to " +
                    std::to_string(kMaxStages));
    for (int32_t s = 0; s < count; ++s) {
        ++row;
        if (row >= table.size())
            return fail("the table ends before stage " + std::to_string(s + 1) + " of " +
                        std::to_string(count));
        const CsvReader::Row& header = table[row];
        Stage stage;
        int32_t rows = 0;
        if (header.size() < 2) return fail("stage " + std::to_string(s + 1) + " has no opponent");
        stage.opponentName = header[1];
        if (!CellInt(header, 2, &rows) || rows < 0 || rows > kMaxCardRows)
            return fail("stage " + std::to_string(s + 1) + " has no card row count from 0 to " +
                        std::to_string(kMaxCardRows));
        // The name lookup may give 0 for an unknown name too: only a name
        // that reads back as itself names a fighter. Any other stays fighter
        // 0, so the story still plays, but the table's author hears of it.
        stage.opponent = fighters.idByName ? fighters.idByName(stage.opponentName.c_str()) : 0;
        const char* known = fighters.name ? fighters.name(stage.opponent) : nullptr;
        if (stage.opponentName.empty() || !SameFighterName(stage.opponentName.c_str(), known)) {
            stage.opponent = 0;
            Problem(path + " row " + std::to_string(row + 1) + ": \"" + stage.opponentName +
                    "\" names no fighter; fighter 0 is used");
        }
        for (int32_t r = 0; r < rows; ++r) {
            ++row;
            if (row >= table.size())
                return fail("the table ends inside stage " + std::to_string(s + 1));
            int32_t cells[5];
            for (size_t c = 0; c < 5; ++c)
                if (!CellInt(table[row], c, &cells[c]))
                    return fail("cell " + std::to_string(c + 1) + " is not a number");
            // Card ids are 16-bit in the deck.
            for (int d = 0; d < 4; ++d) stage.cards[d].push_back(static_cast<int16_t>(cells[d]));
            stage.values.push_back(cells[4]);
        }
        stages.push_back(std::move(stage));
    }
    stages_ = std::move(stages);
    return true;
}

const StoryPlan::Stage* StoryPlan::TakeNextStage() {
    if (nextStage_ >= stages_.size()) {
        Problem("no stage left to prepare; the opponent stays as set");
        return nullptr;
    }
    const Stage& stage = stages_[nextStage_++];
    stageValues_ = stage.values;
    pending_.assign(stageValues_.begin(), stageValues_.end());
    return &stage;
}

void StoryPlan::LoadScript(ScenarioPlayer& player, const std::string& path) {
    if (player.Load(path.c_str())) {
        player.RunUntilReady();
        return;
    }
    player.LoadFromText("", path.c_str());
    Problem(path + ": missing; the scene is left empty");
}

std::string StoryPlan::NextStageScript() {
    char file[16];
    std::snprintf(file, sizeof file, "%03d.txt", static_cast<int>(stageCounter_));
    // A byte in the story's own accounting; the table allows no more stages.
    if (stageCounter_ < kMaxStages) ++stageCounter_;
    return "data/scenario/" + name_ + "/" + file;
}

std::string StoryPlan::EndingScript() const { return "data/scenario/" + name_ + "/ed.txt"; }

bool StoryPlan::TakeEndingRecord() {
    if (endingRecorded_) return false;
    endingRecorded_ = true;
    return true;
}

std::string StoryPlan::FailureNotice() const {
    return stages_.empty() ? name_ + "のストーリーを読み込めません" : std::string();
}

int8_t StoryPlan::PopValue() {
    if (pending_.empty()) return 0;
    const int32_t v = pending_.front();
    pending_.pop_front();
    return static_cast<int8_t>(v);
}

void StoryPlan::RestoreValues() { pending_.assign(stageValues_.begin(), stageValues_.end()); }
