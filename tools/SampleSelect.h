// Sample data of the character select and the battle menus: the select's two
// layouts, the built fighters' names, face icons and portraits, the stage
// wheel's pictures, the deck icons, and the pause and result menu layouts.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

std::vector<ArchiveEntry> SampleSelectEntries();

}  // namespace tools
