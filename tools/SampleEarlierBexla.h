// Bexla's sample data for the earlier game: her pattern file in the earlier
// game's layout (her actions shaped as her earlier rules step through them),
// pictures, palettes, face, sounds, card table, card pictures and deck.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

// Authoring forms under "data/character/bexla/", "data/se/bexla/",
// "data/csv/bexla/" and "data/card/bexla/".
std::vector<ArchiveEntry> SampleEarlierBexlaEntries();

}  // namespace tools
