// The earlier game's sample story: Bexla's two stages against her own kind
// (her story phases at each difficulty), a talk before each fight and the
// sections the story battle jumps to after it, her ending with the staff
// roll, and what the scenes show (her faces and the guide's, a background,
// the result panel, the credits), the pictures as the later game's sample
// scenes draw them.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

std::vector<ArchiveEntry> SampleEarlierStoryEntries();

}  // namespace tools
