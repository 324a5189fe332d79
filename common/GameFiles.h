// The game's own files (profiles, replays, configuration, scores) are found
// without regard to letter case, as on the system the data was made for.
#pragma once

#include <string>
#include <string_view>

// The path of a relative file or folder with each existing component
// replaced by the entry that matches it ignoring ASCII case (an exact match
// first); components that do not exist are kept as given.
std::string ResolveGameFile(const std::string& relative);
// True when two names are one file to the game: equal but for ASCII case.
bool SameGameFileName(std::string_view a, std::string_view b);
