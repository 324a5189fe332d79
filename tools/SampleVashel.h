// Vashel's sample data: the pattern file with every sequence her movement,
// attacks and dolls step through, pictures, palettes, face, cards, deck and
// the sounds her code plays.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

// Authoring forms under "data/character/vashel/", "data/se/vashel/" and
// "data/csv/vashel/".
std::vector<ArchiveEntry> SampleVashelEntries();

}  // namespace tools
