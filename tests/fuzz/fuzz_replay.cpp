// Replay files: parse arbitrary bytes under both version rules, check that a
// file that loads is rebuilt byte for byte from what was read, and play every
// loaded match to its end through the recorder.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "battle/CharacterManager.h"
#include "engine/ShellServices.h"
#include "shell/ReplayFile.h"
#include "shell/ReplayRecorder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Every fighter id counts as buildable (the fuzz build has no fighters),
    // so a file the parser takes also loads.
    static const bool everyFighter = [] {
        for (auto& construct : g_characterFactorySeam.construct)
            construct = [](const PlayerSetup&) -> Character* { return nullptr; };
        return true;
    }();
    (void)everyFighter;
    // The low bit of the first byte picks the full or the reduced form.
    SetEarlierGameDataMissing(size > 0 && (data[0] & 1));

    ReplayHeader header{};
    std::vector<ReplayMatch> matches;
    std::string error;
    const bool ok = ParseReplayFile(data, size, &header, &matches, &error);
    if (ok != error.empty()) __builtin_trap();  // a refusal always says why
    if (!ok) return 0;
    if (matches.empty() || matches.size() != header[kReplayHeaderMatchCount]) __builtin_trap();
    uint32_t version = 0;
    std::memcpy(&version, data, 4);
    const std::vector<uint8_t> again = BuildReplayFile(version, header, matches);
    if (again.size() > size || std::memcmp(again.data(), data, again.size()) != 0) __builtin_trap();

    static const std::string path = "/tmp/fuzz_replay_" + std::to_string(getpid()) + ".rep";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    static ReplayRecorder recorder;
    if (!recorder.LoadReplayFile(path)) __builtin_trap();
    for (size_t i = 0; i < matches.size(); ++i) {
        BattleSetup setup;
        recorder.LoadMatchSetup(static_cast<int32_t>(i), &setup);
        if (setup.seed != matches[i].seed || setup.players[0].deck != matches[i].decks[0])
            __builtin_trap();
        // Playback takes only the recorded players' words; the rest is drained.
        for (size_t n = matches[i].inputs.size(); n > 0; --n) recorder.PlaybackFrameInputs();
        for (size_t n = matches[i].inputs.size(); n > 0; --n) recorder.PopCurrentInput();
    }
    if (!recorder.IsPlaybackDone()) __builtin_trap();
    return 0;
}
