// The game's own files (profiles, replays, configuration, scores) are found
// without regard to letter case, as on the system the data was made for.
#pragma once

#include <string>

// The path of a relative file or folder with each existing component
// replaced by the entry that matches it ignoring ASCII case (an exact match
// first); components that do not exist are kept as given.
std::string ResolveGameFile(const std::string& relative);
