// The score file after unscrambling and inflating: decode any words, merge
// them into each game's record as loading (and the later game's importing)
// does, and check that the words encode back unchanged. The unpacking itself
// gets the same bytes as a file.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "earlier/shell/ScoreData.h"
#include "shell/ScoreData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<std::vector<uint8_t>> plain = UnpackScoreFile(data, size);
    if (plain && plain->size() > kScorePlainLimit) __builtin_trap();

    std::optional<ScoreContents> c = DecodeScorePlain(data, size);
    if (!c) return 0;
    const std::vector<uint8_t> back = EncodeScorePlain(*c);
    if (back.size() != size || !std::equal(back.begin(), back.end(), data)) __builtin_trap();
    ScoreData score;
    score.Apply(*c);
    score.Import(*c);
    score.RebuildUnlocks();
    const ScoreContents kept = score.Contents();
    if (kept.fighters.size() != ScoreData::kFighters) __builtin_trap();

    // The earlier game refuses more fighter blocks than its tables have.
    dorna::ScoreData earlier;
    const bool fits = c->fighters.size() <= static_cast<size_t>(dorna::ScoreData::kSlots);
    if (earlier.Apply(*c) != fits) __builtin_trap();
    if (!fits) return 0;
    earlier.RebuildUnlocks();
    if (earlier.unlockedFighters.empty() || earlier.awardFighters.empty()) __builtin_trap();
    const std::vector<uint8_t> saved = EncodeScorePlain(earlier.Contents());
    std::optional<ScoreContents> reread = DecodeScorePlain(saved.data(), saved.size());
    if (!reread || !dorna::ScoreData().Apply(*reread)) __builtin_trap();
    return 0;
}
