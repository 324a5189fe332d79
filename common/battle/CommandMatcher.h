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

// One word (its low byte) of a match in progress at code p, oldest word
// first: advances p, and once the codes are complete gives 1, or for a
// final any-button step the button (1..4) that completed it; else 0. A wrong
// direction restarts the match only when a button was pressed with it; a
// final button may share the word of the last direction.
inline int32_t MatchCommandStep(std::span<const uint8_t> codes, size_t& p, uint16_t w) {
    const size_t n = codes.size();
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
    return p >= n ? 1 : 0;
}

// Scans the words from first to last for the codes in order: 0 when not
// found, else the completing step's result.
template <class It>
int32_t MatchCommandRange(std::span<const uint8_t> codes, It first, It last) {
    if (codes.empty()) return 0;
    size_t p = 0;
    for (; first != last; ++first)
        if (const int32_t r = MatchCommandStep(codes, p, static_cast<uint16_t>(*first & 0xFF)))
            return r;
    return 0;
}

// The same over words[first, last) already cut to their low byte, where
// runEnd[k] is one past the run of words equal to words[k]: a word that
// leaves the match where it was leaves it there for the rest of its run,
// so the scan jumps to the run's end. Held directions and long neutral
// stretches make most of a history such runs.
template <class Word>
int32_t MatchCommandRuns(std::span<const uint8_t> codes, const Word* words, const uint8_t* runEnd,
                         size_t first, size_t last) {
    if (codes.empty()) return 0;
    size_t p = 0;
    for (size_t k = first; k < last;) {
        const size_t before = p;
        if (const int32_t r = MatchCommandStep(codes, p, static_cast<uint16_t>(words[k]))) return r;
        k = p == before ? std::min<size_t>(runEnd[k], last) : k + 1;
    }
    return 0;
}

// The same over the last `window` words of the history.
template <class History>
int32_t MatchCommandCodes(std::span<const uint8_t> codes, const History& history, size_t window) {
    const size_t span = std::min(window, static_cast<size_t>(history.size()));
    return MatchCommandRange(codes, history.end() - static_cast<std::ptrdiff_t>(span),
                             history.end());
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

// Longest motion and widest window a compiled table row holds.
constexpr size_t kMaxMotionLength = 8;
constexpr size_t kMaxMotionWindow = 127;

// A row translated for both facings ahead of time, so that recognising the
// table every update neither parses text nor translates characters.
struct CompiledMotionCommand {
    uint8_t codes[2][kMaxMotionLength] = {};  // [facing right]
    uint8_t length = 0;                       // 0: never matches
    uint8_t window = 0;
    uint32_t bits = 0;
    bool perButton = false;
};

template <size_t N>
struct CompiledMotionTable {
    CompiledMotionCommand rows[N];
    size_t widest = 0;  // the widest window of a row that can match
};

// Translates every row with translate(char, facingRight) as MatchCommandText
// would: up to `length` characters, stopping at the text's end. A longer
// row or a wider window than the compiled form holds does not compile.
template <size_t N, class Translate>
constexpr CompiledMotionTable<N> CompileMotionCommands(const MotionCommand (&table)[N],
                                                       Translate translate) {
    CompiledMotionTable<N> out{};
    for (size_t i = 0; i < N; ++i) {
        const MotionCommand& c = table[i];
        CompiledMotionCommand& row = out.rows[i];
        row.bits = c.bits;
        row.perButton = c.perButton;
        if (!c.text || c.length <= 0 || c.window <= 0) continue;
        // The recogniser copies at most this many newest words.
        if (static_cast<size_t>(c.window) > kMaxMotionWindow) throw "window too wide";
        size_t n = 0;
        while (n < static_cast<size_t>(c.length) && c.text[n] != '\0') {
            if (n == kMaxMotionLength) throw "motion too long";
            row.codes[0][n] = translate(c.text[n], false);
            row.codes[1][n] = translate(c.text[n], true);
            ++n;
        }
        if (n == 0) continue;
        row.length = static_cast<uint8_t>(n);
        row.window = static_cast<uint8_t>(c.window);
        out.widest = std::max(out.widest, static_cast<size_t>(row.window));
    }
    return out;
}

// Clears both words, then matches every row on its own over the history,
// as MatchCommandText would row by row: a row that matches sets its bit, or
// for a per-button row the bit of button 1 shifted left by the button that
// completed it minus one.
template <size_t N, class History>
void RecognizeMotionCommands(const CompiledMotionTable<N>& table, bool facingRight,
                             const History& history, uint32_t& commandBits,
                             uint32_t& buttonCommandBits) {
    commandBits = 0;
    buttonCommandBits = 0;
    // The newest words copied out once, as every row scans a tail of them.
    typename History::value_type words[kMaxMotionWindow];
    uint8_t runEnd[kMaxMotionWindow];
    const size_t count = std::min(table.widest, static_cast<size_t>(history.size()));
    std::copy(history.end() - static_cast<std::ptrdiff_t>(count), history.end(), words);
    size_t buttonEnd = 0;  // one past the newest word with a button pressed
    for (size_t k = count; k-- > 0;) {
        words[k] &= 0xFF;
        const bool sameAsNext = k + 1 < count && words[k + 1] == words[k];
        runEnd[k] = sameAsNext ? runEnd[k + 1] : static_cast<uint8_t>(k + 1);
        if (buttonEnd == 0 && (words[k] & 0xF0)) buttonEnd = k + 1;
    }
    for (const CompiledMotionCommand& c : table.rows) {
        if (c.length == 0) continue;
        const std::span<const uint8_t> codes(c.codes[facingRight ? 1 : 0], c.length);
        const size_t first = count - std::min(static_cast<size_t>(c.window), count);
        // A row ending in a button step completes only on a word with a
        // button pressed, so the words after the newest such word cannot
        // change its result.
        const size_t last = codes.back() >= 0x10 ? std::max(first, buttonEnd) : count;
        const int32_t button = MatchCommandRuns(codes, words, runEnd, first, last);
        if (button == 0) continue;
        if (!c.perButton)
            commandBits |= c.bits;
        else if (button >= 1 && button <= 4)
            buttonCommandBits |= c.bits << (button - 1);
    }
}
