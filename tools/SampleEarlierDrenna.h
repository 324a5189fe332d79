// Drenna's sample data for the earlier game: her pattern file in the earlier
// game's layout (her actions shaped as her earlier rules step through them),
// pictures, palettes, face, sounds, card tables, card pictures and deck.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

// Authoring forms under "data/character/drenna/", "data/se/drenna/",
// "data/csv/drenna/" and "data/card/drenna/".
std::vector<ArchiveEntry> SampleEarlierDrennaEntries();

}  // namespace tools
