// Tovik's sample data for the earlier game: his pattern file in the earlier
// game's layout (his actions shaped as his earlier rules step through them),
// pictures, palettes, face, sounds, card table, card pictures and deck.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

// Authoring forms under "data/character/tovik/", "data/se/tovik/",
// "data/csv/tovik/" and "data/card/tovik/".
std::vector<ArchiveEntry> SampleEarlierTovikEntries();

}  // namespace tools
