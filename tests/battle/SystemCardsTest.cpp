#include <gtest/gtest.h>

#include "battle/EffectSeam.h"
#include "battle/ShellSeam.h"
#include "tests/battle/ObjectWorld.h"

namespace {

using battletest::ObjectWorld;

class SystemCardsTest : public ObjectWorld {
protected:
    void SetUp() override {
        ObjectWorld::SetUp();
        book.Add(300, 1);
        // Card actions: sequences of 3 ticks, not looping; 690, 695 and 696
        // carry the cancel levels the card rules compare with.
        book.Add(690, 2, 1, 3, false, 20);
        for (int id = 691; id <= 698; ++id)
            book.Add(id, 4, 1, 3, false, id == 695 ? 20 : id == 696 ? 40 : 0);
        for (int id : {1002, 1006, 1007, 1010, 1016, 1020}) book.Add(id, 9);
        std::fill(std::begin(a->skillLevels), std::end(a->skillLevels), int8_t{0});
    }

    void Hand(std::initializer_list<uint16_t> ids) {
        a->hand.clear();
        for (uint16_t id : ids) a->hand.push_back(HandCard{id, 1, {}});
        a->handCount = static_cast<int8_t>(a->hand.size());
    }
    std::vector<int32_t> EffectIds() const {
        std::vector<int32_t> ids;
        for (const auto& e : effects) ids.push_back(e.id);
        return ids;
    }
    // Runs the fighter until its action is over (or 200 frames).
    void RunAction() {
        const int16_t action = a->actionId;
        for (int i = 0; i < 200 && a->actionId == action; ++i) {
            a->Update();
            a->pool->Update();
        }
    }
};

TEST_F(SystemCardsTest, FrontCardPrecedence) {
    struct Case {
        uint16_t card;
        int16_t level;
        int stickX;
        int16_t action;        // current action
        int32_t contactState;  // of the current attack
        int16_t expected;      // action started, -1 none
        bool cardUsed;
    };
    // clang-format off
    const Case cases[] = {
        {105, 0, 1, 0, 0, 690, true},    // stick held: a skill card levels up
        {105, 0, 0, 0, 0, -1, false},    // stick neutral: skill cards are not system cards
        {105, 25, 1, 0, 0, -1, false},   // above the level-up's cancel level
        {2, 0, 0, 0, 0, 691, true},
        {2, 1, 0, 0, 0, -1, false},      // first list: level below 1 only
        {17, 30, 0, 0, 0, 691, true},    // 17 also stands in the second list
        {7, 50, 0, 0, 0, 691, true},
        {7, 51, 0, 0, 0, -1, false},
        {8, 10, 0, 0, 0, 697, true},
        {11, 10, 0, 0, 0, 698, true},
        {3, 10, 0, 0, 0, 200, true},
        {13, 40, 0, 152, 0, 696, true},
        {13, 40, 0, 0, 0, -1, false},    // not while guarding
        {13, 41, 0, 152, 0, -1, false},
        {0, 20, 0, 0, 0, 695, true},
        {0, 21, 0, 0, 0, -1, false},
        {1, 10, 0, 0, 0, 694, true},
        {15, 10, 0, 0, 0, 693, true},
        {9, 10, 0, 0, 0, 692, true},
        {21, 0, 0, 0, 0, -1, false},     // ids 21..99 start nothing
        {9, 10, 0, 300, 0, -1, false},   // entry rule: an attack that has not touched
        {9, 10, 0, 300, 3, -1, false},
        {9, 10, 0, 300, 1, 692, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "card " << c.card << " level " << c.level << " action " << c.action);
        a->SetAction(c.action);
        a->contactState = c.contactState;
        a->stickX = c.stickX;
        a->stickY = 0;
        a->dashCardFlag = 0;
        Hand({c.card, 50});
        EXPECT_EQ(a->UseSystemCard(c.level), c.expected >= 0);
        if (c.expected >= 0) {
            EXPECT_EQ(a->actionId, c.expected);
        }
        if (c.expected < 0) {
            EXPECT_EQ(a->actionId, c.action);
        }
        EXPECT_EQ(a->hand.size(), c.cardUsed ? 1u : 2u);
    }
}

TEST_F(SystemCardsTest, CardStartsSetTheirLastingValues) {
    a->spirit = 1000;
    Hand({3});
    ASSERT_TRUE(a->UseSystemCard(0));
    EXPECT_EQ(a->dashCardFlag, 1);
    EXPECT_EQ(a->spirit, 0);
    EXPECT_EQ(a->spiritDelay, 60);

    a->SetAction(0);
    effects.clear();
    Hand({10});
    ASSERT_TRUE(a->UseSystemCard(0));
    EXPECT_EQ(a->speedLevel, 1);
    EXPECT_EQ(Count(kObjectGrowingFlash, 1), 1);
    // The level effect at the action start, then the card's effect 71.
    EXPECT_EQ(EffectIds(), (std::vector<int32_t>{131, 71}));

    a->SetAction(0);
    effects.clear();
    Hand({8});
    ASSERT_TRUE(a->UseSystemCard(0));
    EXPECT_EQ(a->remainingHits, 1);
    EXPECT_EQ(EffectIds(), std::vector<int32_t>{69}) << "no card effect 71 for card 8";
}

// The burst of card 695 that the fighters play on their own frame: one
// sound, three sparks up at the chest, two rings behind at the feet and chest.
TEST_F(SystemCardsTest, CardBurstPlaysItsSoundAndFiveEffects) {
    static std::vector<uint32_t> sounds;
    sounds.clear();
    fixtures::ScopedSeam<BattleShellSeam> shell{g_battleShellSeam};
    g_battleShellSeam.playSystemSe = [](uint32_t n) { sounds.push_back(n); };
    a->x = 300.0f;
    a->y = 40.0f;
    a->facing = -1;
    a->PlaySystemCardBurst();
    EXPECT_EQ(sounds, std::vector<uint32_t>{55});
    ASSERT_EQ(EffectIds(), (std::vector<int32_t>{140, 140, 140, 141, 142}));
    for (size_t i = 0; i < effects.size(); ++i) {
        EXPECT_EQ(effects[i].x, 300.0f) << i;
        EXPECT_EQ(effects[i].y, i < 4 ? 140.0f : 40.0f) << i;
        EXPECT_EQ(effects[i].facing, -1) << i;
        EXPECT_EQ(effects[i].layer, i < 3 ? 1 : -1) << i;
    }
}

TEST_F(SystemCardsTest, GuardPushOncePerGuardAndTheCardStays) {
    a->spirit = 1000;
    for (int16_t guard : {152, 155}) {
        a->guardCardUsed = 0;
        a->SetAction(guard);
        effects.clear();
        Hand({12});
        ASSERT_TRUE(a->UseSystemCard(0));
        EXPECT_EQ(a->guardPush, 15.0f);
        EXPECT_EQ(a->guardCardUsed, 1);
        EXPECT_EQ(a->actionId, guard) << "no action starts";
        EXPECT_EQ(a->hand.size(), 1u) << "the card stays in the hand";
        ASSERT_EQ(effects.size(), 1u);
        EXPECT_EQ(effects[0].y, guard == 155 ? 50.0f : 100.0f) << "lower for a crouching guard";
        EXPECT_FALSE(a->UseSystemCard(0)) << "once per guard";
    }
    EXPECT_EQ(a->spirit, 600);
}

TEST_F(SystemCardsTest, EmptyHandStartsNothing) {
#ifdef NDEBUG
    Hand({});
    a->stickX = 1;
    EXPECT_FALSE(a->UseSystemCard(0));
    EXPECT_EQ(a->actionId, 0);
    a->RaiseSkillLevel();
    EXPECT_TRUE(effects.empty());
#endif
    // The level-up start with an empty hand only clears the velocity.
    Hand({});
    a->speedX = 5.0f;
    a->SetAction(690);
    EXPECT_EQ(a->speedX, 0.0f);
    EXPECT_EQ(a->contactState, 0);
    EXPECT_TRUE(effects.empty());
}

TEST_F(SystemCardsTest, SkillLevelLayouts) {
    struct Step {
        uint16_t card;
        bool fiveSkills;
        int8_t expectedLevel;
        std::vector<int> unavailable;  // indices made 255
    };
    // clang-format off
    const std::vector<Step> steps = {
        {101, false, 1, {5, 9, 13}},   // skill 1, version 0 of four
        {105, false, 1, {1, 9, 13}},   // version 1: was unavailable, now 1
        {105, false, 2, {1, 9, 13}},
        {105, false, 3, {}},
        {105, false, 4, {}},
        {105, false, 4, {}},           // capped
    };
    const std::vector<Step> five = {
        {106, true, 1, {1, 11}},       // skill 1, version 1 of three
        {111, true, 1, {1, 6}},
        {114, true, 1, {4, 9}},
    };
    // clang-format on
    for (const auto* list : {&steps, &five}) {
        std::fill(std::begin(a->skillLevels), std::end(a->skillLevels), int8_t{0});
        for (const Step& s : *list) {
            SCOPED_TRACE(s.card);
            effects.clear();
            Hand({s.card, 7});
            if (s.fiveSkills)
                a->RaiseSkillLevelFiveSkills();
            else
                a->RaiseSkillLevel();
            const int k = s.card - 100;
            EXPECT_EQ(a->skillLevels[k], s.expectedLevel);
            for (int i : s.unavailable) EXPECT_EQ(a->skillLevels[i], -1) << i;
            EXPECT_EQ(EffectIds(), (std::vector<int32_t>{71, 130 + s.expectedLevel}));
            EXPECT_EQ(a->hand.size(), 1u);
        }
    }
    // Outside the layout: nothing raised, the card is still used, no level shown.
    std::fill(std::begin(a->skillLevels), std::end(a->skillLevels), int8_t{0});
    effects.clear();
    Hand({116, 7});
    a->RaiseSkillLevel();
    for (int8_t level : a->skillLevels) EXPECT_EQ(level, 0);
    EXPECT_EQ(EffectIds(), std::vector<int32_t>{71});
    EXPECT_EQ(a->hand.size(), 1u);
}

TEST_F(SystemCardsTest, LevelUpActionRaisesTheFrontSkillCard) {
    a->stickX = -1;
    Hand({102});
    ASSERT_TRUE(a->UseSystemCard(0));
    EXPECT_EQ(a->actionId, 690);
    EXPECT_EQ(a->skillLevels[2], 1);
    EXPECT_EQ(a->skillLevels[6], -1);
    EXPECT_EQ(a->contactState, 1);
    EXPECT_TRUE(a->hand.empty());
    RunAction();
    EXPECT_EQ(a->actionId, 0);
}

TEST_F(SystemCardsTest, CardNineteenShowsLevelsThenStartsItsColourCycle) {
    std::vector<int32_t> shown;
    for (int use = 0; use < 4; ++use) {
        a->SetAction(0);
        Hand({19});
        effects.clear();
        ASSERT_TRUE(a->UseSystemCard(0));
        ASSERT_EQ(effects.size(), 2u);
        shown.push_back(effects[0].id);
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{131, 132, 139, 139}));
    EXPECT_EQ(a->card19Count, 3);
    EXPECT_EQ(a->card19Timer, 420);
}

TEST_F(SystemCardsTest, TimeStopCardOverlaysWhenItsAnimationEnds) {
    Hand({2});
    ASSERT_TRUE(a->UseSystemCard(0));
    EXPECT_EQ(a->timeStopDisplayTimer, 0);
    RunAction();
    EXPECT_EQ(a->actionId, 0);
    EXPECT_EQ(a->timeStopDisplayTimer, 90);
    EXPECT_EQ(a->pendingTimeStop, 90);
    ASSERT_EQ(Count(kObjectTimeStopOverlay, 1), 1);
    const CharacterObject* overlay = Objects().front();
    EXPECT_EQ(overlay->x, 640.0f);
    EXPECT_EQ(overlay->layer, -2);
}

TEST_F(SystemCardsTest, ObjectCardsSpawnWhenSequenceOneBegins) {
    struct Case {
        uint16_t card;
        int16_t object;
        int count;
        int8_t layer;
    };
    const Case cases[] = {{6, kObjectAura, 1, 1},
                          {7, kObjectHomingShot, 3, 1},
                          {16, kObjectBlast, 1, 1},
                          {20, kObjectFallingMass, 1, -1}};
    for (const Case& c : cases) {
        a->pool->Clear();
        a->SetAction(0);
        Hand({c.card});
        ASSERT_TRUE(a->UseSystemCard(c.card == 6 ? 0 : 10));
        EXPECT_EQ(Count(c.object, 1), 0);
        for (int i = 0; i < 3; ++i) a->Update();  // sequence 0 runs 3 ticks
        EXPECT_EQ(a->sequenceIndex, 1);
        EXPECT_EQ(Count(c.object, 1), c.count) << c.card;
        for (CharacterObject* o : Objects())
            if (o->actionId == c.object) {
                EXPECT_EQ(o->layer, c.layer);
            }
    }
}

TEST_F(SystemCardsTest, CardElevenDrainsTheOpponentOnce) {
    b->cardGauge = 600;
    b->controlMode = 0;
    Hand({11});
    ASSERT_TRUE(a->UseSystemCard(10));
    EXPECT_EQ(a->actionWork1, 0);
    for (int i = 0; i < 6; ++i) a->Update();  // into sequence 2
    ASSERT_EQ(a->sequenceIndex, 2);
    a->contactState = 1;
    a->Update();
    a->Update();
    EXPECT_EQ(a->actionWork1, 1);
    EXPECT_EQ(b->cardGauge, 100);
}

TEST_F(SystemCardsTest, CardNineFillsTheCardGaugeDuringSequenceOne) {
    // 692's sequence 1 runs until its tick count passes 66.
    book.Add(692, 3, 1, 1000, false);
    a->cardGauge = 0;
    Hand({9});
    ASSERT_TRUE(a->UseSystemCard(10));
    a->NextSequence();
    int frames = 0;
    while (a->sequenceIndex == 1 && frames < 200) {
        a->Update();
        ++frames;
    }
    EXPECT_EQ(frames, 68);
    EXPECT_EQ(a->cardGauge, 68 * 15);
}

// The hand card's opening: nothing without the button, a usable card or
// after a system card; on the ground a system card starts first, in the air
// (and for other cards) the front card's id goes to the fighter's rules.
TEST_F(SystemCardsTest, TheHandCardOpeningTriesASystemCardOnTheGroundFirst) {
    struct Case {
        int16_t card;
        int32_t button;
        uint8_t used;
        float y;
        int32_t id;
        bool acted;
    };
    const Case cases[] = {{3, 0, 0, 0.0f, -1, false},    {3, 1, 1, 0.0f, -1, false},
                          {3, 1, 0, 0.0f, -1, true},     {3, 1, 0, 150.0f, 3, false},
                          {100, 2, 0, 0.0f, 100, false}, {200, 1, 0, 150.0f, 200, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "card " << c.card << " y " << c.y);
        a->SetAction(0);
        a->y = c.y;
        a->spirit = 1000;
        a->dashCardFlag = c.used;
        a->buttons[5] = c.button;
        Hand({static_cast<uint16_t>(c.card), 50});
        bool acted = true;
        EXPECT_EQ(a->OpenHandCard(0, acted), c.id);
        EXPECT_EQ(acted, c.acted);
        EXPECT_EQ(a->actionId != 0, c.acted);
    }
    a->y = 0.0f;
}

}  // namespace
