#include "tools/SampleEarlierBattle.h"

#include <string>

#include "tools/SampleCards.h"
#include "tools/SampleEarlierSelect.h"
#include "tools/SampleEffects.h"
#include "tools/SampleGraphics.h"
#include "tools/SampleHud.h"
#include "tools/SampleStage.h"

namespace tools {

namespace earlierbattle {
namespace {

// The system cards (type 1: each costs one card).
// clang-format off
const SampleCard kCommonCards[] = {
    {0, "Guard Up", 1, 1, 1, 0, 0, -1}, {1, "Quick Step", 1, 1, 1, 0, 0, -1},
    {2, "Recover", 1, 1, 2, 0, 0, -1},  {3, "Focus", 1, 1, 3, 0, 0, -1},
};
// clang-format on

bool Under(const std::string& name, const char* folder) { return name.rfind(folder, 0) == 0; }

}  // namespace
}  // namespace earlierbattle

std::vector<ArchiveEntry> SampleEarlierBattleEntries() {
    using namespace earlierbattle;
    std::vector<ArchiveEntry> out = SampleEffectEntries();
    for (ArchiveEntry& e : SampleHudEntries())
        if (!Under(e.name, "data/bgm/")) out.push_back(std::move(e));
    for (ArchiveEntry& e : SampleGraphicsEntries())
        if (Under(e.name, "data/battle/")) out.push_back(std::move(e));
    for (ArchiveEntry& e : SampleCardEntries())
        if (Under(e.name, "data/battle/")) out.push_back(std::move(e));
    for (ArchiveEntry& e : SampleStageEntriesOf(SampleEarlierStageIds()))
        out.push_back(std::move(e));
    out.push_back({"data/csv/common/spellcard.csv", SampleEarlierCardTableCsv(kCommonCards)});
    AddSampleCardPictures(out, "common", kCommonCards);
    return out;
}

}  // namespace tools
