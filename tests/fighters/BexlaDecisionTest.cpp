// Bexla's input decision: which action the stick, buttons, commands and the
// front card start, in the order the decision tries them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/battle/Pattern.h"
#include "fighters/bexla/BexlaDecisionData.h"
#include "tests/fighters/BexlaWorld.h"

namespace {

using bexlatest::Pair;
using bexlatest::World;

void SetLevel(Bexla& b, int32_t action, int16_t level) {
    FindSequence(*b.sequenceMap, action)->cancelLevel = level;
}

// Bexla at rest on the ground, facing right with the opponent near.
void Prepare(Bexla& b, Bexla& o, bool air) {
    b.SetAction(air ? 9 : 0);
    b.x = 480.0f;
    b.y = air ? 200.0f : 0.0f;
    b.facing = 1;
    o.x = 560.0f;
    o.y = 0.0f;
    b.spirit = 1000;
    b.contactState = 0;
}

enum Input : uint32_t { kTapA = 1, kTapB = 2, kTapC = 4, kHoldA3 = 8, kHoldA2 = 16 };

struct ButtonCase {
    const char* name;
    bool air;
    int16_t current;  // action running when the decision is made (-1: rest)
    int8_t contact;
    int32_t stickX, stickY;  // relative: +x forward
    uint32_t input;
    int16_t spirit;
    float opponentX;  // 0: near
    int32_t bufferedStickX;
    int16_t expected;  // -1: nothing starts
};

// clang-format off
const ButtonCase kButtonCases[] = {
    {"TapOnReleaseStartsJab",          false, -1,  0, 0, 0,  kTapA,   1000, 0,    0,  300},
    {"SecondFrameOfHoldStartsJab",     false, -1,  0, 0, 0,  kHoldA2, 1000, 0,    0,  300},
    {"LongerHoldIsNotReadAgain",       false, -1,  0, 0, 0,  kHoldA3, 1000, 0,    0,  -1},
    {"DownForward",                    false, -1,  0, 1, 1,  kTapA,   1000, 0,    0,  304},
    {"Down",                           false, -1,  0, 0, 1,  kTapA,   1000, 0,    0,  303},
    {"Forward",                        false, -1,  0, 1, 0,  kTapA,   1000, 0,    0,  302},
    {"BufferedForward",                false, -1,  0, 0, 0,  kTapA,   1000, 0,    1,  302},
    {"Back",                           false, -1,  0, -1, 0, kTapA,   1000, 0,    0,  330},
    {"FarOpponent",                    false, -1,  0, 0, 0,  kTapA,   1000, 900,  0,  301},
    {"DashForwardIntoDashAttack",      false, 200, 0, 1, 0,  kTapA,   1000, 0,    0,  305},
    {"ChainAfterContact",              false, 300, 1, 0, 0,  kTapA,   1000, 0,    0,  320},
    {"ChainSecond",                    false, 320, 1, 0, 0,  kTapA,   1000, 0,    0,  321},
    {"ChainThird",                     false, 321, 1, 0, 0,  kTapA,   1000, 0,    0,  322},
    {"NoChainWithoutContact",          false, 300, 0, 0, 0,  kTapA,   1000, 0,    0,  -1},
    {"ClashIsNoContact",               false, 300, 3, 0, 0,  kTapA,   1000, 0,    0,  -1},
    {"AirUpNeutral",                   true,  -1,  0, 0, -1, kTapA,   1000, 0,    0,  309},
    {"AirDown",                        true,  -1,  0, 0, 1,  kTapA,   1000, 0,    0,  308},
    {"AirForward",                     true,  -1,  0, 1, 0,  kTapA,   1000, 0,    0,  307},
    {"AirPlain",                       true,  -1,  0, 0, 0,  kTapA,   1000, 0,    0,  306},
    {"ShotNeedsAnOrb",                 false, -1,  0, 0, 0,  kTapB,   199,  0,    0,  -1},
    {"Shot",                           false, -1,  0, 0, 0,  kTapB,   200,  0,    0,  400},
    {"ShotDownForwardIsLow",           false, -1,  0, 1, 1,  kTapB,   1000, 0,    0,  402},
    {"ShotForward",                    false, -1,  0, 1, 0,  kTapB,   1000, 0,    0,  401},
    {"DashLungeNeedsNoSpirit",         false, 200, 0, 1, 0,  kTapB,   0,    0,    0,  408},
    {"AirShotDown",                    true,  -1,  0, 0, 1,  kTapB,   1000, 0,    0,  406},
    {"AirShot",                        true,  -1,  0, 0, 0,  kTapB,   1000, 0,    0,  404},
    {"HeavyNeedsAnOrb",                false, -1,  0, 0, 0,  kTapC,   100,  0,    0,  -1},
    {"HeavyDashLungeNeedsNoSpirit",    false, 200, 0, 1, 0,  kTapC,   0,    0,    0,  418},
    {"HeavyDown",                      false, -1,  0, 0, 1,  kTapC,   1000, 0,    0,  412},
    {"HeavyForward",                   false, -1,  0, 1, 0,  kTapC,   1000, 0,    0,  410},
    {"Heavy",                          false, -1,  0, 0, 0,  kTapC,   1000, 0,    0,  410},
    {"AirHeavyDown",                   true,  -1,  0, 0, 1,  kTapC,   1000, 0,    0,  416},
    {"AirHeavy",                       true,  -1,  0, 0, 0,  kTapC,   1000, 0,    0,  414},
    {"ABeforeB",                       false, -1,  0, 0, 0,  kTapA | kTapB, 1000, 0, 0, 300},
    {"BWithoutSpiritPassesToNothing",  false, -1,  0, 0, 0,  kTapB | kTapC, 0, 0,  0,  -1},
};
// clang-format on

class BexlaButtons : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(BexlaButtons, StartsTheRowsAction) {
    const ButtonCase& c = GetParam();
    World world;
    Pair p;
    Bexla& b = *p.a;
    Prepare(b, *p.b, c.air);
    if (c.current >= 0) b.SetAction(c.current);
    const int16_t before = b.actionId;
    b.contactState = c.contact;
    b.spirit = c.spirit;
    if (c.opponentX != 0.0f) p.b->x = c.opponentX;
    b.stickX = c.stickX * b.facing;
    b.stickY = c.stickY;
    b.bufferedInput.stickX = c.bufferedStickX * b.facing;
    if (c.input & kTapA) b.releasedButtons[0] = 1;
    if (c.input & kTapB) b.releasedButtons[1] = 2;
    if (c.input & kTapC) b.releasedButtons[2] = 1;
    if (c.input & kHoldA2) b.buttons[0] = 2;
    if (c.input & kHoldA3) b.buttons[0] = 3;
    b.rotationZ = 30.0f;
    b.DecideAction();
    if (c.expected < 0) {
        EXPECT_EQ(b.actionId, before);
    } else {
        EXPECT_EQ(b.actionId, c.expected);
        EXPECT_EQ(b.rotationZ, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, BexlaButtons, ::testing::ValuesIn(kButtonCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BexlaDecision, CancelLevelGatesNormalsAndBackStepRepeats) {
    World world;
    Pair p;
    Bexla& b = *p.a;
    Prepare(b, *p.b, false);
    b.SetAction(330);
    b.contactState = 1;
    b.currentSequence->cancelLevel = 20;  // 330's own level: every normal is lower
    for (int id : {300, 302, 303, 304, 320}) SetLevel(b, id, 10);
    b.releasedButtons[0] = 1;
    b.DecideAction();  // neutral: no row passes its level
    EXPECT_EQ(b.actionId, 330);
    b.SetAction(330);
    b.contactState = 1;
    b.currentSequence->cancelLevel = 25;
    b.stickX = -1;
    b.releasedButtons[0] = 1;
    b.DecideAction();  // back: already in 330, it restarts whatever the level
    EXPECT_EQ(b.actionId, 330);
    EXPECT_EQ(b.actionTicks, 0);
}

// ---- Special commands ------------------------------------------------------------

struct CommandCase {
    const char* name;
    bool air;
    uint32_t command;
    int16_t heldCard;     // a skill card held (level 1), 0 none
    int16_t highLevelOf;  // an action whose level is set too low to start from rest
    int16_t expected;
};

// clang-format off
const CommandCase kCommandCases[] = {
    {"236BPlain",                      false, 0x2,    0,   0,   500},
    {"236CPlain",                      false, 0x4,    0,   0,   501},
    {"236BVersion1",                   false, 0x2,    104, 0,   505},
    {"236BVersion2",                   false, 0x2,    108, 0,   510},
    {"236BVersion2TooLowFallsToPlain", false, 0x2,    108, 510, 500},
    {"236CPlainUsesLevelOf500",        false, 0x4,    0,   500, -1},
    {"214C",                           false, 0x40,   0,   0,   521},
    {"623BVersion1",                   false, 0x200,  107, 0,   565},
    {"421CVersion2",                   false, 0x4000, 110, 0,   551},
    {"421BBeforeOthers",               false, 0x2000 | 0x2, 0, 0, 540},
    {"Air236B",                        true,  0x2,    0,   0,   502},
    {"Air236CUsesLevelOf502",          true,  0x4,    0,   502, -1},
    {"Air623BNeedsVersion2",           true,  0x200,  0,   0,   -1},
    {"Air623CVersion2",                true,  0x400,  111, 0,   573},
    {"Air421WithVersion2StartsNothing",true,  0x2000, 110, 0,   -1},
    {"Air214BVersion1",                true,  0x20,   105, 0,   527},
    {"AirPlainNotWithAVersionHeld",    true,  0x2,    104, 507, -1},
};
// clang-format on

class BexlaCommands : public ::testing::TestWithParam<CommandCase> {};

TEST_P(BexlaCommands, StartsTheVersionHeld) {
    const CommandCase& c = GetParam();
    World world;
    Pair p;
    Bexla& b = *p.a;
    Prepare(b, *p.b, c.air);
    const int16_t before = b.actionId;
    b.specialCommandBits = c.command;
    if (c.heldCard) b.skillLevels[c.heldCard - 100] = 1;
    if (c.highLevelOf) SetLevel(b, c.highLevelOf, -1);
    b.DecideAction();
    EXPECT_EQ(b.actionId, c.expected < 0 ? before : c.expected);
    if (c.expected >= 0) {
        EXPECT_EQ(b.specialPermissions[bexla::SkillFamily(c.expected)], 1);
        EXPECT_EQ(b.levelCounter, 1);
        EXPECT_EQ(b.skillLevels[c.heldCard ? c.heldCard - 100 : 0], c.heldCard ? 1 : 0)
            << "a command does not raise the skill level";
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, BexlaCommands, ::testing::ValuesIn(kCommandCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BexlaDecision, SkillChainsIntoAnUnusedFamilyOnly) {
    World world;
    Pair p;
    Bexla& b = *p.a;
    Prepare(b, *p.b, false);
    b.SetAction(500);
    b.SelectSequence(1);
    b.contactState = 1;
    b.currentSequence->cancelLevel = 100;  // too high for every special's level
    std::fill(std::begin(b.specialPermissions), std::end(b.specialPermissions), 0);
    b.specialPermissions[0] = 1;
    b.levelCounter = 1;
    b.specialCommandBits = 0x2;  // 236B: family 0, already used
    b.DecideAction();
    EXPECT_EQ(b.actionId, 500);
    b.specialCommandBits = 0x20;  // 214B: family 1, free
    b.DecideAction();
    EXPECT_EQ(b.actionId, 520);
    EXPECT_EQ(b.specialPermissions[1], 1);
    EXPECT_EQ(b.levelCounter, 2);
}

TEST(BexlaDecision, SpecialsNeedAnOrbAndContact) {
    World world;
    Pair p;
    Bexla& b = *p.a;
    Prepare(b, *p.b, false);
    b.spirit = 199;
    b.specialCommandBits = 0x2;
    b.DecideAction();
    EXPECT_EQ(b.actionId, 0);
    b.spirit = 1000;
    b.SetAction(300);
    b.contactState = 0;
    b.DecideAction();
    EXPECT_EQ(b.actionId, 300);
}

// ---- Cards and blockers --------------------------------------------------------

struct CardCase {
    const char* name;
    bool air;
    uint16_t card;
    int32_t stickX;
    int16_t level;  // the current sequence's level
    bool seal;
    int16_t expected;  // -1 nothing
};

// clang-format off
const CardCase kCardCases[] = {
    {"SkillCardGround",          false, 102, 0, 0,   false, 540},
    {"SkillCardAirSameAction",   true,  102, 0, 0,   false, 540},
    {"SkillCardAirAction",       true,  111, 0, 0,   false, 572},
    {"SkillCardWithoutAirMove",  true,  103, 0, 0,   false, -1},
    {"SkillCardLevelLimit",      false, 100, 0, 51,  false, -1},
    {"SkillCardAtLevelLimit",    false, 100, 0, 50,  false, 500},
    {"SpellCardGround",          false, 207, 0, 0,   false, 607},
    {"SpellCardAir",             true,  208, 0, 0,   false, 658},
    {"SpellCardNeedsNeutral",    false, 207, 1, 0,   false, -1},
    {"SpellCardLevelLimit",      false, 207, 0, 101, false, -1},
    {"SpellCardNotInTable",      false, 203, 0, 0,   false, -1},
    {"SealBlocksCards",          false, 102, 0, 0,   true,  -1},
};
// clang-format on

class BexlaCards : public ::testing::TestWithParam<CardCase> {};

TEST_P(BexlaCards, FrontCardStartsItsAction) {
    const CardCase& c = GetParam();
    World world;
    Pair p;
    Bexla& b = *p.a;
    Prepare(b, *p.b, c.air);
    const int16_t before = b.actionId;
    b.currentSequence->cancelLevel = c.level;
    for (int i = 0; i < 3; ++i) b.hand.push_back(HandCard{static_cast<uint16_t>(c.card), 1, {}});
    b.handCount = 3;
    b.buttons[5] = 1;
    b.stickX = c.stickX;
    b.cardSealTimer = c.seal ? 360 : 0;
    b.inputHistory.assign(kHistoryLength, 0x10);
    b.DecideAction();
    EXPECT_EQ(b.actionId, c.expected < 0 ? before : c.expected);
    if (c.expected >= 500 && c.expected < 600) {
        EXPECT_EQ(b.specialPermissions[bexla::SkillFamily(c.expected)], 1);
    }
    if (!c.air && c.card >= 200 && c.stickX == 0 && c.level <= 100) {
        // The ground spell-card path flushes the history even for a card
        // that starts nothing.
        EXPECT_TRUE(std::all_of(b.inputHistory.begin(), b.inputHistory.end(),
                                [](uint16_t w) { return w == 0; }));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, BexlaCards, ::testing::ValuesIn(kCardCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BexlaDecision, SealLeavesNormalsAndLockBlocksAll) {
    World world;
    Pair p;
    Bexla& b = *p.a;
    Prepare(b, *p.b, false);
    b.cardSealTimer = 600;
    b.specialCommandBits = 0x2;
    b.releasedButtons[1] = 1;
    b.DecideAction();
    EXPECT_EQ(b.actionId, 400) << "the command is ignored, the button is not";
    Prepare(b, *p.b, false);
    b.cardSealTimer = 0;
    b.inputLockTimer = 5;
    b.releasedButtons[0] = 1;
    b.specialCommandBits = 0x2;
    b.DecideAction();
    EXPECT_EQ(b.actionId, 0);
}

TEST(BexlaDecision, HandCycleComesFirstAndEndsTheCall) {
    World world;
    Pair p;
    Bexla& b = *p.a;
    Prepare(b, *p.b, false);
    b.hand.push_back(HandCard{100, 1, {}});
    b.hand.push_back(HandCard{207, 1, {}});
    b.handCount = 2;
    b.buttons[4] = 1;
    b.releasedButtons[0] = 1;
    b.DecideAction();
    EXPECT_EQ(b.hand.front().id, 207);
    EXPECT_EQ(b.actionId, 0);
}

TEST(BexlaDecision, CommandValueOfACardActionStartsIt) {
    World world;
    Pair p;
    Bexla& b = *p.a;
    Prepare(b, *p.b, false);
    b.specialCommandBits = 720;
    b.releasedButtons[0] = 1;
    b.DecideAction();
    EXPECT_EQ(b.actionId, 720);
}

}  // namespace
