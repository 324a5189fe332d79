// Sample data of the connect menu: its layout (the seven item labels) and
// the guide pictures of waiting for a peer and of the spectator's loading.
#pragma once

#include <vector>

#include "tools/Archive.h"

namespace tools {

std::vector<ArchiveEntry> SampleConnectMenuEntries();

}  // namespace tools
