// Lisket's sample data: the pattern file with every sequence its actions and
// objects step through, pictures, palettes, face, the sounds its code
// plays, its cards, deck and story cards.
#pragma once

#include <vector>

#include "tools/Archive.h"
#include "tools/SampleBattle.h"

namespace tools {

// Every shape of her pattern file (the earlier game's Lisket starts from
// them).
std::vector<FighterShape> SampleLisketShapes();
// Authoring forms under "data/character/lisket/", "data/se/lisket/",
// "data/csv/lisket/" and "data/card/lisket/".
std::vector<ArchiveEntry> SampleLisketEntries();

}  // namespace tools
