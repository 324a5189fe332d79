// Qorvi's sample data: the pattern file with every sequence its movement,
// attacks, specials, spell cards, story actions and objects step through,
// pictures, palettes, face and the sounds its code plays.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

// Authoring forms under "data/character/qorvi/" and "data/se/qorvi/".
std::vector<ArchiveEntry> SampleQorviEntries();

}  // namespace tools
