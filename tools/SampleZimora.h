// Zimora's sample data: the pattern file with every sequence her movement,
// normals and objects step through, pictures, palettes, face, the sounds her
// code plays, her card table and deck.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

// Authoring forms under "data/character/zimora/", "data/se/zimora/",
// "data/csv/zimora/" and "data/card/zimora/".
std::vector<ArchiveEntry> SampleZimoraEntries();

}  // namespace tools
