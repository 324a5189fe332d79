// Recognising a compiled command table in one pass over the history must
// give, for every history and facing, the bits that matching each row's
// text on its own gives.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <deque>
#include <iterator>
#include <random>
#include <string>

#include "common/battle/CommandMatcher.h"

namespace {

// Digits turn with the facing here, so a wrong facing shows; any other
// character is neutral.
constexpr uint8_t MatcherTestTranslate(char c, bool facingRight) {
    constexpr char kChars[] = "0123456789ABCDLRX";
    constexpr uint8_t kRight[] = {0xB, 9,    8,    10,   1,    0, 2, 5,   4,
                                  6,   0x10, 0x20, 0x40, 0x80, 1, 2, 0xF0};
    constexpr uint8_t kLeft[] = {0xB, 10,   8,    9,    2,    0, 1, 6,   4,
                                 5,   0x10, 0x20, 0x40, 0x80, 1, 2, 0xF0};
    for (size_t i = 0; i + 1 < sizeof kChars; ++i)
        if (kChars[i] == c) return facingRight ? kRight[i] : kLeft[i];
    return 0;
}

// Both games' rows and windows, and rows that end otherwise: a text cut
// short by its length, a length past the text's end, no length, no window,
// a single button, a direction then a given button.
// clang-format off
constexpr MotionCommand kMatcherTestRows[] = {
    {"NRNR", 4, 15, 0x1, false},
    {"NLNL", 4, 15, 0x2, false},
    {"N09", 3, 20, 0x10, false},
    {"N07", 3, 20, 0x8, false},
    {"N08", 3, 20, 0x4, false},
    {"DD", 2, 15, 0x20, false},
    {"421X", 4, 20, 0x1000, true},
    {"214X", 4, 15, 0x10, true},
    {"623X", 4, 20, 0x100, true},
    {"236X", 4, 20, 0x1, true},
    {"4136X", 5, 25, 0x100000, true},
    {"6314X", 5, 20, 0x1000000, true},
    {"2N2X", 4, 15, 0x10000000, true},
    {"236X", 3, 12, 0x40, false},
    {"2N2X", 7, 9, 0x80, true},
    {"236X", 0, 20, 0x200, false},
    {"236X", 4, 0, 0x400, true},
    {"X", 1, 3, 0x800, true},
    {"26C", 3, 10, 0x2000, false},
};
// clang-format on
constexpr auto kMatcherTestTable = CompileMotionCommands(kMatcherTestRows, MatcherTestTranslate);

// What matching the rows one by one sets.
void RecognizeRowByRow(const std::deque<uint16_t>& history, bool facingRight, uint32_t& bits,
                       uint32_t& buttonBits, uint32_t (&hits)[std::size(kMatcherTestRows)]) {
    bits = buttonBits = 0;
    for (size_t i = 0; i < std::size(kMatcherTestRows); ++i) {
        const MotionCommand& c = kMatcherTestRows[i];
        const int32_t b = MatchCommandText(c.text, c.length, c.window, history, [&](char ch) {
            return MatcherTestTranslate(ch, facingRight);
        });
        if (b == 0) continue;
        ++hits[i];
        if (!c.perButton)
            bits |= c.bits;
        else
            buttonBits |= c.bits << (b - 1);
    }
}

// Random words, at times held, with the rows' motions played into them:
// held, interrupted by stray directions and presses, a final button on or
// after the last direction, the bits above the low byte set at random.
std::deque<uint16_t> MatcherTestHistory(std::mt19937& rng, bool facingRight) {
    auto pick = [&](uint32_t n) { return static_cast<uint32_t>(rng() % n); };
    const uint32_t buttonChance = std::array{2u, 10u, 40u}[pick(3)];
    auto word = [&](uint16_t low) {
        return static_cast<uint16_t>(low | (pick(4) == 0 ? pick(16) << 8 : 0));
    };
    std::deque<uint16_t> h;
    const size_t length = std::array{0u, 2u, 14u, 90u, 90u, 90u}[pick(6)];
    while (h.size() < length) {
        if (pick(3) == 0) {
            uint16_t w = static_cast<uint16_t>(pick(11));
            if (pick(100) < buttonChance) w |= static_cast<uint16_t>(0x10u << pick(4));
            for (uint32_t times = pick(3) == 0 ? 1 + pick(8) : 1; times > 0; --times)
                h.push_back(word(w));
            continue;
        }
        const MotionCommand& row = kMatcherTestRows[pick(std::size(kMatcherTestRows))];
        for (const char* t = row.text; *t; ++t) {
            const uint8_t code = MatcherTestTranslate(*t, facingRight);
            uint16_t w = code;
            if (code == kCommandCodeAnyDown) w = static_cast<uint16_t>(0x8 | pick(3));
            if (code == kCommandCodeAnyButton) w = static_cast<uint16_t>(0x10u << pick(4));
            if (code >= 0x10 && pick(2) == 0 && !h.empty() && (h.back() & 0xF0) == 0) {
                h.back() = static_cast<uint16_t>(h.back() | w);  // with the last direction
                continue;
            }
            for (uint32_t hold = pick(3); hold > 0; --hold) h.push_back(word(w & 0xF));
            h.push_back(word(w));
            if (pick(6) == 0) h.push_back(word(static_cast<uint16_t>(pick(11) | pick(2) << 4)));
        }
    }
    while (h.size() > length) h.pop_front();
    return h;
}

TEST(CommandMatcher, CompiledTableMatchesEveryRowOnItsOwn) {
    std::mt19937 rng(23);
    uint32_t hits[std::size(kMatcherTestRows)] = {};
    for (int i = 0; i < 20000; ++i) {
        const bool facingRight = (i & 1) != 0;
        const std::deque<uint16_t> history = MatcherTestHistory(rng, facingRight);
        uint32_t expectBits = 0, expectButtons = 0, bits = ~0u, buttons = ~0u;
        RecognizeRowByRow(history, facingRight, expectBits, expectButtons, hits);
        RecognizeMotionCommands(kMatcherTestTable, facingRight, history, bits, buttons);
        ASSERT_EQ(bits, expectBits) << "history " << i;
        ASSERT_EQ(buttons, expectButtons) << "history " << i;
    }
    // Not a vacuous comparison: every row that can match did, some often.
    for (size_t r = 0; r < std::size(kMatcherTestRows); ++r) {
        const MotionCommand& c = kMatcherTestRows[r];
        if (c.length == 0 || c.window == 0)
            EXPECT_EQ(hits[r], 0u) << c.text;
        else
            EXPECT_GT(hits[r], 20u) << c.text << " window " << int{c.window};
    }
}

}  // namespace
