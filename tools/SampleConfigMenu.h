// Sample data of the configuration screen: its layout with a labelled
// picture per row and per choice, the volume bar and its guide picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/Archive.h"
#include "tools/Layout.h"

namespace tools {

// A configuration screen's files as they are made (both games' screens are
// built this way): each labelled picture ("config_<id>.bmp", 24 high) is
// placed in the layout and kept as an entry.
struct ConfigMenuPictures {
    Layout layout;
    std::vector<ArchiveEntry> entries;

    void Add(uint32_t id, int x, int y, int w, const std::string& label, uint32_t fill);
    // The pictures, then the layout, the volume bar and the guide picture.
    std::vector<ArchiveEntry> Finish();
};

std::vector<ArchiveEntry> SampleConfigMenuEntries();

}  // namespace tools
