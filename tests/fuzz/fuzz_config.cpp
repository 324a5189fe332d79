// The configuration file: decode any bytes; a record that decodes writes a
// file that decodes, and after one more round the bytes stop changing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "shell/Config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<Config> c = DecodeConfig(data, size);
    if (!c) return 0;
    if (c->difficulty > 3 || c->musicVolume > 100 || c->soundVolume > 100 || c->replaySaving > 4 ||
        c->hostPort == 0 || c->hostPort > 65535 ||
        c->hostHistory.size() > Config::kMaxHistoryEntries)
        __builtin_trap();
    // Empty texts of a non-zero length come back as length 0 (the default
    // name, a skipped entry), so the bytes settle after the second round.
    const std::vector<uint8_t> once = EncodeConfig(*c, 200);
    std::optional<Config> again = DecodeConfig(once.data(), once.size());
    if (!again) __builtin_trap();
    const std::vector<uint8_t> twice = EncodeConfig(*again, 200);
    std::optional<Config> third = DecodeConfig(twice.data(), twice.size());
    if (!third || EncodeConfig(*third, 200) != twice) __builtin_trap();
    return 0;
}
