// Replay names of both games from the settings files' templates and the
// players' names (a network peer's among them): the input holds, split at
// zero bytes, a folder template, a name template and the two players' names;
// its first byte also picks the mode. Whatever they hold, the path stays in
// the game's replay folder: relative, no step up, no empty step, no
// backslash and no control character outside a two-byte character.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

#include "earlier/shell/ReplayRecorder.h"
#include "engine/FileAccess.h"
#include "shell/ReplayName.h"

namespace {

void CheckInside(const std::string& path, const std::string& folder) {
    if (path.rfind(folder + "/", 0) != 0) __builtin_trap();
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string step = path.substr(start, end - start);
        if (step.empty() || step == "." || step == "..") __builtin_trap();
        start = end + 1;
    }
    // A two-byte character's trail byte may be a backslash; it separates nothing.
    for (size_t i = 0; i < path.size(); ++i) {
        const auto b = static_cast<uint8_t>(path[i]);
        const auto next = static_cast<uint8_t>(i + 1 < path.size() ? path[i + 1] : 0);
        if (IsShiftJisLeadByte(b) && next >= 0x40 && next <= 0xFC && next != 0x7F)
            ++i;
        else if (b < 0x20 || b == 0x7F || b == '\\')
            __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string pieces[4];
    for (size_t at = 0, i = 0; i < 4 && at <= text.size(); ++i) {
        const size_t end = std::min(text.find('\0', at), text.size());
        pieces[i] = text.substr(at, end - at);
        at = end + 1;
    }
    std::tm now{};
    now.tm_year = 126;
    now.tm_mon = 11;
    now.tm_mday = 16;
    const int32_t mode = size > 0 ? data[0] % 9 : 0;

    ReplayNameParts later;
    later.mode = mode;
    later.player[0] = pieces[2];
    later.player[1] = pieces[3];
    later.fighter[0] = "bexla";
    later.fighter[1] = pieces[3];  // a damaged name table is no better
    CheckInside(BuildReplayBaseName(pieces[1], now, later), kReplayFolder);

    dorna::ReplayNameParts earlier;
    earlier.story = mode == dorna::kReplayStoryMode;
    earlier.player[0] = pieces[2];
    earlier.player[1] = pieces[3];
    earlier.fighter[0] = "bexla";
    earlier.fighter[1] = pieces[3];
    CheckInside(dorna::BuildReplayBaseName(pieces[0], pieces[1], now, earlier), "Replay");
    return 0;
}
