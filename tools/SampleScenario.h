// Sample data of the scenario scenes: the speech balloon's parts, the story
// result panel (layout, rows and value tiles), a picture effect; for every
// fighter that exists its stand pictures (the scenes' faces and the
// standing picture behind the screens' lists) and its win quotes; and per
// story fighter a background and a CG, a short first-stage scenario and an
// ending, together using every scenario command.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/Archive.h"

namespace tools {

std::vector<ArchiveEntry> SampleScenarioEntries();

// The win quotes of a fighter both games have, as the earlier game reads
// them (it has no speech balloons).
std::vector<uint8_t> SampleEarlierWinQuotes(const std::string& folder);

}  // namespace tools
