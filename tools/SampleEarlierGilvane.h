// Gilvane's sample data for the earlier game: her pattern file in the
// earlier game's layout (her actions shaped as her earlier rules step
// through them), pictures, palettes, face, sounds, card table, card pictures
// and deck.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

// Authoring forms under "data/character/gilvane/", "data/se/gilvane/",
// "data/csv/gilvane/" and "data/card/gilvane/".
std::vector<ArchiveEntry> SampleEarlierGilvaneEntries();

}  // namespace tools
