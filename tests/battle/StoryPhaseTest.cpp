// The story card phases the story opponents share: the phase card's weights
// by the frame's weak point, the break and its end, the card-driven opening,
// the hand-over to the computer and the intro's declaration. A two-row
// weights table keeps the rules apart from any fighter's numbers.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "battle/CharacterEx.h"
#include "battle/CharacterObject.h"
#include "battle/CharacterSetup.h"
#include "tests/battle/TestFighter.h"

namespace {

using testfighter::MakeFighter;
using testfighter::Registration;
using testfighter::TestFighter;

constexpr CharacterEx::StoryPhaseWeights kWeights[2] = {{2.0f, 3.5f, 5.0f}, {1.0f, 4.0f, 7.5f}};

struct StoryPhase : ::testing::Test {
    Registration registration;
    std::unique_ptr<TestFighter> a = MakeFighter(0);
    std::unique_ptr<TestFighter> b = MakeFighter(1);
    StoryPhase() {
        a->SetOpponent(b.get());
        b->SetOpponent(a.get());
        a->controlMode = kControlStoryCards;
        a->x = 400.0f;
        b->x = 800.0f;
    }
    void Front(uint16_t card) {
        a->hand.clear();
        a->hand.push_back(HandCard{card, 0, {}});
        a->handCount = 1;
    }
    // The first object id the fighter itself asked for (the gauge and the
    // emblem spawn parts of their own).
    const testfighter::TestPool::Spawn* First(int16_t id) const {
        for (const auto& s : a->pool->spawned)
            if (s.action == id) return &s;
        return nullptr;
    }
};

TEST_F(StoryPhase, PhaseCardsWeighDamageByTheirRowAndTheWeakPoint) {
    ASSERT_NE(a->attackFrame, nullptr);
    struct Case {
        uint16_t card;
        int16_t weakness;
        float factor;
        int16_t emblem;
    };
    const Case cases[] = {{0, 0, 2.0f, 1}, {3, 1, 3.5f, 3}, {2, 2, 5.0f, 3},
                          {4, 0, 1.0f, 1}, {5, 1, 4.0f, 3}, {7, 2, 7.5f, 3}};
    for (const Case& c : cases) {
        Front(c.card);
        a->attackFrame->extraValues[2] = c.weakness;
        a->UpdateStoryPhaseBreak(kWeights, 2);
        EXPECT_EQ(a->damageTallyFactor, c.factor) << c.card;
        EXPECT_EQ(a->emblemState, c.emblem) << c.card;
        EXPECT_EQ(a->guardLock, 2);
        EXPECT_EQ(a->defenceFactor, 0.25f);
        EXPECT_EQ(a->armourFactor, 0.0f);
    }
    a->attackFrame->extraValues[2] = 0;
    // Past the rows (and with no hand) nothing is set.
    for (bool empty : {false, true}) {
        a->damageTallyFactor = 9.0f;
        a->defenceFactor = 1.0f;
        Front(8);
        if (empty) a->hand.clear();
        a->UpdateStoryPhaseBreak(kWeights, 2);
        EXPECT_EQ(a->damageTallyFactor, 9.0f);
        EXPECT_EQ(a->defenceFactor, 1.0f);
    }
}

// A row with weak-frame defences opens the fighter wider on those frames and
// keeps its tally weight; the plain defence holds elsewhere.
TEST_F(StoryPhase, WeakFrameDefencesReplaceTheRowsDefenceOnTheirFrames) {
    ASSERT_NE(a->attackFrame, nullptr);
    constexpr CharacterEx::StoryPhaseWeights kRows[] = {
        {2.5f, 2.5f, 2.5f, 0.1f, false, 0.2f, 0.3f}};
    Front(1);
    for (auto [weakness, defence] : {std::pair{0, 0.1f}, {1, 0.2f}, {2, 0.3f}}) {
        a->attackFrame->extraValues[2] = static_cast<int16_t>(weakness);
        a->UpdateStoryPhaseBreak(kRows, 1);
        EXPECT_EQ(a->defenceFactor, defence) << weakness;
        EXPECT_EQ(a->damageTallyFactor, 2.5f) << weakness;
    }
    a->attackFrame->extraValues[2] = 0;
}

TEST_F(StoryPhase, ATallyAtMaximumHealthBreaksForItsWindowThenThePhaseRestarts) {
    Front(1);
    a->gaugeMode = 1;
    a->damageTally = a->maxHealth;
    a->fighterCounters[2] = 77;
    a->UpdateStoryPhaseBreak(kWeights, 2);
    EXPECT_EQ(a->actionId, 149);
    EXPECT_EQ(a->gaugeMode, 2);
    EXPECT_EQ(a->gaugeValue, CharacterEx::kStoryBreakLength - 1);
    EXPECT_EQ(a->gaugeMaximum, CharacterEx::kStoryBreakLength);
    int updates = 1;
    while (a->gaugeValue > 0 && updates < 400) {
        EXPECT_EQ(a->recoveryDelay, CharacterEx::kStoryBreakRecoveryDelay);
        EXPECT_EQ(a->emblemState, 2);
        EXPECT_EQ(a->armourFactor, 1.0f) << "the fighter flinches during the break";
        a->UpdateStoryPhaseBreak(kWeights, 2);
        ++updates;
    }
    EXPECT_EQ(updates, CharacterEx::kStoryBreakLength);
    EXPECT_EQ(a->gaugeMode, 1);
    EXPECT_EQ(a->damageTally, 0);
    EXPECT_EQ(a->recoveryDelay, 0);
    EXPECT_EQ(a->fighterCounters[2], 0);
    EXPECT_EQ(a->fighterCounters[3], 1);
    const auto* gauge = First(kObjectSpecialGauge);
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->x, 180.0f);
    EXPECT_EQ(gauge->y, 130.0f);
    EXPECT_EQ(gauge->layer, 2);

    // A knocked-out fighter's break ends at once, with no gauge and the
    // display off; a card past the rows opens no window at all.
    a->pool->spawned.clear();
    a->gaugeMode = 1;
    a->damageTally = a->maxHealth;
    a->health = 0;
    a->UpdateStoryPhaseBreak(kWeights, 2);
    EXPECT_EQ(a->gaugeValue, 0);
    EXPECT_EQ(a->emblemState, 0);
    EXPECT_EQ(First(kObjectSpecialGauge), nullptr);
    a->health = a->maxHealth;
    a->gaugeMode = 1;
    a->damageTally = a->maxHealth;
    Front(200);
    a->UpdateStoryPhaseBreak(kWeights, 2);
    EXPECT_EQ(a->gaugeMode, 2);
    EXPECT_EQ(a->gaugeValue, 0);
}

TEST_F(StoryPhase, CardDrivenOpeningClearsTheInputAndAHitReactionTheWords) {
    Front(3);
    a->stickX = 4;
    a->buttons[2] = 7;
    a->specialCommandBits = 0x2;
    a->fighterCounters[2] = 10;
    a->actionId = 300;
    EXPECT_EQ(a->BeginCardDrivenControl(), 3);
    EXPECT_EQ(a->stickX, 0);
    EXPECT_EQ(a->buttons[2], 0);
    EXPECT_EQ(a->specialCommandBits, 0u);
    EXPECT_EQ(a->fighterCounters[2], 9);
    // In a hit reaction the words go; at 0 health the intro must run again.
    for (int16_t& w : a->fighterCounters) w = 5;
    a->phaseStarted = 1;
    a->actionId = 70;
    a->health = 0;
    a->BeginCardDrivenControl();
    for (int i : {0, 1, 2, 3, 4}) EXPECT_EQ(a->fighterCounters[i], 0) << i;
    EXPECT_EQ(a->fighterCounters[5], 5);
    EXPECT_EQ(a->phaseStarted, 0);
    // Standing again with no health and the phase still open (the phase
    // ended into a talk, which runs no control): the same, so the next phase
    // opens; with health left an open phase and its words stay.
    for (int16_t& w : a->fighterCounters) w = 5;
    a->phaseStarted = 1;
    a->actionId = kActionStoryCardPhase;
    a->BeginCardDrivenControl();
    for (int i : {0, 1, 3, 4}) EXPECT_EQ(a->fighterCounters[i], 0) << i;
    EXPECT_EQ(a->phaseStarted, 0);
    for (int16_t& w : a->fighterCounters) w = 5;
    a->phaseStarted = 1;
    a->health = 1;
    a->BeginCardDrivenControl();
    for (int i : {0, 1, 3, 4}) EXPECT_EQ(a->fighterCounters[i], 5) << i;
    EXPECT_EQ(a->phaseStarted, 1);
    // Standing with the next phase's health, its card handed over while no
    // control ran (a talk outlasting the getting up): the phase reopens
    // once; the next step leaves the phase it opens alone.
    a->phaseHandedOver = 1;
    a->BeginCardDrivenControl();
    for (int i : {0, 1, 3, 4}) EXPECT_EQ(a->fighterCounters[i], 0) << i;
    EXPECT_EQ(a->phaseStarted, 0);
    for (int16_t& w : a->fighterCounters) w = 5;
    a->phaseStarted = 1;
    a->BeginCardDrivenControl();
    for (int i : {0, 1, 3, 4}) EXPECT_EQ(a->fighterCounters[i], 5) << i;
    EXPECT_EQ(a->phaseStarted, 1);
    a->phaseStarted = 0;
    // The countdown holds at its floor; an empty hand answers -1.
    a->fighterCounters[2] = -32768;
    a->hand.clear();
    a->actionId = 300;
    EXPECT_EQ(a->BeginCardDrivenControl(), -1);
    EXPECT_EQ(a->fighterCounters[2], -32768);
}

TEST_F(StoryPhase, LateCardsHandOverToTheComputer) {
    int computerRuns = 0;
    registration.probe.computer = [&](TestFighter&) { ++computerRuns; };
    a->SetAction(kActionStoryCardPhase);
    EXPECT_TRUE(a->HandCardDrivenToComputer(248));
    EXPECT_EQ(a->actionId, kActionStand);
    EXPECT_TRUE(a->HandCardDrivenToComputer(255));
    EXPECT_EQ(computerRuns, 2);
    for (int32_t card : {0, 7, 247, 256}) EXPECT_FALSE(a->HandCardDrivenToComputer(card));
    EXPECT_EQ(computerRuns, 2);
}

TEST_F(StoryPhase, TheIntroDeclarationOpensThePhaseWithItsGaugeAndEmblem) {
    Front(0);
    a->health = 10;
    a->damageTally = 500;
    a->fighterCounters[3] = 3;
    const int32_t emblem[3] = {FloatParameter(0.0f), FloatParameter(0.0f), FloatParameter(1.0f)};
    a->OpenStoryPhase(0, emblem, 3);
    EXPECT_EQ(a->health, a->maxHealth);
    EXPECT_EQ(a->damageTally, 0);
    EXPECT_EQ(a->phaseStarted, 1);
    EXPECT_EQ(a->phaseWon, 1);
    EXPECT_EQ(a->gaugeMode, 1);
    EXPECT_EQ(a->emblemState, 1);
    EXPECT_EQ(a->fighterCounters[3], 1);
    const auto* gauge = First(kObjectSpecialGauge);
    const auto* badge = First(1202);
    ASSERT_NE(gauge, nullptr);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(gauge->x, 180.0f);
    EXPECT_EQ(gauge->layer, 2);
    EXPECT_EQ(badge->layer, -1);
    EXPECT_EQ(badge->y, a->y + 100.0f);
    EXPECT_EQ(badge->parameters, std::vector<int32_t>(emblem, emblem + 3));
    // The round reset closes the phase again.
    a->ResetForRound();
    EXPECT_EQ(a->phaseStarted, 0);
    EXPECT_EQ(a->phaseWon, 0);
}

// The plain story declaration: the card is won, named and pictured, the
// health is full again and the control's words restart at step 1.
TEST_F(StoryPhase, ThePlainDeclarationOpensStepOneWithoutGaugeOrEmblem) {
    Front(0);
    a->health = 10;
    for (int16_t& w : a->fighterCounters) w = 9;
    a->DeclareStoryCard();
    EXPECT_EQ(a->health, a->maxHealth);
    EXPECT_EQ(a->phaseWon, 1);
    EXPECT_EQ(a->phaseStarted, 0);
    EXPECT_EQ(a->spellBackgroundIndex, 2);
    const int16_t words[5] = {a->fighterCounters[0], a->fighterCounters[1], a->fighterCounters[2],
                              a->fighterCounters[3], a->fighterCounters[4]};
    EXPECT_EQ(std::vector<int16_t>(words, words + 5), (std::vector<int16_t>{0, 0, 0, 1, 0}));
    EXPECT_EQ(a->fighterCounters[5], 9) << "words past the control's stay";
    EXPECT_EQ(First(kObjectSpecialGauge), nullptr);
    EXPECT_EQ(First(1202), nullptr);
}

// A declaration without the picture leaves the background as it was and
// does the rest alike.
TEST_F(StoryPhase, TheDeclarationWithoutPictureLeavesTheBackground) {
    Front(0);
    a->health = 10;
    a->spellBackgroundIndex = 7;
    a->DeclareStoryCard(false);
    EXPECT_EQ(a->spellBackgroundIndex, 7);
    EXPECT_EQ(a->health, a->maxHealth);
    EXPECT_EQ(a->phaseWon, 1);
    EXPECT_EQ(a->fighterCounters[3], 1);
}

}  // namespace
