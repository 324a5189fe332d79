// Hovra's sample data for the earlier game: its pattern file in the earlier
// game's layout (its actions shaped as its earlier rules step through them),
// pictures, palettes, face, sounds, card table, card pictures, deck and
// story.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

// Authoring forms under "data/character/hovra/", "data/se/hovra/",
// "data/csv/hovra/", "data/card/hovra/" and "data/scenario/hovra/".
std::vector<ArchiveEntry> SampleEarlierHovraEntries();

}  // namespace tools
