// Morvel's sample data: the pattern file with every sequence its actions and
// objects step through, pictures, palettes, face, the sounds its code
// plays, its cards, deck and story cards.
#pragma once

#include <vector>

#include "tools/Archive.h"
#include "tools/SampleBattle.h"

namespace tools {

// Authoring forms under "data/character/morvel/", "data/se/morvel/",
// "data/csv/morvel/" and "data/card/morvel/".
std::vector<ArchiveEntry> SampleMorvelEntries();
// Its pattern shapes (the earlier game's Morvel starts from them).
std::vector<FighterShape> SampleMorvelShapes();

}  // namespace tools
