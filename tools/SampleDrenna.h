// Drenna's sample data: the pattern file with every sequence its movement,
// attacks, specials and objects step through, pictures, palettes, face and
// the sounds its code plays.
#pragma once

#include <vector>

#include "tools/Archive.h"
#include "tools/SampleBattle.h"

namespace tools {

// Authoring forms under "data/character/drenna/" and "data/se/drenna/".
std::vector<ArchiveEntry> SampleDrennaEntries();
// The shapes of its actions and objects in the pattern file.
std::vector<FighterShape> SampleDrennaShapes();

}  // namespace tools
