// Generated cards for the sample game: the common card table, each sample
// fighter's card tables (its own and as a story opponent) and default deck,
// a picture per card and the card-name bar.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

// Authoring forms (CSV, BMP): "data/csv/common/spellcard.csv",
// "data/csv/<fighter>/spellcard.csv", "data/csv/<fighter>/storySpell.csv",
// "data/csv/<fighter>/deck.csv", "data/card/<folder>/card%03d.bmp" for every
// card, and "data/battle/cardbar.bmp".
std::vector<ArchiveEntry> SampleCardEntries();

}  // namespace tools
