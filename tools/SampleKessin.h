// Kessin's sample data: the pattern file with every sequence its movement and
// A attacks step through, pictures, palettes, face, the sounds its code
// plays, its cards and deck.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

// Authoring forms under "data/character/kessin/", "data/se/kessin/",
// "data/csv/kessin/" and "data/card/kessin/".
std::vector<ArchiveEntry> SampleKessinEntries();

}  // namespace tools
