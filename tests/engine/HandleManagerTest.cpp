#include <gtest/gtest.h>

#include "engine/HandleManager.h"

namespace {

TEST(HandleManager, SerialsSlotsAndStaleHandles) {
    CHandleManager<int> table;
    ManagedHandle h1 = 0, h2 = 0, h3 = 0;
    int* a = table.Allocate(&h1);
    EXPECT_EQ(h1, (1u << 16) | 0u);
    EXPECT_EQ(*a, 0);  // a new slot starts zeroed
    *a = 11;
    table.Allocate(&h2);
    EXPECT_EQ(h2, (2u << 16) | 1u);

    table.Free(h1);
    EXPECT_EQ(table.Get(h1), nullptr);
    int* again = table.Allocate(&h3);
    EXPECT_EQ(h3, (3u << 16) | 0u);
    EXPECT_EQ(again, a);    // slot storage never moves
    EXPECT_EQ(*again, 11);  // a reused slot keeps its old value
    EXPECT_EQ(table.Get(h1), nullptr);
    EXPECT_EQ(table.Get(h3), a);

    EXPECT_EQ(table.Get(0), nullptr);
    EXPECT_EQ(table.Get((3u << 16) | 99u), nullptr);  // index beyond the table
    table.Free(0);
    table.Free((3u << 16) | 99u);
    EXPECT_EQ(table.SlotCount(), 2u);
}

TEST(HandleManager, LastFreedSlotFirstAndDoubleFree) {
    CHandleManager<int> table;
    ManagedHandle h[6];
    for (auto& x : h) table.Allocate(&x);
    table.Free(h[3]);
    table.Free(h[5]);
    table.Free(h[5]);  // second free does nothing: slot 5 is listed once
    ManagedHandle a = 0, b = 0, c = 0;
    table.Allocate(&a);
    table.Allocate(&b);
    table.Allocate(&c);
    EXPECT_EQ(a & 0xFFFF, 5u);
    EXPECT_EQ(b & 0xFFFF, 3u);
    EXPECT_EQ(c & 0xFFFF, 6u);  // free list empty: a new slot
}

TEST(HandleManager, SerialWrapsToOneNeverZero) {
    CHandleManager<int> table;
    ManagedHandle h = 0;
    for (int i = 0; i < 65535; ++i) {
        table.Allocate(&h);
        table.Free(h);
    }
    EXPECT_EQ(h >> 16, 65535u);
    table.Allocate(&h);
    EXPECT_EQ(h >> 16, 1u);
    EXPECT_NE(h, 0u);
}

TEST(HandleManager, FullTableIsAFatalErrorNotAnAliasedHandle) {
    CHandleManager<uint8_t> table;
    ManagedHandle h = 0;
    for (int i = 0; i < 65536; ++i) table.Allocate(&h);
    EXPECT_EQ(h & 0xFFFF, 0xFFFFu);
    EXPECT_THROW(table.Allocate(&h), int);
}

// A free slot's generation is 0; a forged handle with serial 0 must not reach
// it, or the slot would be listed twice and later handed to two owners.
TEST(HandleManager, SerialZeroNeverMatchesAFreeSlot) {
    CHandleManager<int> table;
    ManagedHandle h[3];
    for (auto& x : h) table.Allocate(&x);
    table.Free(h[1]);
    const ManagedHandle forged = 1;  // serial 0, slot 1
    EXPECT_EQ(table.Get(forged), nullptr);
    table.Free(forged);
    ManagedHandle a = 0, b = 0;
    int* pa = table.Allocate(&a);
    int* pb = table.Allocate(&b);
    EXPECT_EQ(a & 0xFFFF, 1u);
    EXPECT_EQ(b & 0xFFFF, 3u);  // slot 1 was on the free list once
    EXPECT_NE(pa, pb);
}

struct Counted {
    static inline int constructed = 0;
    static inline int destroyed = 0;
    int value = 5;
    Counted() { ++constructed; }
    ~Counted() { ++destroyed; }
};

TEST(HandleManagerEx, ConstructsAndDestroysInPlace) {
    Counted::constructed = Counted::destroyed = 0;
    {
        CHandleManagerEx<Counted> table;
        ManagedHandle h1 = 0, h2 = 0, h3 = 0;
        Counted* a = table.Allocate(&h1);
        a->value = 9;
        table.Allocate(&h2);
        EXPECT_EQ(Counted::constructed, 2);
        table.Release(h1);
        table.Release(h1);  // stale: nothing
        EXPECT_EQ(Counted::destroyed, 1);
        EXPECT_EQ(table.Get(h1), nullptr);
        Counted* b = table.Allocate(&h3);
        EXPECT_EQ(b, a);         // same memory
        EXPECT_EQ(b->value, 5);  // but constructed again
        EXPECT_EQ(Counted::constructed, 3);
        table.Release(h2);
        EXPECT_EQ(Counted::destroyed, 2);
        // Serial 0 on the released slot: no second destruction.
        table.Release(h2 & 0xFFFFu);
        EXPECT_EQ(table.Get(h2 & 0xFFFFu), nullptr);
        EXPECT_EQ(Counted::destroyed, 2);
    }
    // Only the one live object is destroyed with the table.
    EXPECT_EQ(Counted::destroyed, 3);
}

}  // namespace
