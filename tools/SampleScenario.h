// Sample data of the scenario scenes: the speech balloon's parts, the story
// result panel (layout, rows and value tiles), a picture effect, and per
// fighter that exists its stand pictures, a background and a CG, a short
// first-stage scenario, an ending and its win quotes, together using every
// scenario command.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

std::vector<ArchiveEntry> SampleScenarioEntries();

}  // namespace tools
