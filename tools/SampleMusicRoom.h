// Sample data of the music room: its two music tables over the sample
// tracks, its layout (the list frame as the rows' anchor and a name banner)
// and its guide picture.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

std::vector<ArchiveEntry> SampleMusicRoomEntries();

}  // namespace tools
