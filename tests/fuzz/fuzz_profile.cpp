// Profile files: decode any bytes; every byte of a file that decodes is a
// field, so writing the contents back gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "shell/PlayerProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<ProfileContents> c = DecodeProfile(data, size);
    if (!c) return 0;
    const std::vector<uint8_t> back = EncodeProfile(*c);
    if (back.size() != size || (size != 0 && !std::equal(back.begin(), back.end(), data)))
        __builtin_trap();
    return 0;
}
