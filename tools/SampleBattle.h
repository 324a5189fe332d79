// Generated battle data for the sample game and the tests: the common
// character pattern set (placeholder fighter shapes with their action ids
// drawn in, frames with the flags and boxes the framework reads) with its
// pictures and palette, and the battle effect pattern file with its pictures.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

// Authoring forms (BMP, .pat): "data/character/common/common.pat", its
// pictures, "data/character/common/palette000.bmp", "data/effect/effect.pat"
// and its pictures.
std::vector<ArchiveEntry> SampleBattleEntries();

}  // namespace tools
