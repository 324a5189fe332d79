// Oxtara's sample data: the pattern file with every sequence her movement
// steps through, her melee normals, their trail and her guard flash, pictures, palettes, face, the
// sounds her code plays, her cards and deck.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

// Authoring forms under "data/character/oxtara/", "data/se/oxtara/",
// "data/csv/oxtara/" and "data/card/oxtara/".
std::vector<ArchiveEntry> SampleOxtaraEntries();

}  // namespace tools
