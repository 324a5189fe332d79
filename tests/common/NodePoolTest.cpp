#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <set>
#include <vector>

#include "common/battle/NodePool.h"

namespace {

// Blocks are distinct while held (across several chunks), come back
// last-freed-first, and a size past the block goes to the heap.
TEST(NodePool, HandsOutDistinctBlocksAndReusesTheLastFreed) {
    NodePool pool;
    std::vector<void*> held;
    std::set<void*> distinct;
    for (int i = 0; i < 300; ++i) {
        held.push_back(pool.Allocate(NodePool::kBlockSize));
        distinct.insert(held.back());
        *static_cast<uint64_t*>(held.back()) = static_cast<uint64_t>(i);
    }
    EXPECT_EQ(300u, distinct.size());
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(static_cast<uint64_t>(i), *static_cast<uint64_t*>(held[i]));
    pool.Free(held[7], NodePool::kBlockSize);
    pool.Free(held[200], NodePool::kBlockSize);
    EXPECT_EQ(held[200], pool.Allocate(8));
    EXPECT_EQ(held[7], pool.Allocate(8));
    void* big = pool.Allocate(NodePool::kBlockSize + 1);
    EXPECT_EQ(0u, distinct.count(big));
    pool.Free(big, NodePool::kBlockSize + 1);
}

// A list on a pool and one on the heap behave alike; their allocators are
// unequal, so neither hands its nodes to the other.
TEST(NodePool, ListsOnAPoolKeepTheirOrder) {
    NodePool pool;
    int values[600];
    PooledList<int> pooled{NodePoolAllocator<int*>(&pool)};
    PooledList<int> plain;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 600; ++i) {
            pooled.push_back(&values[i]);
            plain.push_back(&values[i]);
        }
        // Erase every third, as a sweep does.
        int k = 0;
        for (auto it = pooled.begin(); it != pooled.end();)
            it = k++ % 3 == 0 ? pooled.erase(it) : std::next(it);
        k = 0;
        for (auto it = plain.begin(); it != plain.end();)
            it = k++ % 3 == 0 ? plain.erase(it) : std::next(it);
        EXPECT_TRUE(std::equal(pooled.begin(), pooled.end(), plain.begin(), plain.end()));
    }
    EXPECT_FALSE(pooled.get_allocator() == plain.get_allocator());
    EXPECT_TRUE(pooled.get_allocator() == NodePoolAllocator<int*>(&pool));
}

}  // namespace
