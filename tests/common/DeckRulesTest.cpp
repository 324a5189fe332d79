// The deck rules both deck editors keep: loading caps copies, storing lists
// ascending ids, a count never passes 4 or the owned number, and an empty
// deck skips the in-deck category in the direction of travel.
#include <gtest/gtest.h>

#include "common/DeckRules.h"

namespace {

TEST(DeckRules, LoadingCapsCopiesAndStoringListsAscendingIds) {
    const DeckMap map = DeckMapFromCards({300, 5, 5, 5, 5, 5, 5, 300, 7});
    EXPECT_EQ(map, (DeckMap{{5, 4}, {7, 1}, {300, 2}}));  // 6 copies load as 4
    EXPECT_EQ(DeckMapCount(map), 7);
    ProfileDeck stored = {9, 9, 9};
    StoreDeckMap(DeckMap{{300, 2}, {5, 4}, {7, 0}, {8, 6}}, &stored);
    EXPECT_EQ(stored, (ProfileDeck{5, 5, 5, 5, 8, 8, 8, 8, 300, 300}));
    // Ids above 0x7FFF survive the signed storage.
    StoreDeckMap(DeckMapFromCards({-2}), &stored);
    EXPECT_EQ(DeckMapFromCards(stored), (DeckMap{{0xFFFE, 1}}));
}

TEST(DeckRules, CopiesStopAtTheOwnedNumberAndAtFourAndNeverGoBelowZero) {
    struct Case {
        int32_t owned;
        int32_t most;
    };
    for (const Case& c : {Case{0, 0}, Case{2, 2}, Case{4, 4}, Case{999, 4}}) {
        DeckMap map;
        int32_t added = 0;
        for (int i = 0; i < 6; ++i) added += AddDeckCopy(map, 7, c.owned) ? 1 : 0;
        EXPECT_EQ(added, c.most) << c.owned;
        EXPECT_EQ(DeckMapCopies(map, 7), c.most) << c.owned;
    }
    // A card in the deck but not owned can be lowered, not raised.
    DeckMap map{{3, 2}};
    EXPECT_FALSE(AddDeckCopy(map, 3, 0));
    EXPECT_TRUE(CanAdjustCard(0, 2));
    EXPECT_FALSE(CanAdjustCard(0, 0));
    EXPECT_TRUE(RemoveDeckCopy(map, 3));
    EXPECT_TRUE(RemoveDeckCopy(map, 3));
    EXPECT_FALSE(RemoveDeckCopy(map, 3));
    EXPECT_FALSE(RemoveDeckCopy(map, 99));
    EXPECT_EQ(DeckMapCount(map), 0);
    DropEmptyDeckEntries(map);
    EXPECT_TRUE(map.empty());
}

TEST(DeckRules, OwnedCopiesPreferTheFightersListing) {
    const OwnedCardCounts common = {{1, 3}, {100, 7}};
    const OwnedCardCounts fighter = {{100, 0}, {101, 2}};
    EXPECT_EQ(OwnedCardCopies(&fighter, common, 100), 0u);  // listed: its count, even 0
    EXPECT_EQ(OwnedCardCopies(&fighter, common, 101), 2u);
    EXPECT_EQ(OwnedCardCopies(&fighter, common, 1), 3u);
    EXPECT_EQ(OwnedCardCopies(&fighter, common, 55), 0u);
    EXPECT_EQ(OwnedCardCopies(nullptr, common, 100), 7u);
}

TEST(DeckRules, AnEmptyDeckSkipsTheInDeckCategory) {
    struct Case {
        int32_t wanted, from;
        bool empty;
        int32_t shown;
    };
    const Case cases[] = {
        {kDeckCategoryInDeck, kDeckCategoryAll, true, kDeckCategoryBeforeInDeck},  // left from 0
        {kDeckCategoryInDeck, kDeckCategoryBeforeInDeck, true, kDeckCategoryAll},  // right
        {kDeckCategoryInDeck, 1, true, kDeckCategoryAll},
        {kDeckCategoryInDeck, kDeckCategoryAll, false, kDeckCategoryInDeck},
        {2, kDeckCategoryAll, true, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeckCategoryToShow(c.wanted, c.from, c.empty), c.shown) << c.wanted << c.from;
}

}  // namespace
