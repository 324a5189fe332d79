// The score file after unscrambling and inflating: decode any words, merge
// them into a record as loading and importing do, and check that the words
// encode back unchanged. The unpacking itself gets the same bytes as a file.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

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
    return 0;
}
