// Writer of the screen layout (design) files the engine reads: for tests and
// the sample data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct LayoutImage {
    std::string name;  // relative to the layout file's folder
    uint32_t x = 0, y = 0, width = 0, height = 0;
};

struct LayoutObject {
    uint32_t id = 0;  // 0: anonymous (shown without set-up)
    uint8_t type = 0;
    uint32_t image = 0;
    int32_t x = 0, y = 0;
    uint32_t flags = 0;  // bit 0: mirrored
    uint32_t cellWidth = 0, cellHeight = 0, cellsPerRow = 0;
    int32_t spacing = 0;
    uint32_t digitCount = 0, decimals = 0;

    static LayoutObject Sprite(uint32_t id, uint32_t image, int32_t x, int32_t y,
                               bool mirrored = false);
    static LayoutObject Anchor(uint32_t id, int32_t x, int32_t y);
    // direction 0 empties toward the right, 1 toward the bottom, 2 toward
    // the left, 3 toward the top.
    static LayoutObject Gauge(uint32_t id, uint32_t direction, uint32_t image, int32_t x, int32_t y,
                              bool mirrored = false);
    static LayoutObject Number(uint32_t id, uint32_t image, int32_t x, int32_t y,
                               uint32_t cellWidth, uint32_t cellHeight, uint32_t cellsPerRow,
                               int32_t spacing, uint32_t digitCount, uint32_t decimals);
};

struct Layout {
    uint32_t unused = 0;
    std::vector<LayoutImage> images;
    std::vector<LayoutObject> objects;
};

// The file's bytes. Image indices are written as given (tests need bad
// ones). Throws std::invalid_argument for a name of 260 bytes or more or an
// object type above 6, which the format cannot hold.
std::vector<uint8_t> EncodeLayout(const Layout& layout);

}  // namespace tools
