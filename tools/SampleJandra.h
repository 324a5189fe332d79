// Jandra's sample data: the pattern file with every sequence its movement,
// attacks, specials and objects step through, pictures, palettes, face and
// the sounds its code plays.
#pragma once

#include <vector>

#include "tools/Archive.h"
#include "tools/SampleBattle.h"

namespace tools {

// Authoring forms under "data/character/jandra/" and "data/se/jandra/".
std::vector<ArchiveEntry> SampleJandraEntries();
// The shapes of its actions and objects in the pattern file.
std::vector<FighterShape> SampleJandraShapes();

}  // namespace tools
