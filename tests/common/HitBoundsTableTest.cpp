#include <gtest/gtest.h>

#include <vector>

#include "common/battle/HitBounds.h"

namespace {

std::vector<size_t> Visits(const HitBoundsTable& t, const HitBoundsTable::Narrow& q) {
    std::vector<size_t> v;
    t.ForEachMayTouch(q, [&](size_t i) { v.push_back(i); });
    return v;
}

// A table keeps its columns between checks: after a clear, what an earlier
// check left in the unused slots must never be visited.
TEST(HitBoundsTable, AClearedTableShowsOnlyWhatWasAddedSince) {
    const HitBoundsTable::Narrow here{0, 0, 10, 10}, far{100, 100, 110, 110};
    const HitBoundsTable::Narrow query{5, 5, 6, 6};
    HitBoundsTable t;
    for (int i = 0; i < 23; ++i) t.Add(here);
    EXPECT_EQ(23u, Visits(t, query).size());
    t.Clear();
    EXPECT_TRUE(Visits(t, query).empty());
    t.Add(far);
    t.Add(far);
    EXPECT_TRUE(Visits(t, query).empty());
    t.Add(here);
    EXPECT_EQ(std::vector<size_t>{2}, Visits(t, query));
    for (int i = 0; i < 30; ++i) t.Add(i % 3 ? far : here);
    std::vector<size_t> expected{2};
    for (size_t i = 0; i < 30; ++i)
        if (i % 3 == 0) expected.push_back(3 + i);
    EXPECT_EQ(expected, Visits(t, query));
    EXPECT_EQ(far.left, t.At(4).left);
}

}  // namespace
