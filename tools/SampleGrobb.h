// Grobb's sample data: the pattern file with every sequence its actions and
// objects step through, pictures, palettes, face, the sounds its code
// plays, its cards, deck and story cards.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

// Authoring forms under "data/character/grobb/", "data/se/grobb/",
// "data/csv/grobb/" and "data/card/grobb/".
std::vector<ArchiveEntry> SampleGrobbEntries();

}  // namespace tools
