// Seams are filled by their owners' install functions at the program's wiring
// point; an entry left empty makes its call do nothing. So that a missing
// install is seen rather than guessed, the start of a scene or a battle names
// every entry still empty in the log, each once per process.
#pragma once

#include <string>
#include <vector>

// Writes "seam: <seam>.<entry> is empty" for each of the named entries not
// named before; returns the "<seam>.<entry>" names written now.
std::vector<std::string> LogEmptySeamEntries(const char* seam,
                                             const std::vector<const char*>& emptyEntries);
