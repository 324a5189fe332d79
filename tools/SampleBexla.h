// Bexla's sample data: her pattern file with every sequence her movement,
// knock-downs and objects step through, pictures, palettes, face and the
// sounds her code plays.
#pragma once

#include <vector>

#include "tools/Archive.h"
#include "tools/SampleBattle.h"

namespace tools {

// Her actions and objects as her pattern file shapes them.
std::vector<FighterShape> SampleBexlaShapes();

// Authoring forms under "data/character/bexla/" and "data/se/bexla/".
std::vector<ArchiveEntry> SampleBexlaEntries();

}  // namespace tools
