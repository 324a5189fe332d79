// Feldra's sample data: the pattern file with every sequence her movement,
// normals, entrances and objects step through, pictures, palettes, face, the
// sounds her code plays, her cards and deck.
#pragma once

#include <vector>

#include "tools/Archive.h"
#include "tools/SampleBattle.h"

namespace tools {

// Every shape of her pattern file (the earlier game's Feldra starts from
// them).
std::vector<FighterShape> SampleFeldraShapes();
// Authoring forms under "data/character/feldra/", "data/se/feldra/",
// "data/csv/feldra/" and "data/card/feldra/".
std::vector<ArchiveEntry> SampleFeldraEntries();

}  // namespace tools
