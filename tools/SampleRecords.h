// Sample data of the records screen: its layout (the rows' anchor), the
// story fighters' standing pictures behind the rows, and a story table for
// the first story fighter whose card records the screen lists (a fresh score
// takes its records from the story tables).
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

std::vector<ArchiveEntry> SampleRecordsEntries();

}  // namespace tools
