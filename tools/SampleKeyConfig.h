// Sample data of the key configuration screen: its layout (the eleven
// control lines, the combination option's two choices), the sheets of key
// and controller names, and its two guide pictures. Every picture shows the
// name of what it is.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

std::vector<ArchiveEntry> SampleKeyConfigEntries();

}  // namespace tools
