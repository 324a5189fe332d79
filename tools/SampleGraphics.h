// Sample pictures and screen layouts: the title layout, the battle's upper
// HUD layout and the number font, in their authoring forms (BMP pictures,
// layout files) under the paths the games read.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

// "data/scene/title/title.dat" with its pictures, "data/battle/battleUpper.dat"
// with its pictures, and the number font "data/number/0000.bmp".
std::vector<ArchiveEntry> SampleGraphicsEntries();

}  // namespace tools
