// The profile file both games keep a player's keys and decks in: both key
// configurations (52 bytes each), the option byte, the device byte, then each
// deck as a one-byte count and its 16-bit card ids. The games differ only in
// how many decks follow (the earlier game's decks start at byte 106 too).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/CsvReader.h"
#include "engine/InputManager.h"

using ProfileDeck = std::deque<int16_t>;

struct ProfileHead {
    KeyConfig keyboard{};
    KeyConfig controller{};
    uint8_t comboOption = 0;
    uint8_t device = 0xFF;
};

// The earlier game keeps one deck per fighter id 0 to 19 (the AI tool reads
// its profiles too).
constexpr size_t kEarlierProfileDecks = 20;

// At most 255 ids of a deck are stored.
std::vector<uint8_t> EncodeProfileFile(const ProfileHead& head, const ProfileDeck* decks,
                                       size_t deckCount);
// False when the bytes are shorter than their decks say, or bytes follow the
// last of the deckCount decks (cause, when given, says which); the decks are
// filled (emptied first) as read.
bool DecodeProfileFile(const uint8_t* data, size_t size, ProfileHead& head, ProfileDeck* decks,
                       size_t deckCount, std::string* cause = nullptr);

enum class ProfileFileRead {
    kOk,
    kMissing,     // no such file
    kUnreadable,  // a file the games set aside: cause says why
};
// The profile at path as the games take one: a regular file (never waited
// on) of at most ProfileFileLimit(deckCount) bytes that decodes whole.
ProfileFileRead ReadProfileFile(const std::string& path, ProfileHead& head, ProfileDeck* decks,
                                size_t deckCount, std::string* cause = nullptr);

// The name a profile shows: its file name without the extension's last
// extensionLength characters, cut after the first character that ends at or
// beyond byte limit (a two-byte character is never split, so it may keep
// limit + 1 bytes).
std::string ProfileDisplayName(const std::string& fileName, size_t extensionLength, size_t limit);

// A fighter's default deck: the 20 ids of "data/csv/<folder>/deck.csv"; a
// missing table (or an empty folder name) reads as 20 zeros.
void LoadDefaultDeckOf(const std::string& folder, ProfileDeck* deck, CsvRules rules);

// The longest file of deckCount decks: every deck holding 255 ids.
constexpr size_t ProfileFileLimit(size_t deckCount) { return 106 + deckCount * (1 + 255 * 2); }
