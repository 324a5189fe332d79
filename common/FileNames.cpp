#include "common/FileNames.h"

#include <cstdint>

#include "engine/FileAccess.h"

bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const auto b = static_cast<uint8_t>(name[i]);
        if (IsShiftJisLeadByte(b) && i + 1 < name.size()) {
            ++i;  // the second byte may be any value, '\' included
            continue;
        }
        if (b < 0x20 || b == 0x7F || b == '/' || b == '\\') return false;
    }
    return true;
}
