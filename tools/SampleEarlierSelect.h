// Sample data of the earlier game's character select and scenario select:
// their layouts, the grid's cells and cursors, the fighters' names,
// portraits, stand poses and stand pictures, the stage panel's pictures and
// music captions, and their guide pictures.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

std::vector<ArchiveEntry> SampleEarlierSelectEntries();
// The stages the stage panel lists (without its random entry): every stage
// the earlier game plays.
std::vector<int> SampleEarlierStageIds();

}  // namespace tools
