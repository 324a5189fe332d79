#include <gtest/gtest.h>

#include "common/battle/EffectStarts.h"

namespace {

// The fade's colour drop: only the masked colour bytes fall, each stopping
// at 0 on its own, and the alpha byte is never touched.
TEST(DropColourBytes, LowersOnlyTheMaskedBytesAndStopsEachAtZero) {
    struct Case {
        uint32_t color, mask;
        int32_t n;
        uint32_t expected;
    } cases[] = {
        {0x80402010u, 0u, 15, 0x80402010u},
        {0x80402010u, kColourBlue, 15, 0x80402001u},
        {0x80402010u, kColourGreen, 15, 0x80401110u},
        {0x80402010u, kColourRed, 15, 0x80312010u},
        {0x80402010u, kColourRed | kColourGreen, 0x20, 0x80200010u},
        {0x80402010u, kColourRed | kColourGreen | kColourBlue, 0x30, 0x80100000u},
        {0xFF0510FFu, kColourRed | kColourGreen | kColourBlue, 0x10, 0xFF0000EFu},
        {0x00FFFFFFu, 0xFF000000u, 50, 0x00FFFFFFu},  // alpha is not a colour byte
        {0x80402010u, 0x00010000u, 1, 0x803F2010u},   // any bit of a byte selects it
        {0x12345678u, kColourRed | kColourBlue, 255, 0x12005600u},
        {0x12345678u, kColourGreen, 0, 0x12345678u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DropColourBytes(c.color, c.mask, c.n), c.expected)
            << std::hex << c.color << " mask " << c.mask << " n " << std::dec << c.n;
}

}  // namespace
