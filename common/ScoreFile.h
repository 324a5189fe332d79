// The score file both games keep their progress in ("scorevlk.dat",
// "score.dat"): the same packing, with the game's own version word, fighter
// count and meaning of the 64 progress bytes and the second word set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

struct SpellCardRecord {
    uint32_t opponent = 0;
    uint32_t column = 0;  // difficulty column 0..3
    uint32_t cardId = 0;
    uint32_t attempts = 0;
    uint32_t successes = 0;
    int32_t best = 0;
};

// What a score file holds, in file order, as read (nothing merged yet).
struct ScoreContents {
    using Pairs = std::vector<std::pair<uint32_t, uint32_t>>;
    struct Fighter {
        Pairs owned;
        std::vector<SpellCardRecord> records;
    };
    uint32_t version = 0;
    // The later game: story mask, fighter progress, unlocked, played; the
    // earlier game: story mask, story progress, unlock flags.
    uint8_t progress[64] = {};
    std::vector<uint32_t> heardMusic;
    // The later game's seen stages; the earlier game's reserved set.
    std::vector<uint32_t> seenStages;
    Pairs commonOwned;
    std::vector<Fighter> fighters;
};

// The plain words of a score file; DecodeScorePlain gives nothing when a
// count runs past the words left or words follow the last fighter.
std::vector<uint8_t> EncodeScorePlain(const ScoreContents& contents);
std::optional<ScoreContents> DecodeScorePlain(const uint8_t* data, size_t size);

// The scramble of the deflated bytes: reversed, each XORed with the low
// byte of its position in the deflated stream times this multiplier.
constexpr uint32_t kScoreScrambleMultiplier = 0x6D;
// The limit of the plain content, which both games' readers inflate into.
constexpr size_t kScorePlainLimit = 0x80000;
// Plain words to file bytes; empty when deflating failed or the content is
// over the limit.
std::vector<uint8_t> PackScoreFile(const std::vector<uint8_t>& plain);
// File bytes to plain words; nothing unless they unscramble to one whole
// zlib stream of at most the limit, with nothing after it.
std::optional<std::vector<uint8_t>> UnpackScoreFile(const uint8_t* data, size_t size);
