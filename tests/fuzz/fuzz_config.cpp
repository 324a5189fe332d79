// The configuration files of both games: decode any bytes; a record that
// decodes writes a file that decodes, and after one more round the bytes stop
// changing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "earlier/shell/Config.h"
#include "shell/Config.h"

namespace {

void CheckShared(const ConfigBase& c) {
    if (c.difficulty > 3 || c.musicVolume > 100 || c.soundVolume > 100 || c.hostPort == 0 ||
        c.hostPort > 65535 || c.hostHistory.size() > ConfigBase::kMaxHistoryEntries)
        __builtin_trap();
}

// Empty texts of a non-zero length come back as length 0 (the default name, a
// skipped entry), so the bytes settle after the second round.
template <class Config, class Encode, class Decode>
void CheckRounds(const Config& first, Encode encode, Decode decode) {
    const std::vector<uint8_t> once = encode(first);
    std::optional<Config> again = decode(once.data(), once.size());
    if (!again) __builtin_trap();
    const std::vector<uint8_t> twice = encode(*again);
    std::optional<Config> third = decode(twice.data(), twice.size());
    if (!third || encode(*third) != twice) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (std::optional<Config> c = DecodeConfig(data, size)) {
        CheckShared(*c);
        if (c->replaySaving > 4) __builtin_trap();
        CheckRounds(
            *c, [](const Config& r) { return EncodeConfig(r, 200); },
            [](const uint8_t* d, size_t n) { return DecodeConfig(d, n); });
    }
    if (std::optional<dorna::Config> c = dorna::DecodeConfig(data, size)) {
        CheckShared(*c);
        CheckRounds(*c, dorna::EncodeConfig,
                    [](const uint8_t* d, size_t n) { return dorna::DecodeConfig(d, n); });
    }
    return 0;
}
