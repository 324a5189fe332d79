// Lisket's sample data for the earlier game: her pattern file in the earlier
// game's layout (her actions shaped as her earlier rules step through them),
// pictures, palettes, face, sounds, card tables, card pictures, deck and
// story.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

// Authoring forms under "data/character/lisket/", "data/se/lisket/",
// "data/csv/lisket/", "data/card/lisket/" and "data/scenario/lisket/".
std::vector<ArchiveEntry> SampleEarlierLisketEntries();

}  // namespace tools
