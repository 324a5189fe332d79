// Motion-command matching over a fighter's input history, the same in both
// games: a command text is first translated into codes (each game has its
// own translation, since one keeps absolute and the other facing-relative
// directions in its history), then matched against the newest words.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

// Codes a translated command holds besides the direction codes 0..10 and
// the single-button codes 0x10, 0x20, 0x40, 0x80.
constexpr uint8_t kCommandCodeAnyDown = 0xB;
constexpr uint8_t kCommandCodeAnyButton = 0xF0;
// Longest command text a matcher translates.
constexpr size_t kMaxCommandLength = 128;

// The result of an any-button step: 1 for button 1, else the lowest of 2..4.
inline int32_t AnyButtonResult(uint16_t word) {
    if (word & 0x10) return 1;
    if (word & 0x20) return 2;
    if (word & 0x40) return 3;
    return 4;
}

// Scans the last `window` words of the history, oldest first, for the codes
// in order. 0 when not found; else 1, or for a final any-button step the
// button (1..4) that completed it. A wrong direction restarts the match only
// when a button was pressed with it; a final button may share the word of
// the last direction.
template <class History>
int32_t MatchCommandCodes(std::span<const uint8_t> codes, const History& history, size_t window) {
    const size_t n = codes.size();
    if (n == 0 || window == 0) return 0;
    const size_t span = std::min(window, static_cast<size_t>(history.size()));
    size_t p = 0;
    for (size_t k = history.size() - span; k < history.size(); ++k) {
        const uint16_t w = static_cast<uint16_t>(history[k] & 0xFF);
        const uint8_t code = codes[p];
        if (code == kCommandCodeAnyDown) {
            if (w & 0x8) ++p;
        } else if (code < 0x10) {
            if ((w & 0xF) == code) {
                ++p;
                if (p + 1 == n && codes[p] >= 0x10) {
                    if (codes[p] == kCommandCodeAnyButton) {
                        if (w & 0xF0) return AnyButtonResult(w);
                    } else if ((w & 0xF0) == codes[p]) {
                        return 1;
                    }
                }
            } else if (w & 0xF0) {
                p = 0;
            }
        } else if (code == kCommandCodeAnyButton) {
            if (w & 0xF0) {
                ++p;
                if (p == n) return AnyButtonResult(w);
            }
        } else if ((w & 0xF0) == code) {
            ++p;
        }
        if (p >= n) return 1;
    }
    return 0;
}

// Translates up to `length` characters of the text (stopping at its end)
// with the game's translation and matches them; 0 for an empty or overlong
// text or a window of 0 or less.
template <class History, class Translate>
int32_t MatchCommandText(const char* text, int32_t length, int32_t window, const History& history,
                         Translate&& translate) {
    if (!text || length <= 0 || window <= 0) return 0;
    uint8_t codes[kMaxCommandLength];
    size_t n = 0;
    while (n < static_cast<size_t>(length) && text[n] != '\0') {
        if (n == kMaxCommandLength) return 0;
        codes[n] = translate(text[n]);
        ++n;
    }
    return MatchCommandCodes(std::span<const uint8_t>(codes, n), history,
                             static_cast<size_t>(window));
}

// One row of a command table: a motion, its window in updates, and either
// the command bit it sets or (for motions ending in any button) the bit of
// button 1, shifted left by the button that completed it minus one.
struct MotionCommand {
    const char* text;
    int8_t length;
    int8_t window;
    uint32_t bits;
    bool perButton;
};

// Clears both words, then matches every row on its own.
template <class Match>
void RecognizeMotionCommands(std::span<const MotionCommand> table, Match&& match,
                             uint32_t& commandBits, uint32_t& buttonCommandBits) {
    commandBits = 0;
    buttonCommandBits = 0;
    for (const MotionCommand& c : table) {
        const int32_t button = match(c.text, c.length, c.window);
        if (button == 0) continue;
        if (!c.perButton)
            commandBits |= c.bits;
        else if (button >= 1 && button <= 4)
            buttonCommandBits |= c.bits << (button - 1);
    }
}
