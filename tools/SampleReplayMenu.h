// Sample data of the replay menu: its layout with a labelled picture per
// entry (play, delete, back) and the seat the list, its path line and the
// entries sit on.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

std::vector<ArchiveEntry> SampleReplayMenuEntries();

}  // namespace tools
