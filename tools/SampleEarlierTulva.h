// Tulva's sample data for the earlier game: her pattern file in the earlier
// game's layout (her actions shaped as her earlier rules step through
// them), pictures, palettes, face, sounds, card tables, card pictures, deck
// and story.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

// Authoring forms under "data/character/tulva/", "data/se/tulva/",
// "data/csv/tulva/", "data/card/tulva/" and "data/scenario/tulva/".
std::vector<ArchiveEntry> SampleEarlierTulvaEntries();

}  // namespace tools
