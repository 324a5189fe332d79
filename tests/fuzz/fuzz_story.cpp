// Story tables: any bytes as a fighter's "story.csv", read by the story plan
// under both games' CSV rules and walked stage by stage, and by the earlier
// game's score defaults, which take the story opponents' card records from it.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "common/scenario/StoryPlan.h"
#include "earlier/shell/GameData.h"
#include "earlier/shell/ScoreData.h"
#include "tests/fuzz/MemoryFile.h"

namespace {

const char* const kNames[] = {"fuzz", "bexla", "ambrel", "elvask"};
constexpr int32_t kNameCount = 4;

const char* NameOf(int32_t id) { return id >= 0 && id < kNameCount ? kNames[id] : nullptr; }
int32_t IdOf(const char* name) {
    for (int32_t id = 0; id < kNameCount; ++id)
        if (std::string(name) == kNames[id]) return id;
    return 0;
}

void WalkPlan(CsvRules rules, int32_t level) {
    StoryPlan plan;
    plan.Begin("fuzz", 0, level, {NameOf, IdOf}, rules);
    if (plan.Total() > StoryPlan::kMaxStages || plan.Difficulty() < 0 || plan.Difficulty() > 3)
        __builtin_trap();
    for (int32_t s = 0; s < plan.Total(); ++s) {
        const StoryPlan::Stage* stage = plan.TakeNextStage();
        if (!stage || !NameOf(stage->opponent) ||
            stage->cards[plan.Difficulty()].size() != stage->values.size() ||
            stage->values.size() > StoryPlan::kMaxCardRows)
            __builtin_trap();
        for (size_t v = 0; v < stage->values.size(); ++v) plan.PopValue();
        if (plan.PopValue() != 0) __builtin_trap();
        plan.RestoreValues();
        plan.NextStageScript();
    }
    if (plan.TakeNextStage()) __builtin_trap();
    plan.EndingScript();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::MemoryFile file = [] {
        fuzz::MemoryFile f("fuzz_story");
        const std::string earlier = std::string("data/csv/") + dorna::GetCharacterName(0);
        f.LinkInFolder({"data/csv/fuzz/story.csv", (earlier + "/story.csv").c_str()});
        return f;
    }();
    file.Set(data, size);
    const fuzz::MemoryFile::InFolder inFolder(file);
    const int32_t level = size > 0 ? data[0] % 6 - 1 : 0;  // one outside 0..3 now and then
    WalkPlan(CsvRules::kLater, level);
    WalkPlan(CsvRules::kEarlier, level);

    static dorna::ScoreData score;
    score.SetDefaults();
    std::set<std::pair<uint32_t, uint32_t>> seen;
    for (const SpellCardRecord& r : score.cardRecords[0])
        if (r.cardId >= 200 || r.opponent >= static_cast<uint32_t>(dorna::kCharacterCount) ||
            r.column > 3 || !seen.emplace(r.opponent, r.cardId).second)
            __builtin_trap();
    return 0;
}
