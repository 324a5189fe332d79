// Elvask's sample data: the pattern file with every sequence its movement,
// normal attacks and objects step through, pictures, palettes, face and the
// sounds its code plays.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

// Authoring forms under "data/character/elvask/" and "data/se/elvask/".
std::vector<ArchiveEntry> SampleElvaskEntries();

}  // namespace tools
