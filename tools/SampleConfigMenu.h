// Sample data of the configuration screen: its layout with a labelled
// picture per row and per choice, the volume bar and its guide picture.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

std::vector<ArchiveEntry> SampleConfigMenuEntries();

}  // namespace tools
