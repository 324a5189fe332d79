// Sample data of the deck editor: the fighter grid's layout and fighter
// pictures, the editor's layout (filter tabs, card signs, skill levels,
// count numbers), each fighter's name picture and the editor's guide
// pictures.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

std::vector<ArchiveEntry> SampleDeckEditorEntries();

}  // namespace tools
