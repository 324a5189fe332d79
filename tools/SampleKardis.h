// Kardis's sample data: the pattern file with every sequence its actions and
// objects step through, pictures, palettes, the overlay picture, face, the
// sounds its code plays, its cards and deck.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

// Authoring forms under "data/character/kardis/", "data/se/kardis/",
// "data/csv/kardis/" and "data/card/kardis/".
std::vector<ArchiveEntry> SampleKardisEntries();

}  // namespace tools
