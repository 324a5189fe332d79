// Gilvane's sample data: the pattern file with every sequence its movement,
// attacks, skills, story actions and objects step through, pictures,
// palettes, face, the sounds its code plays, its cards and default deck.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

// Authoring forms under "data/character/gilvane/", "data/se/gilvane/",
// "data/csv/gilvane/" and "data/card/gilvane/".
std::vector<ArchiveEntry> SampleGilvaneEntries();

}  // namespace tools
