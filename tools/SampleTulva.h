// Tulva's sample data: the pattern file with every sequence its actions and
// objects step through, pictures, palettes, face, the sounds its code
// plays, its cards and deck.
#pragma once

#include <vector>

#include "tools/Archive.h"
#include "tools/SampleBattle.h"

namespace tools {

// Authoring forms under "data/character/tulva/", "data/se/tulva/",
// "data/csv/tulva/" and "data/card/tulva/".
std::vector<ArchiveEntry> SampleTulvaEntries();
// Its pattern file's shapes, which the earlier game's Tulva starts from.
std::vector<FighterShape> SampleTulvaShapes();

}  // namespace tools
