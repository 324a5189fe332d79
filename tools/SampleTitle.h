// Sample data of the title and menus: the logo and loading pictures, the
// title layout with its background layers, menu-text sheets and cursor
// gear, the menu overlay's layouts and pictures, and the opening script
// with its pictures. Every picture shows the name of what it is.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

std::vector<ArchiveEntry> SampleTitleEntries();

}  // namespace tools
