// The earlier game's sample title and title menus in authoring form: the
// title's base picture, item sheet and layout, its music, and the layouts,
// pictures and tables of the configuration menu, the music room, the replay
// browser and the records screen.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

std::vector<ArchiveEntry> SampleEarlierTitleEntries();

}  // namespace tools
