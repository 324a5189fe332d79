// Vashel's sample data for the earlier game: her pattern file in the
// earlier game's layout (her actions shaped as her earlier rules step
// through them), pictures, palettes, face, sounds, card table, card pictures,
// deck and win quotes.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

// Authoring forms under "data/character/vashel/", "data/se/vashel/",
// "data/csv/vashel/", "data/card/vashel/" and "data/scenario/vashel/".
std::vector<ArchiveEntry> SampleEarlierVashelEntries();

}  // namespace tools
