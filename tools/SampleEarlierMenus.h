// The earlier game's sample menus in authoring form: the menu frame every
// menu shares (backdrop, name plates, dialog window, cursor, profile
// chooser), the select scenes' menu, the practice, continue and
// end-of-battle layouts, the profile screen and the key configuration, with
// their guide pictures.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

std::vector<ArchiveEntry> SampleEarlierMenuEntries();

}  // namespace tools
