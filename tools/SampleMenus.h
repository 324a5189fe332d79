// Sample data of the menus around a match: the select screens' menu, the
// story's continue prompt, the practice menu with its weather names, and
// their guide pictures. Every picture shows the name of what it is.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

std::vector<ArchiveEntry> SampleMenuEntries();
// The earlier game's practice menu ("data/menu/practice/practice.dat" and
// its pictures): its own spirit and position rows.
std::vector<ArchiveEntry> SampleEarlierPracticeEntries();
// The practice menu's own keys, the first of its guide's two lines; each
// game's second line names the function keys that game's practice has.
inline constexpr const char* kPracticeMenuKeys =
    "UP/DOWN ITEM  LEFT/RIGHT CHANGE  Z DECIDE  X OR ESC BACK";

}  // namespace tools
