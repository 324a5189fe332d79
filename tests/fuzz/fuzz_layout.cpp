// Layout (design) files: the reader never reads past the bytes, a file it
// accepts survives a round trip through the writer, and building and drawing
// the layout's objects (without a device) holds up whatever the indices and
// counts say.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Design.h"
#include "tools/Layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DesignFileData file;
    std::string error;
    if (!ParseDesignFile(data, size, &file, &error)) {
        if (error.empty()) __builtin_trap();
        return 0;
    }

    tools::Layout layout;
    layout.unused = file.unused;
    for (const DesignImageRecord& i : file.images)
        layout.images.push_back({i.name, i.x, i.y, i.width, i.height});
    for (const DesignObjectRecord& o : file.objects) {
        tools::LayoutObject w;
        w.id = o.id, w.type = o.type, w.image = o.image, w.x = o.x, w.y = o.y, w.flags = o.flags;
        w.cellWidth = o.cellWidth, w.cellHeight = o.cellHeight, w.cellsPerRow = o.cellsPerRow;
        w.spacing = o.spacing, w.digitCount = o.digitCount, w.decimals = o.decimals;
        layout.objects.push_back(w);
    }
    std::vector<uint8_t> again = tools::EncodeLayout(layout);
    DesignFileData reread;
    if (!ParseDesignFile(again.data(), again.size(), &reread, &error)) __builtin_trap();
    if (reread.images.size() != file.images.size() || reread.objects.size() != file.objects.size())
        __builtin_trap();
    for (size_t i = 0; i < file.objects.size(); ++i)
        if (reread.objects[i].type != file.objects[i].type ||
            reread.objects[i].id != file.objects[i].id ||
            reread.objects[i].decimals != file.objects[i].decimals)
            __builtin_trap();

    CDesignBase design;
    if (!design.LoadFromMemory(data, size, "fuzz/")) __builtin_trap();
    if (design.ObjectCount() != file.objects.size()) __builtin_trap();
    for (size_t i = 0; i < design.ObjectCount(); ++i) design.ObjectAt(i)->m_visible = 1;
    design.SetColor(0x80FFFFFF);
    uint32_t firstId = file.objects.empty() ? 0 : file.objects.front().id;
    design.DrawUpTo(firstId);
    design.DrawOffset(1.0f, 2.0f);
    design.Clear();
    return 0;
}
