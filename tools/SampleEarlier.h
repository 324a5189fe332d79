// The earlier game's sample pictures and scripts in authoring form: its logo,
// loading picture and opening.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

// "data/scene/logo/0000.bmp" (the logo, 640 x 480), "data/scene/logo/0002.bmp"
// (the loading picture, 128 x 32) and the opening: its script
// "data/scene/opening/opening.txt" in the earlier game's dialect, playing
// "data/bgm/op2.ogg", and the pictures it names.
std::vector<ArchiveEntry> SampleEarlierPictureEntries();

}  // namespace tools
