#include "tools/Layout.h"

#include <stdexcept>

namespace tools {

namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutI32(std::vector<uint8_t>& out, int32_t v) { PutU32(out, static_cast<uint32_t>(v)); }

}  // namespace

LayoutObject LayoutObject::Sprite(uint32_t id, uint32_t image, int32_t x, int32_t y, bool mirrored) {
    LayoutObject o;
    o.id = id;
    o.type = 0;
    o.image = image;
    o.x = x;
    o.y = y;
    o.flags = mirrored ? 1 : 0;
    return o;
}

LayoutObject LayoutObject::Anchor(uint32_t id, int32_t x, int32_t y) {
    LayoutObject o;
    o.id = id;
    o.type = 1;
    o.x = x;
    o.y = y;
    return o;
}

LayoutObject LayoutObject::Gauge(uint32_t id, uint32_t direction, uint32_t image, int32_t x, int32_t y,
                                 bool mirrored) {
    if (direction > 3) throw std::invalid_argument("gauge direction above 3");
    LayoutObject o = Sprite(id, image, x, y, mirrored);
    o.type = static_cast<uint8_t>(2 + direction);
    return o;
}

LayoutObject LayoutObject::Number(uint32_t id, uint32_t image, int32_t x, int32_t y, uint32_t cellWidth,
                                  uint32_t cellHeight, uint32_t cellsPerRow, int32_t spacing,
                                  uint32_t digitCount, uint32_t decimals) {
    LayoutObject o;
    o.id = id;
    o.type = 6;
    o.image = image;
    o.x = x;
    o.y = y;
    o.cellWidth = cellWidth;
    o.cellHeight = cellHeight;
    o.cellsPerRow = cellsPerRow;
    o.spacing = spacing;
    o.digitCount = digitCount;
    o.decimals = decimals;
    return o;
}

std::vector<uint8_t> EncodeLayout(const Layout& layout) {
    std::vector<uint8_t> out;
    PutU32(out, layout.unused);
    PutU32(out, static_cast<uint32_t>(layout.images.size()));
    for (const LayoutImage& image : layout.images) {
        if (image.name.size() >= 260) throw std::invalid_argument("layout image name of 260 bytes or more");
        PutU32(out, static_cast<uint32_t>(image.name.size()));
        out.insert(out.end(), image.name.begin(), image.name.end());
        PutU32(out, image.x);
        PutU32(out, image.y);
        PutU32(out, image.width);
        PutU32(out, image.height);
    }
    PutU32(out, static_cast<uint32_t>(layout.objects.size()));
    for (const LayoutObject& o : layout.objects) {
        PutU32(out, o.id);
        out.push_back(o.type);
        switch (o.type) {
            case 0:
            case 2:
            case 3:
            case 4:
            case 5:
                PutU32(out, o.image);
                PutI32(out, o.x);
                PutI32(out, o.y);
                PutU32(out, o.flags);
                break;
            case 1:
                PutI32(out, o.x);
                PutI32(out, o.y);
                break;
            case 6:
                PutU32(out, o.image);
                PutI32(out, o.x);
                PutI32(out, o.y);
                PutU32(out, o.cellWidth);
                PutU32(out, o.cellHeight);
                PutU32(out, o.cellsPerRow);
                PutI32(out, o.spacing);
                PutU32(out, o.digitCount);
                PutU32(out, o.decimals);
                break;
            default: throw std::invalid_argument("layout object type above 6");
        }
    }
    return out;
}

}  // namespace tools
