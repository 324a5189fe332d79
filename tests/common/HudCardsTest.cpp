// The card step of a player's HUD panel: which card gauge and signs show
// for a hand, a draw pile and the front card's cost, and the glows it holds
// over the slots the hand can pay for.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "common/battle/HudParts.h"

namespace {

struct Spawned {
    int32_t id;
    float x;
    int8_t facing;
};

// A panel whose five card slots stand 50 apart, with every sign present.
class HudCards : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 5; ++i) {
            gauges_[i].m_x = 100.0f + 50.0f * static_cast<float>(i);
            gauges_[i].m_y = 400.0f;
            parts_.cardGauge[i] = &gauges_[i];
            parts_.spareCardSign[i] = &spare_[i];
            parts_.costSign[i] = &cost_[i];
            parts_.beyondCostSign[i] = &beyond_[i];
        }
    }
    void Step(const HandCardsView& v, int side = 0) {
        parts_.ShowCards(v, side, [this](int32_t id, float x, float, int8_t facing) -> uint32_t {
            spawned_.push_back({id, x, facing});
            return static_cast<uint32_t>(spawned_.size());
        });
    }
    // "X" for each shown object of the five, "." for each hidden one.
    template <class T>
    static std::string Row(const T (&objects)[5]) {
        std::string row;
        for (const T& o : objects) row += o.m_visible ? 'X' : '.';
        return row;
    }
    std::string Held() const {
        std::string row;
        for (uint32_t h : parts_.heldEffect) row += h ? 'X' : '.';
        return row;
    }

    PlayerHudParts parts_;
    CDesignGage gauges_[5];
    CDesignObjectBase spare_[5], cost_[5], beyond_[5];
    std::vector<Spawned> spawned_;
};

TEST_F(HudCards, GaugeAndSignsFollowTheHandThePileAndTheFrontCardsCost) {
    struct Case {
        const char* what;
        HandCardsView view;
        const char *gauge, *cost, *beyond, *held;
    };
    const Case cases[] = {
        {"a cheap card with cards to come",
         {2, 10, 1, false, false},
         "..X..",
         "X....",
         ".XXXX",
         "X...."},
        {"a cost past every card held and to come counts as 15",
         {1, 0, 3, false, false},
         ".....",
         "X....",
         ".....",
         "....."},
        {"the cost-cutting weather pays a 3 with two cards",
         {2, 0, 3, true, false},
         ".....",
         "XX...",
         ".....",
         "XX..."},
        {"the weather leaves a cost of 1 alone",
         {5, 20, 1, true, false},
         ".....",
         "X....",
         ".XXXX",
         "X...."},
        {"an empty hand costs nothing and fills slot 0 next",
         {0, 5, 0, false, false},
         "X....",
         ".....",
         "XXXXX",
         "....."},
        {"a cost the hand cannot pay yet holds no glow",
         {1, 4, 2, false, false},
         ".X...",
         "XX...",
         "..XXX",
         "....."},
        {"no cards at all", {0, 0, 0, false, false}, ".....", ".....", ".....", "....."},
    };
    for (const Case& c : cases) {
        SetUp();
        parts_.ReleaseHeldEffects();
        Step(c.view);
        EXPECT_EQ(Row(gauges_), c.gauge) << c.what;
        EXPECT_EQ(Row(cost_), c.cost) << c.what;
        EXPECT_EQ(Row(beyond_), c.beyond) << c.what;
        EXPECT_EQ(Row(spare_), ".....") << c.what;
        EXPECT_EQ(Held(), c.held) << c.what;
    }
}

TEST_F(HudCards, GlowsAreSpawnedOnceHeldAndDroppedWhenTheHandCannotPay) {
    // Side 1's glows face left; the front slot's is effect 32, the others 33.
    Step({3, 10, 2, false, false}, 1);
    ASSERT_EQ(spawned_.size(), 2u);
    EXPECT_EQ(spawned_[0].id, 32);
    EXPECT_EQ(spawned_[1].id, 33);
    EXPECT_FLOAT_EQ(spawned_[1].x, 150.0f);
    EXPECT_EQ(spawned_[0].facing, -1);
    // Held glows are not spawned again.
    Step({3, 10, 2, false, false}, 1);
    EXPECT_EQ(spawned_.size(), 2u);
    // A dearer front card spreads the glow over a third slot only.
    Step({3, 10, 3, false, false}, 1);
    ASSERT_EQ(spawned_.size(), 3u);
    EXPECT_EQ(spawned_[2].id, 33);
    EXPECT_FLOAT_EQ(spawned_[2].x, 200.0f);
    // A cheaper card lets go of the slots past its cost at once.
    Step({3, 10, 1, false, false}, 1);
    EXPECT_EQ(Held(), "X....");
    // A card the hand cannot pay drops them all; paying again spawns anew.
    Step({1, 10, 2, false, false}, 1);
    EXPECT_EQ(Held(), ".....");
    Step({2, 10, 2, false, false}, 1);
    EXPECT_EQ(spawned_.size(), 5u);
    EXPECT_EQ(Held(), "XX...");
}

TEST_F(HudCards, FreeCardsShowEverySpareAndCostSignAndHoldNoGlow) {
    Step({2, 10, 1, false, false});
    ASSERT_EQ(Held(), "X....");
    Step({2, 10, 1, false, true});
    EXPECT_EQ(Row(spare_), "XXXXX");
    EXPECT_EQ(Row(cost_), "XXXXX");
    EXPECT_EQ(Row(beyond_), ".....");
    EXPECT_EQ(Held(), ".....");
    EXPECT_EQ(spawned_.size(), 1u);
}

TEST_F(HudCards, ASlotTheLayoutLacksGetsNoGlow) {
    parts_.cardGauge[1] = nullptr;
    Step({2, 0, 2, false, false});
    EXPECT_EQ(Held(), "X....");
    ASSERT_EQ(spawned_.size(), 1u);
}

// The hand of a stand-in fighter, read with its deck's pile.
struct PileDeck {
    int32_t PileCount() const { return pile; }
    int32_t pile = 0;
};
struct HandFighter {
    struct Card {
        uint16_t cost;
    };
    int8_t handCount = 0;
    std::deque<Card> hand;
    std::unique_ptr<PileDeck> deck;
    int32_t weather = 0;
};

TEST(HudCardsView, ReadsTheHandTheFrontCostTheWeatherAndTheDecksPile) {
    HandFighter f;
    HandCardsView v = ViewHand(f, false);
    EXPECT_EQ(v.pile, 0) << "a fighter without a deck has no pile";
    EXPECT_EQ(v.frontCost, 0);
    f.hand = {{3}, {1}};
    f.handCount = 2;
    f.deck = std::make_unique<PileDeck>();
    f.deck->pile = 17;
    f.weather = 2;
    v = ViewHand(f, true);
    EXPECT_EQ(v.hand, 2);
    EXPECT_EQ(v.pile, 17);
    EXPECT_EQ(v.frontCost, 3);
    EXPECT_TRUE(v.costCut);
    EXPECT_TRUE(v.freeCards);
}

}  // namespace
