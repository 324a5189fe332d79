// Morvel's sample data for the earlier game: its pattern file in the earlier
// game's layout (its actions shaped as its earlier rules step through them),
// pictures, palettes, face, sounds, card tables, card pictures, deck and
// story.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

// Authoring forms under "data/character/morvel/", "data/se/morvel/",
// "data/csv/morvel/", "data/card/morvel/" and "data/scenario/morvel/".
std::vector<ArchiveEntry> SampleEarlierMorvelEntries();

}  // namespace tools
