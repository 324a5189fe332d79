// Pirra's sample data: the pattern file with every sequence her movement and
// utility objects step through, pictures, palettes, face, the sounds her code
// plays, her card table and deck.
#pragma once

#include <vector>

#include "tools/Archive.h"
#include "tools/SampleBattle.h"

namespace tools {

// Authoring forms under "data/character/pirra/", "data/se/pirra/" and
// "data/csv/pirra/".
std::vector<ArchiveEntry> SamplePirraEntries();
// Its pattern file's shapes, which the earlier game's Pirra starts from.
std::vector<FighterShape> SamplePirraShapes();

}  // namespace tools
