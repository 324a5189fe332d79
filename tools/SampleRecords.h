// Sample data of the records screen: its layout (the rows' anchor) and a
// story table for the first story fighter whose card records the screen
// lists (a fresh score takes its records from the story tables). The
// standing pictures behind the rows come with every fighter's scenario data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/Archive.h"

namespace tools {

std::vector<ArchiveEntry> SampleRecordsEntries();

// A fighter's standing picture ("data/stand/NAME.bmp"), which the records
// screen, the deck editor and the scenario select draw behind their lists:
// a small figure with the label over it, where none of their lists reach.
std::vector<uint8_t> StandPicture(const std::string& label);

}  // namespace tools
