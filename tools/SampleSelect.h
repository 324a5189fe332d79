// Sample data of the character select and the battle menus: the select's two
// layouts, the built fighters' names, face icons, portraits, colour circles,
// stand poses and colours 2 to 7, the gears, deck icons, the stage wheel's
// pictures and music plates, the select's guide bars, and the pause and
// result menu layouts.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

std::vector<ArchiveEntry> SampleSelectEntries();

}  // namespace tools
