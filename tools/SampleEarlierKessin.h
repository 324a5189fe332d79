// Kessin's sample data for the earlier game: its pattern file in the earlier
// game's layout (its actions and objects shaped as its earlier rules step
// through them), pictures, palettes, face, sounds, card table, card pictures,
// deck and story.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

// Authoring forms under "data/character/kessin/", "data/se/kessin/",
// "data/csv/kessin/", "data/card/kessin/" and "data/scenario/kessin/".
std::vector<ArchiveEntry> SampleEarlierKessinEntries();

}  // namespace tools
