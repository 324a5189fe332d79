// Pirra's sample data for the earlier game: her pattern file in the earlier
// game's layout (her actions shaped as her earlier rules step through them),
// pictures, palettes, face, sounds, card tables, card pictures, deck and
// story.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

// Authoring forms under "data/character/pirra/", "data/se/pirra/",
// "data/csv/pirra/", "data/card/pirra/" and "data/scenario/pirra/".
std::vector<ArchiveEntry> SampleEarlierPirraEntries();

}  // namespace tools
