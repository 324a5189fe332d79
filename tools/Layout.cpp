#include "tools/Layout.h"

#include <stdexcept>

#include "tools/ByteWriter.h"

namespace tools {

LayoutObject LayoutObject::Sprite(uint32_t id, uint32_t image, int32_t x, int32_t y,
                                  bool mirrored) {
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

LayoutObject LayoutObject::Gauge(uint32_t id, uint32_t direction, uint32_t image, int32_t x,
                                 int32_t y, bool mirrored) {
    if (direction > 3) throw std::invalid_argument("gauge direction above 3");
    LayoutObject o = Sprite(id, image, x, y, mirrored);
    o.type = static_cast<uint8_t>(2 + direction);
    return o;
}

LayoutObject LayoutObject::Number(uint32_t id, uint32_t image, int32_t x, int32_t y,
                                  uint32_t cellWidth, uint32_t cellHeight, uint32_t cellsPerRow,
                                  int32_t spacing, uint32_t digitCount, uint32_t decimals) {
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
    ByteWriter out;
    out.U32(layout.unused);
    out.U32(static_cast<uint32_t>(layout.images.size()));
    for (const LayoutImage& image : layout.images) {
        if (image.name.size() >= 260)
            throw std::invalid_argument("layout image name of 260 bytes or more");
        out.U32(static_cast<uint32_t>(image.name.size()));
        out.Raw(image.name.data(), image.name.size());
        out.U32(image.x);
        out.U32(image.y);
        out.U32(image.width);
        out.U32(image.height);
    }
    out.U32(static_cast<uint32_t>(layout.objects.size()));
    for (const LayoutObject& o : layout.objects) {
        out.U32(o.id);
        out.U8(o.type);
        switch (o.type) {
            case 0:
            case 2:
            case 3:
            case 4:
            case 5:
                out.U32(o.image);
                out.I32(o.x);
                out.I32(o.y);
                out.U32(o.flags);
                break;
            case 1:
                out.I32(o.x);
                out.I32(o.y);
                break;
            case 6:
                out.U32(o.image);
                out.I32(o.x);
                out.I32(o.y);
                out.U32(o.cellWidth);
                out.U32(o.cellHeight);
                out.U32(o.cellsPerRow);
                out.I32(o.spacing);
                out.U32(o.digitCount);
                out.U32(o.decimals);
                break;
            default: throw std::invalid_argument("layout object type above 6");
        }
    }
    return std::move(out.bytes);
}

}  // namespace tools
