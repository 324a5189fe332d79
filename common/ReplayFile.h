// Replay records and the ".rep" file layout both games write: a version
// word, a 10-byte header, then per match the set-up of both players,
// difficulty, stage, music, the match seed and the 16-bit input words. What
// a record may hold differs by game (ReplayRules). Every length and id in a
// file is checked before use; a damaged file is refused with a message.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/File.h"

// Bytes of the 10-byte header.
using ReplayHeader = std::array<uint8_t, 10>;
constexpr size_t kReplayHeaderMonth = 2;
constexpr size_t kReplayHeaderDay = 3;
constexpr size_t kReplayHeaderMode = 4;
constexpr size_t kReplayHeaderMatchCount = 7;
constexpr size_t kReplayHeaderPlayers = 8;  // bit 0 first player recorded, bit 1 second

// The input words a replay holds in all its matches together: 2^23 words,
// 16 MiB, about 18 hours of two recorded players (docs/architecture.md). A
// count past it is refused before anything is made of it, so no file costs
// more to load than that; a save keeps the words up to it.
constexpr uint32_t kReplayMaxWords = 1u << 23;
// Words carry the stick and six buttons in bits 0..9; the first player's
// word carries the function keys above them.
constexpr uint16_t kReplayInputMask = 0x3FF;

using ReplayDeck = std::deque<int16_t>;

// Set-up values a game's match record may hold; anything else is refused on
// load, because the battle indexes tables and creates fighters with them.
struct ReplayRules {
    bool (*isFighterId)(uint32_t id);
    uint8_t palettes;
    uint8_t maxDifficulty;
    uint8_t maxControlKind;
    uint8_t maxStage;
    uint32_t maxDeckCards;  // a longer deck is refused
    // Whether a file of this version word plays.
    bool (*isVersionPlayable)(uint32_t version);
};

// Bounded little-endian cursor over bytes held elsewhere, or over an open
// file, read in pieces as the fields ask for them.
class ReplayByteReader {
public:
    ReplayByteReader(const uint8_t* data, size_t size) : data_(data), buffered_(size) {}
    // `size` bytes of the file from its current position.
    ReplayByteReader(platform::File& file, uint64_t size) : file_(&file), unread_(size) {}
    ReplayByteReader(const ReplayByteReader&) = delete;
    ReplayByteReader& operator=(const ReplayByteReader&) = delete;

    bool U8(uint8_t* v);
    bool U16(uint16_t* v);
    bool U32(uint32_t* v);
    // n little-endian 16-bit words appended to out, taken a piece at a time.
    bool U16s(uint32_t n, std::deque<uint16_t>& out);
    // Bytes not yet taken.
    uint64_t Left() const { return buffered_ + unread_; }
    // Whether the file could not give the bytes it was said to hold.
    bool ReadFailed() const { return readFailed_; }

private:
    // At least n bytes at data_; false when fewer are left.
    bool Have(size_t n);
    const uint8_t* Take(size_t n);

    const uint8_t* data_ = nullptr;
    size_t buffered_ = 0;
    platform::File* file_ = nullptr;
    uint64_t unread_ = 0;  // in the file, after the buffered bytes
    std::vector<uint8_t> buffer_;
    bool readFailed_ = false;
};

class ReplayMatch {
public:
    uint8_t character[2] = {};
    uint8_t palette[2] = {};
    uint8_t controlKind[2] = {};
    uint8_t side[2] = {};
    ReplayDeck decks[2];
    uint8_t option[2] = {};
    uint8_t difficulty = 0;
    uint8_t stage = 0;
    uint8_t music = 0;
    uint32_t seed = 0;
    std::deque<uint16_t> inputs;

    // Removes and returns the front word; 0 when none is left.
    uint16_t PopInput();
    bool IsInputEmpty() const { return inputs.empty(); }

    // Appends the record in file order, with at most maxWords of its input
    // words. The whole file is built in memory and written at once, not one
    // system call per field.
    void Write(std::vector<uint8_t>& out, size_t maxWords = SIZE_MAX) const;
    // Reads one record in file order; false with a message on a short record,
    // a length beyond the bytes left, more input words than the
    // kReplayMaxWords left after the earlier matches' wordsBefore, or a value
    // the rules refuse.
    bool Read(ReplayByteReader& in, const ReplayRules& rules, uint32_t wordsBefore,
              std::string* error);

    bool operator==(const ReplayMatch&) const = default;
};

// A whole file: version word, header and matches. Refuses a version that does
// not play, a header without matches, matches without a single input word,
// and any damaged record; on failure the
// outputs are left as they were. Only the bytes the header and records count
// are read: what follows them is not looked at.
bool ParseReplayFile(const uint8_t* data, size_t size, const ReplayRules& rules,
                     ReplayHeader* header, std::vector<ReplayMatch>* matches, std::string* error);
// The same from an open file of `size` bytes, read from its start.
bool ReadReplayFile(platform::File& file, uint64_t size, const ReplayRules& rules,
                    ReplayHeader* header, std::vector<ReplayMatch>* matches, std::string* error);
// The file's bytes for the given version word, header and matches. Words past
// kReplayMaxWords in all are not kept, so every file built loads: the match
// that reaches the bound ends there (on a whole update when both players are
// recorded), the header counts no match after it, and *cut is set.
std::vector<uint8_t> BuildReplayFile(uint32_t version, const ReplayHeader& header,
                                     const std::vector<ReplayMatch>& matches, bool* cut = nullptr);
