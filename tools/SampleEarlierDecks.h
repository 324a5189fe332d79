// The earlier game's sample deck editor: the fighter choice in two columns
// (cells 100 to 114, the back row 115), the editor's page with the earlier
// game's category names, and their guide pictures.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

std::vector<ArchiveEntry> SampleEarlierDeckEntries();

}  // namespace tools
