// Feldra's sample data for the earlier game: her pattern file in the earlier
// game's layout (her actions shaped as her earlier rules step through them),
// pictures, palettes, face, sounds, card table, card pictures and deck.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

// Authoring forms under "data/character/feldra/", "data/se/feldra/",
// "data/csv/feldra/" and "data/card/feldra/".
std::vector<ArchiveEntry> SampleEarlierFeldraEntries();

}  // namespace tools
