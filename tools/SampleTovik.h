// Tovik's sample data: the pattern file with every sequence its movement,
// attacks, the charge skill, the story actions and the objects step through,
// pictures, palettes, face, the sounds its code plays, its cards and deck.
#pragma once

#include <vector>

#include "tools/Archive.h"
#include "tools/SampleBattle.h"

namespace tools {

// The shapes of its actions and objects, as its rules step through them.
std::vector<FighterShape> SampleTovikShapes();
// Authoring forms under "data/character/tovik/", "data/se/tovik/",
// "data/csv/tovik/" and "data/card/tovik/".
std::vector<ArchiveEntry> SampleTovikEntries();

}  // namespace tools
