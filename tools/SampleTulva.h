// Tulva's sample data: the pattern file with every sequence its actions and
// objects step through, pictures, palettes, face, the sounds its code
// plays, its cards and deck.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

// Authoring forms under "data/character/tulva/", "data/se/tulva/",
// "data/csv/tulva/" and "data/card/tulva/".
std::vector<ArchiveEntry> SampleTulvaEntries();

}  // namespace tools
