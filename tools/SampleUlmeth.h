// Ulmeth's sample data: the pattern file with every sequence its actions and
// objects step through, pictures, palettes, face, the sounds its code plays,
// its card tables and decks.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

// Authoring forms under "data/character/ulmeth/", "data/se/ulmeth/",
// "data/csv/ulmeth/" and "data/card/ulmeth/".
std::vector<ArchiveEntry> SampleUlmethEntries();

}  // namespace tools
