// Sample data of the profile screen: its layout with a labelled picture per
// entry of the list and the name field, and its guide pictures.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

std::vector<ArchiveEntry> SampleProfileMenuEntries();

}  // namespace tools
