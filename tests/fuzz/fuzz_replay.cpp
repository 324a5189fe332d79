// Replay files: parse arbitrary bytes under the later game's two version rules
// and under the earlier game's rules, check that a file that loads is rebuilt
// byte for byte from what was read, and play every loaded match to its end
// through that game's recorder.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "battle/CharacterManager.h"
#include "earlier/battle/CharacterManager.h"
#include "earlier/shell/ReplayRecorder.h"
#include "engine/ShellServices.h"
#include "shell/ReplayFile.h"
#include "shell/ReplayRecorder.h"
#include "tests/fuzz/MemoryFile.h"

namespace {

// Every fighter id counts as buildable (the fuzz build has no fighters), so a
// file the parser takes also loads.
template <class Seam>
void EveryFighterBuilds(Seam& seam) {
    for (auto& construct : seam.construct)
        construct = [](const auto&) -> decltype(construct({})) { return nullptr; };
}

template <class Recorder, class Setup>
void CheckGame(const uint8_t* data, size_t size, const ReplayRules& rules, Recorder& recorder) {
    ReplayHeader header{};
    std::vector<ReplayMatch> matches;
    std::string error;
    const bool ok = ParseReplayFile(data, size, rules, &header, &matches, &error);
    if (ok != error.empty()) __builtin_trap();  // a refusal always says why
    if (!ok) return;
    if (matches.empty() || matches.size() != header[kReplayHeaderMatchCount]) __builtin_trap();
    uint32_t version = 0;
    std::memcpy(&version, data, 4);
    const std::vector<uint8_t> again = BuildReplayFile(version, header, matches);
    if (again.size() > size || std::memcmp(again.data(), data, again.size()) != 0) __builtin_trap();

    static fuzz::MemoryFile file("fuzz_replay");
    file.Set(data, size);
    if (!recorder.LoadReplayFile(file.Path())) __builtin_trap();
    for (size_t i = 0; i < matches.size(); ++i) {
        Setup setup;
        recorder.LoadMatchSetup(static_cast<int32_t>(i), &setup);
        if (setup.seed != matches[i].seed ||
            !std::equal(setup.players[0].deck.begin(), setup.players[0].deck.end(),
                        matches[i].decks[0].begin(), matches[i].decks[0].end(), [](auto a, auto b) {
                            return static_cast<uint16_t>(a) == static_cast<uint16_t>(b);
                        }))
            __builtin_trap();
        // Playback takes only the recorded players' words; the rest is drained.
        for (size_t n = matches[i].inputs.size(); n > 0; --n) recorder.PlaybackFrameInputs();
        for (size_t n = matches[i].inputs.size(); n > 0; --n) recorder.PopCurrentInput();
    }
    if (!recorder.IsPlaybackDone()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool everyFighter = [] {
        EveryFighterBuilds(g_characterFactorySeam);
        EveryFighterBuilds(dorna::g_characterFactorySeam);
        return true;
    }();
    (void)everyFighter;
    // The low bit of the first byte picks the later game's full or reduced form.
    SetEarlierGameDataMissing(size > 0 && (data[0] & 1));
    static ReplayRecorder recorder;
    CheckGame<ReplayRecorder, BattleSetup>(data, size, kReplayRules, recorder);
    CheckGame<dorna::ReplayRecorder, dorna::BattleSetup>(data, size, dorna::kReplayRules,
                                                         *dorna::GetReplayRecorder());
    return 0;
}
