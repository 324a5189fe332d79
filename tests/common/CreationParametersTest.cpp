#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/battle/CreationParameters.h"

namespace {

std::vector<int32_t> Values(const CreationParameters<int32_t>& p, size_t n) {
    return std::vector<int32_t>(p.get(), p.get() + n);
}

// One store assigned in turn short and long lists, with values and without:
// each assignment shows exactly its own values (or zeros), whether they sit
// inside the store or on the heap, and none of the previous list's.
TEST(CreationParameters, EachAssignmentHoldsItsOwnValues) {
    CreationParameters<int32_t> p;
    EXPECT_FALSE(p);
    EXPECT_TRUE(p == nullptr);
    const int32_t many[] = {9, 8, 7, 6, 5, 4, 3, 2, 1};
    struct Step {
        const int32_t* values;
        size_t n;
    };
    const Step steps[] = {{many, 3}, {nullptr, 3}, {many, 9}, {nullptr, 9}, {many, 4},
                          {many, 5}, {nullptr, 2}, {many, 1}, {nullptr, 5}};
    for (const Step& s : steps) {
        p.Assign(s.values, s.n);
        ASSERT_TRUE(p);
        const std::vector<int32_t> expected = s.values
                                                  ? std::vector<int32_t>(s.values, s.values + s.n)
                                                  : std::vector<int32_t>(s.n, 0);
        EXPECT_EQ(expected, Values(p, s.n)) << s.n << (s.values ? " values" : " zeros");
    }
    // Writes through the store land where reads find them.
    p[4] = 42;
    EXPECT_EQ(42, p.get()[4]);
}

}  // namespace
