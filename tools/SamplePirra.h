// Pirra's sample data: the pattern file with every sequence her movement and
// utility objects step through, pictures, palettes, face, the sounds her code
// plays, her card table and deck.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

// Authoring forms under "data/character/pirra/", "data/se/pirra/" and
// "data/csv/pirra/".
std::vector<ArchiveEntry> SamplePirraEntries();

}  // namespace tools
