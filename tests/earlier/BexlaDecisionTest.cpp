// The earlier game's Bexla: the input decision on a synthetic pattern whose
// standing and attack frames are open to new actions.
#include <gtest/gtest.h>

#include "tests/earlier/BexlaWorld.h"

namespace dorna {

using dornatest::BexlaWorld;

namespace {

constexpr int kDecideA = 0, kDecideB = 1, kDecideC = 2, kDecideE = 4, kDecideF = 5;
constexpr uint32_t kOpenFrame = 0x20 | 0x200000;

// Opens every frame of an action to attacks, cards and movement.
void OpenFrames(Bexla& f, int16_t id) {
    dornatest::RequireOwnPattern(f);
    CharacterPatternData* s = f.ownSequenceMap[id];
    for (int i = 0; i < dornatest::kBexlaSequences && s; ++i, s = s->next)
        for (auto& frame : s->frames) frame.frameFlags |= kOpenFrame;
}

// Bexla standing (or in the given action) on open frames, nothing pressed;
// its fighters build their own patterns, which it opens (the OwnPatterns
// base is made before the world's).
struct DecisionWorld : private dornatest::OwnPatterns, BexlaWorld {
    explicit DecisionWorld(int16_t action = kActionStand, float height = 0.0f) {
        for (int16_t id : {0, 200, 300, 320, 321, 500, 9}) OpenFrames(*a, id);
        a->y = height;
        b->x = a->x + 80.0f;  // close: A is the close A
        a->SetAction(action);
    }
};

}  // namespace

TEST(EarlierBexlaDecision, CardSwitchOnlyBelowSpellCards) {
    for (int action : {0, 599, 600}) {
        DecisionWorld w(static_cast<int16_t>(action));
        w.a->hand.push_back({100, 1, {}});
        w.a->hand.push_back({101, 1, {}});
        w.a->RefreshHandCount();
        w.a->buttons[kDecideE] = 1;
        w.a->DecideAction();
        EXPECT_EQ(w.a->hand.front().id, action < 600 ? 101 : 100) << action;
        EXPECT_EQ(w.a->buttons[kDecideE], action < 600 ? 4 : 1);
    }
}

TEST(EarlierBexlaDecision, ClosedFramesStartNothing) {
    DecisionWorld w(kActionCrouch);
    w.a->buttons[kDecideA] = 2;
    w.a->DecideAction();
    EXPECT_EQ(w.a->actionId, kActionCrouch);
}

TEST(EarlierBexlaDecision, SpecialsByCommandAndSkillLevel) {
    struct Row {
        uint32_t command;
        float height;
        int8_t slot;  // raised to level 1, or -1
        int16_t expected;
    };
    const Row rows[] = {
        {0x2, 0.0f, -1, 500},    {0x4, 0.0f, -1, 501},   {0x2, 0.0f, 8, 510},
        {0x2, 0.0f, 4, 505},     {0x2, 200.0f, -1, 502}, {0x2, 200.0f, 8, 512},
        {0x20, 0.0f, 5, 525},    {0x20, 200.0f, 9, 0},   {0x2000, 200.0f, 10, 0},
        {0x2000, 0.0f, 10, 550}, {0x400, 0.0f, -1, 561}, {0x200, 0.0f, 7, 565},
        {0x400, 200.0f, -1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected);
        DecisionWorld w(row.height > 0.0f ? kActionFall : kActionStand, row.height);
        if (row.slot >= 0) w.a->skillLevels[row.slot] = 1;
        w.a->xCommandBits = row.command;
        w.a->DecideAction();
        if (row.expected == 0) {
            EXPECT_LT(w.a->actionId, 500);
        } else {
            EXPECT_EQ(w.a->actionId, row.expected);
            EXPECT_EQ(w.a->SpecialCancelUsed((row.expected - 500) / 20), 1);
        }
    }
}

TEST(EarlierBexlaDecision, SpiritAndWeatherGateTheAttacks) {
    struct Row {
        int16_t spirit;
        int32_t weather;
        int button;
        uint32_t command;
        int16_t action;  // what starts from standing, or 0
    };
    const Row rows[] = {
        {199, 16, kDecideA, 0, 300}, {199, 16, kDecideB, 0, 0},   {199, 16, kDecideC, 0, 0},
        {199, 16, -1, 0x2, 0},       {200, 16, kDecideB, 0, 400}, {200, 5, kDecideA, 0, 0},
        {200, 5, kDecideC, 0, 410},
    };
    for (const Row& row : rows) {
        DecisionWorld w;
        w.a->spirit = row.spirit;
        w.a->weather = row.weather;
        if (row.button >= 0) w.a->buttons[row.button] = 2;
        w.a->xCommandBits = row.command;
        w.a->DecideAction();
        EXPECT_EQ(w.a->actionId, row.action == 0 ? int16_t{kActionStand} : row.action)
            << row.spirit << " " << row.weather << " " << row.button;
    }
}

TEST(EarlierBexlaDecision, PressIsTheSecondHeldUpdateOrTheRelease) {
    const struct {
        int32_t held, released;
        bool starts;
    } rows[] = {{1, 0, false}, {2, 0, true}, {3, 0, false},
                {0, 1, true},  {0, 2, true}, {0, 3, false}};
    for (const auto& row : rows) {
        DecisionWorld w;
        w.a->buttons[kDecideA] = row.held;
        w.a->releaseDurations[kDecideA] = row.released;
        w.a->DecideAction();
        EXPECT_EQ(w.a->actionId == 300, row.starts) << row.held << " " << row.released;
    }
}

TEST(EarlierBexlaDecision, AChainOnContactButDownAWins) {
    const struct {
        int16_t from;
        int32_t contact;
        int32_t stickY;
        int16_t expected;
    } rows[] = {{300, 1, 0, 320}, {320, 2, 0, 321}, {321, 1, 0, 322},
                {300, 1, 1, 303}, {300, 3, 0, 300}, {300, 0, 0, 300}};
    for (const auto& row : rows) {
        DecisionWorld w(row.from);
        w.a->contactState = row.contact;
        w.a->stickY = row.stickY;
        w.a->buttons[kDecideA] = 2;
        w.a->DecideAction();
        EXPECT_EQ(w.a->actionId, row.expected) << row.from << " " << row.contact;
    }
}

TEST(EarlierBexlaDecision, SpellCardsFromTheHandOnTheGroundAndInTheAir) {
    // A started card flushes the typed motions; so does the press on the
    // ground for a card without a ground form, but not one in the air.
    const struct {
        uint16_t card;
        float height;
        int16_t expected;
        bool flushed;
    } rows[] = {{209, 0.0f, 609, true},
                {219, 0.0f, 619, true},
                {209, 200.0f, 0, false},
                {208, 200.0f, 658, true},
                {203, 0.0f, 0, true}};
    constexpr uint16_t kTyped = 0xBEEF;
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.card << " at height " << row.height);
        DecisionWorld w(row.height > 0.0f ? kActionFall : kActionStand, row.height);
        w.a->hand.push_back({row.card, 1, {}});
        w.a->RefreshHandCount();
        w.a->inputHistory.assign(w.a->inputHistory.size() + 1, kTyped);
        w.a->buttons[kDecideF] = 1;
        w.a->DecideAction();
        if (row.expected)
            EXPECT_EQ(w.a->actionId, row.expected);
        else
            EXPECT_TRUE(w.a->actionId == kActionStand || w.a->actionId == kActionFall);
        EXPECT_EQ(w.a->inputHistory.back() != kTyped, row.flushed);
    }
}

TEST(EarlierBexlaDecision, CancelsFromHighLevelsScaleTheDamage) {
    // A special or spell card started from a sequence of cancel level 10 or
    // more marks the damage-rate flags, so each hit of it does 0.85 times
    // the damage; from a lower level nothing is marked.
    const struct {
        int16_t level;
        bool card;
        uint8_t flags;
    } rows[] = {{9, false, 0}, {10, false, 0x08}, {9, true, 0}, {10, true, 0x10}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << "level " << row.level << (row.card ? " card" : " special"));
        DecisionWorld w(300);
        dornatest::RequireOwnPattern(*w.a);
        w.a->currentSequence->cancelLevel = row.level;
        w.a->ownSequenceMap[500]->cancelLevel = 20;  // a special cancels either level
        w.a->contactState = 1;                       // the normal hit
        if (row.card) {
            w.a->hand.push_back({209, 1, {}});
            w.a->RefreshHandCount();
            w.a->buttons[kDecideF] = 1;
        } else {
            w.a->xCommandBits = 0x2;
        }
        const float before = w.a->ComputeComboDamageScale();
        w.a->DecideAction();
        EXPECT_EQ(w.a->actionId, row.card ? 609 : 500);
        EXPECT_EQ(w.a->comboFlags, row.flags);
        EXPECT_FLOAT_EQ(w.a->ComputeComboDamageScale(), row.flags ? before * 0.85f : before);
    }
}

TEST(EarlierBexlaDecision, SystemCardsOnlyOnTheGround) {
    for (float height : {0.0f, 200.0f}) {
        DecisionWorld w(height > 0.0f ? kActionFall : kActionStand, height);
        w.a->hand.push_back({3, 1, {}});
        w.a->RefreshHandCount();
        w.a->buttons[kDecideF] = 2;
        w.a->DecideAction();
        if (height > 0.0f)
            EXPECT_EQ(w.a->actionId, kActionFall);
        else
            EXPECT_TRUE(w.a->actionId >= 690 && w.a->actionId <= 696) << w.a->actionId;
    }
}

}  // namespace dorna
