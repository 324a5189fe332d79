// Sample data of the scenario select: its layout, option plate, captions,
// difficulty pictures and clear star, its two guide pictures, and the
// standing pictures of the fighters that exist.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

std::vector<ArchiveEntry> SampleScenarioSelectEntries();

}  // namespace tools
