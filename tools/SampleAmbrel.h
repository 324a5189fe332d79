// Ambrel's sample data: the pattern file with every sequence its actions and
// objects step through, pictures, palettes, face, the sounds its code
// plays, its cards, deck and story cards.
#pragma once

#include <vector>

#include "tools/Archive.h"
#include "tools/SampleBattle.h"

namespace tools {

// Authoring forms under "data/character/ambrel/", "data/se/ambrel/",
// "data/csv/ambrel/" and "data/card/ambrel/".
std::vector<ArchiveEntry> SampleAmbrelEntries();
// Its pattern file's shapes, which the earlier game's Ambrel starts from.
std::vector<FighterShape> SampleAmbrelShapes();

}  // namespace tools
