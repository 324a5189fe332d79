// Drenna's sample data: the pattern file with every sequence its movement,
// attacks, specials and objects step through, pictures, palettes, face and
// the sounds its code plays.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

// Authoring forms under "data/character/drenna/" and "data/se/drenna/".
std::vector<ArchiveEntry> SampleDrennaEntries();

}  // namespace tools
