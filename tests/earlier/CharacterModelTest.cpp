// The earlier game's fighter base on a small synthetic pattern: sequence
// and frame stepping, the card gauge and hand, spirit, the guard decision,
// the damage scale, world boxes, movement, the status passes and the round
// reset.
#include <gtest/gtest.h>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/battle/Environment.h"
#include "earlier/battle/CharacterEx.h"
#include "earlier/battle/ICharacterObjectManager.h"
#include "earlier/battle/Seams.h"
#include "engine/InputManager.h"
#include "tests/fixtures/ScopedSeam.h"

namespace dorna::model_test {

// A deck over a fixed pile and a table of definitions; the pile is drawn
// from the front and refilled from the chosen deck in order.
class ListDeck : public IBattleDeck {
public:
    void SetDeck(const std::vector<uint16_t>& d) override { chosen = d; }
    void LoadCards(int32_t, bool) override {}
    void ResetDrawPile(bool shuffle) override {
        pile.assign(chosen.begin(), chosen.end());
        shuffled = shuffle;
    }
    int32_t DrawCard() override {
        if (pile.empty()) return -1;
        const int32_t id = pile.front();
        pile.erase(pile.begin());
        return id;
    }
    bool FindCard(int32_t id, BattleCardInfo* out) const override {
        const auto it = cards.find(id);
        if (it == cards.end()) return false;
        *out = it->second;
        return true;
    }
    bool IsPileEmpty() const override { return pile.empty(); }
    int32_t PileCount() const override { return static_cast<int32_t>(pile.size()); }
    int32_t DeckSize() const override { return static_cast<int32_t>(chosen.size()); }

    std::vector<uint16_t> chosen;
    std::vector<uint16_t> pile;
    std::map<int32_t, BattleCardInfo> cards;
    bool shuffled = false;
};

// Records of what the fighter asked of the HUD, the stage and the score data.
struct Calls {
    std::vector<std::vector<int32_t>> playerEffects;  // kind, side, value
    std::vector<std::vector<int32_t>> cardNames;      // side, card, frames
    std::vector<std::vector<int32_t>> backgrounds;    // slot, texture
    std::vector<std::vector<int32_t>> attempts;
    std::vector<std::vector<int32_t>> successes;
    ListDeck* lastDeck = nullptr;
    PracticeDummySettings practice;
};
Calls* g_calls = nullptr;

// Frames of the synthetic pattern: each action's sequences by frame count;
// every frame lasts 2 updates.
CharacterPatternData MakeSequence(int frames, uint8_t loop) {
    CharacterPatternData s;
    s.frames.resize(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) s.frames[static_cast<size_t>(i)].duration = 2;
    s.loop = loop;
    return s;
}

class ModelFighter : public CharacterEx {
public:
    explicit ModelFighter(const PlayerSetup& setup) : CharacterEx(setup) {
        // Actions 0..10 and 50, 150, 180, 181: one looping sequence of two
        // frames; action 300: a ring of three sequences; action 301: one
        // sequence of three frames that does not loop.
        for (int16_t id : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 50, 150, 180, 181, 700})
            AddAction(id, {2}, 1);
        AddAction(300, {1, 2, 3}, 0);
        AddAction(301, {3}, 0);
        sequenceMap = &ownSequenceMap;
    }
    void AddAction(int16_t id, std::vector<int> frameCounts, uint8_t loop) {
        CharacterPatternData* first = nullptr;
        CharacterPatternData* last = nullptr;
        for (int count : frameCounts) {
            sequenceStore.push_back(MakeSequence(count, loop));
            CharacterPatternData* s = &sequenceStore.back();
            if (!first) first = s;
            if (last) {
                last->next = s;
                s->previous = last;
            }
            last = s;
        }
        last->next = first;
        first->cancelLevel = static_cast<int16_t>(id % 7);
        ownSequenceMap[id] = first;
    }

    void Update() override {}
    void StartAction() override { started.push_back(actionId); }
    void DecideAction() override { ++decisions; }
    void UpdateComputerControl() override {}
    void UpdateCardDrivenControl() override {}
    uint8_t RunCharacterScriptCommand(int32_t) override { return 0; }

    std::vector<int16_t> started;
    int decisions = 0;
};

IBattleDeck* NewDeck() {
    auto* deck = new ListDeck;
    if (g_calls) g_calls->lastDeck = deck;
    return deck;
}

class CharacterModel : public ::testing::Test {
protected:
    CharacterModel() : seam_(g_characterSeam) {
        g_calls = &calls;
        seam_->createBattleDeck = NewDeck;
        seam_->showPlayerEffect = [](int32_t kind, int32_t side, int32_t value) {
            g_calls->playerEffects.push_back({kind, side, value});
        };
        seam_->showCardName = [](int32_t side, int32_t card, int32_t frames) {
            g_calls->cardNames.push_back({side, card, frames});
        };
        seam_->setSpellBackground = [](int32_t slot, ManagedHandle texture) {
            g_calls->backgrounds.push_back({slot, static_cast<int32_t>(texture)});
        };
        seam_->countCardAttempt = [](int32_t opponentId, int32_t ownId, int32_t card) {
            g_calls->attempts.push_back({opponentId, ownId, card});
        };
        seam_->countCardSuccess = [](int32_t opponentId, int32_t ownId, int32_t card,
                                     int32_t value) {
            g_calls->successes.push_back({opponentId, ownId, card, value});
        };
        seam_->readPracticeDummy = [](PracticeDummySettings* out) { *out = g_calls->practice; };
        savedWeather_ = g_activeWeather;
        savedDifficulty_ = g_difficulty;
        g_activeWeather = kNoWeather;
        ClearGroundHeights();
    }
    ~CharacterModel() override {
        g_activeWeather = savedWeather_;
        g_difficulty = savedDifficulty_;
        g_calls = nullptr;
    }

    // A fighter after its round reset, with a hand of `cards` cards of the
    // given cost (ids 10, 11, ...).
    std::unique_ptr<ModelFighter> Fighter(uint8_t side = 0, int cards = 0, uint16_t cost = 1) {
        PlayerSetup setup;
        setup.character = 3;
        setup.side = side;
        auto f = std::make_unique<ModelFighter>(setup);
        f->ResetForRound();
        for (int i = 0; i < cards; ++i) {
            HandCard c;
            c.id = static_cast<uint16_t>(10 + i);
            c.cost = cost;
            f->hand.push_back(c);
        }
        f->RefreshHandCount();
        return f;
    }

    Calls calls;

private:
    fixtures::ScopedSeam<CharacterSeam> seam_;
    int32_t savedWeather_ = 0;
    int32_t savedDifficulty_ = 0;
};

}  // namespace dorna::model_test

namespace dorna::model_test {

// ---- Sequences and frames ----

TEST_F(CharacterModel, ARingOfOneSequenceEndsOnEveryStep) {
    auto f = Fighter();
    f->SetAction(301);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(f->NextSequence());
        EXPECT_EQ(f->sequenceIndex, 0);
        EXPECT_EQ(f->frameCount, 3);
    }
}

TEST_F(CharacterModel, ARingOfThreeEndsWhenItComesBackToItsFirstSequence) {
    auto f = Fighter();
    f->SetAction(300);
    EXPECT_EQ(f->frameCount, 1);
    EXPECT_FALSE(f->NextSequence());
    EXPECT_EQ(f->sequenceIndex, 1);
    EXPECT_EQ(f->frameCount, 2);
    EXPECT_FALSE(f->NextSequence());
    EXPECT_EQ(f->frameCount, 3);
    EXPECT_TRUE(f->NextSequence());
    EXPECT_EQ(f->sequenceIndex, 0);
    EXPECT_EQ(f->frameCount, 1);

    f->PreviousSequence();  // the first has no previous link
    EXPECT_EQ(f->sequenceIndex, 0);
    f->SelectSequence(2);
    EXPECT_EQ(f->sequenceIndex, 2);
    EXPECT_EQ(f->frameCount, 3);
    f->PreviousSequence();
    EXPECT_EQ(f->sequenceIndex, 1);
    EXPECT_EQ(f->frameCount, 2);
    // Past the ring's end the count goes round it; the index names the
    // sequence landed on.
    f->SelectSequence(5);
    EXPECT_EQ(f->sequenceIndex, 2);
    EXPECT_EQ(f->frameCount, 3);
}

TEST_F(CharacterModel, TheAnimationEndsAfterTheLastFrameOfANonLoopingAction) {
    auto f = Fighter();
    f->SetAction(301);  // three frames of two updates
    int endedAt = 0;
    for (int tick = 1; tick <= 6 && !endedAt; ++tick)
        if (f->AdvanceFrame()) endedAt = tick;
    EXPECT_EQ(endedAt, 6);

    f->SetAction(0);  // looping: never ends, the frames go round
    for (int tick = 0; tick < 20; ++tick) EXPECT_FALSE(f->AdvanceFrame());
    EXPECT_EQ(f->frameIndex, 0);
    f->PreviousFrame();
    EXPECT_EQ(f->frameIndex, 1);
}

TEST_F(CharacterModel, AnActionThePatternLacksPlaysOneBlankFrame) {
    auto f = Fighter();
    f->SetAction(555);
    ASSERT_NE(f->currentFrameData, nullptr);
    EXPECT_EQ(f->currentFrameData->duration, 0);
    EXPECT_TRUE(f->AdvanceFrame());
    EXPECT_EQ(f->GetActionCancelLevel(555), 0);
    EXPECT_EQ(f->GetActionCancelLevel(300), 300 % 7);
    f->SetFrame(40);  // outside the sequence
    EXPECT_EQ(f->currentFrameData->duration, 0);
}

// ---- Card gauge and hand ----

TEST_F(CharacterModel, CardGaugeGainShrinksAsTheHandFills) {
    struct Row {
        int cards, gauge, points, expected;
    };
    for (const Row& r : {Row{0, 0, 30, 30}, Row{3, 0, 30, 20}, Row{4, 0, 30, 15}, Row{5, 0, 30, 0},
                         Row{0, 490, 30, 500}, Row{4, 0, 31, 15}}) {
        auto f = Fighter(0, r.cards);
        f->cardGauge = static_cast<int16_t>(r.gauge);
        f->GainCardGauge(r.points);
        EXPECT_EQ(f->cardGauge, r.expected) << r.cards << " cards";
    }
    auto story = Fighter();
    story->controlMode = kControlStoryCards;
    story->GainCardGauge(30);
    EXPECT_EQ(story->cardGauge, 0);
}

TEST_F(CharacterModel, ScaledCardGaugeHasNoCap) {
    struct Row {
        int cards;
        float factor;
        int gauge, added;
    };
    for (const Row& r : {Row{2, 1.0f, 0, 100}, Row{3, 1.0f, 0, 66}, Row{4, 1.0f, 0, 50},
                         Row{5, 1.0f, 0, 50}, Row{2, 1.0f, 480, 100}, Row{3, 2.0f, 0, 132}}) {
        auto f = Fighter(0, r.cards);
        f->cardGauge = static_cast<int16_t>(r.gauge);
        f->cardGainFactor = r.factor;
        EXPECT_EQ(f->AddCardGaugeScaled(100), r.added) << r.cards << " cards";
        EXPECT_EQ(f->cardGauge, r.gauge + r.added);
    }
}

TEST_F(CharacterModel, DrainingPastTheGaugeCostsTheFrontCard) {
    auto f = Fighter(0, 2);
    f->cardGauge = 150;
    f->DrainCardGauge(200);
    EXPECT_EQ(f->cardGauge, 450);
    ASSERT_EQ(f->handCount, 1);
    EXPECT_EQ(f->hand.front().id, 11);
    f->DrainCardGauge(400);
    EXPECT_EQ(f->cardGauge, 50);
    EXPECT_EQ(f->handCount, 1);

    auto empty = Fighter();
    empty->cardGauge = 150;
    empty->DrainCardGauge(200);
    EXPECT_EQ(empty->cardGauge, 0);

    auto story = Fighter(0, 1);
    story->controlMode = kControlStoryCards;
    story->DrainCardGauge(200);
    EXPECT_EQ(story->handCount, 1);
}

TEST_F(CharacterModel, AFullGaugeDrawsACardUnlessTheHandIsFull) {
    auto f = Fighter();
    ListDeck& deck = *calls.lastDeck;
    deck.cards[5] = {0, 3, -1, 0};
    deck.cards[6] = {1, 3, -1, 0};  // a system card costs 1
    deck.pile = {5, 77, 6};         // 77 has no definition: lost
    f->cardGauge = 500;
    f->CountDownTimers();
    ASSERT_EQ(f->handCount, 1);
    EXPECT_EQ(f->hand[0].id, 5);
    EXPECT_EQ(f->hand[0].cost, 3);
    EXPECT_EQ(f->cardGauge, 0);
    f->cardGauge = 500;
    f->CountDownTimers();
    EXPECT_EQ(f->handCount, 1);
    f->cardGauge = 520;
    f->CountDownTimers();
    ASSERT_EQ(f->handCount, 2);
    EXPECT_EQ(f->hand[1].cost, 1);
    EXPECT_TRUE(deck.IsPileEmpty());

    auto full = Fighter(0, 5);
    full->cardGauge = 300;
    full->CountDownTimers();
    EXPECT_EQ(full->cardGauge, 0);
}

TEST_F(CharacterModel, AHandCardNeedsAsManyCardsAsItCosts) {
    struct Row {
        int cards;
        uint16_t cost;
        int32_t weather, position;
        bool usable;
    };
    for (const Row& r : {Row{1, 2, 16, 0, false}, Row{2, 2, 16, 0, true}, Row{1, 2, 2, 0, true},
                         Row{1, 0, 16, 0, true}, Row{2, 2, 16, 2, false}, Row{2, 1, 16, -1, false},
                         Row{0, 1, 16, 0, false}}) {
        auto f = Fighter(0, r.cards, r.cost);
        f->weather = r.weather;
        EXPECT_EQ(f->CanUseHandCard(r.position), r.usable)
            << r.cards << " cards, cost " << r.cost << ", weather " << r.weather;
    }
}

TEST_F(CharacterModel, UsingACardRemovesItsCostInCardsFromItsPlace) {
    auto f = Fighter(0, 4, 2);
    f->UseHandCard(1, 0, 60);
    ASSERT_EQ(f->handCount, 2);
    EXPECT_EQ(f->hand[0].id, 10);
    EXPECT_EQ(f->hand[1].id, 13);
    ASSERT_EQ(calls.cardNames.size(), 1u);
    EXPECT_EQ(calls.cardNames[0], (std::vector<int32_t>{0, 11, 60}));
    EXPECT_EQ(f->cutIn.state, -1);  // not a spell card

    f->hand[1].id = 205;
    f->UseHandCard(1, 0, 30);  // costs 2, only one card from there on
    ASSERT_EQ(f->handCount, 1);
    EXPECT_EQ(f->hand[0].id, 10);
    EXPECT_NE(f->cutIn.state, -1);

    f->UseHandCard(3, 0, 30);  // past the hand: nothing
    EXPECT_EQ(f->handCount, 1);
    auto empty = Fighter();
    empty->UseHandCard(0, 0, 30);
    EXPECT_EQ(calls.cardNames.size(), 2u);
}

TEST_F(CharacterModel, RotatingTheHandMovesTheFrontCardToTheBack) {
    auto f = Fighter(0, 3);
    EXPECT_EQ(f->RotateHand(), 3);
    EXPECT_EQ(f->hand[0].id, 11);
    EXPECT_EQ(f->hand[2].id, 10);
    EXPECT_EQ(Fighter()->RotateHand(), 0);
}

TEST_F(CharacterModel, ShowingTheFrontCardCountsAnAttemptAndStartsThePhaseTimer) {
    auto f = Fighter(0, 2);
    auto opponent = Fighter(1);
    opponent->characterId = 9;
    f->opponent = opponent.get();
    f->phaseTimeValue = 600;
    f->ShowFrontCardName(90);
    EXPECT_EQ(f->phaseTimer, 600);
    EXPECT_EQ(calls.attempts, (std::vector<std::vector<int32_t>>{{9, 3, 10}}));
    EXPECT_NE(f->cutIn.state, -1);
    f->ShowFrontCardName(0);  // hides the banner only
    EXPECT_EQ(calls.attempts.size(), 1u);
    EXPECT_EQ(calls.cardNames.back(), (std::vector<int32_t>{0, 10, 0}));
    Fighter()->ShowFrontCardName(90);
    EXPECT_EQ(calls.cardNames.size(), 2u);
}

TEST_F(CharacterModel, AStoryOpponentPlaysItsDeckCardByCard) {
    PlayerSetup setup;
    setup.character = 4;
    setup.side = 1;
    setup.opponentKind = kControlStoryCards;
    setup.deck = {1, 2, 201};
    ModelFighter f(setup);
    ListDeck& deck = *calls.lastDeck;
    deck.cards[1] = {255, 3000, 600, 0};
    deck.cards[2] = {255, 4000, 900, 0};
    deck.cards[201] = {255, 5000, 700, 0};
    ModelFighter opponent(PlayerSetup{});
    f.opponent = &opponent;
    f.ResetForRound();
    EXPECT_FALSE(deck.shuffled);
    EXPECT_EQ(f.handCapacity, 3);
    ASSERT_EQ(f.handCount, 3);
    EXPECT_EQ(f.health, 3000);
    EXPECT_EQ(f.maxHealth, 3000);
    EXPECT_EQ(f.phaseTimeValue, 600);
    EXPECT_EQ(f.actionId, kActionStoryStand);

    f.phaseWon = 1;
    f.phaseTimer = 123;
    EXPECT_TRUE(f.AdvanceStoryCardPhase());
    EXPECT_EQ(calls.successes, (std::vector<std::vector<int32_t>>{{0, 4, 1, 123}}));
    EXPECT_EQ(f.maxHealth, 4000);
    EXPECT_EQ(f.phaseTimeValue, 900);
    EXPECT_EQ(f.phaseTimer, -1);
    EXPECT_EQ(f.phaseWon, 0);
    EXPECT_TRUE(f.AdvanceStoryCardPhase());
    EXPECT_EQ(f.maxHealth, 5000);
    EXPECT_EQ(f.phaseTimeValue, -1);  // a spell card has no phase time
    EXPECT_FALSE(f.AdvanceStoryCardPhase());
    EXPECT_EQ(f.handCount, 0);
    EXPECT_FALSE(f.AdvanceStoryCardPhase());
    EXPECT_EQ(calls.successes.size(), 1u);
}

TEST_F(CharacterModel, AStoryDeckWithoutKnownCardsKeepsTheRoundDefaults) {
    PlayerSetup setup;
    setup.opponentKind = kControlStoryCards;
    setup.deck = {42};
    ModelFighter f(setup);
    f.ResetForRound();
    EXPECT_EQ(f.handCount, 0);
    EXPECT_EQ(f.health, kRoundHealth);
    EXPECT_EQ(f.phaseTimeValue, -1);
}

// ---- Spirit ----

TEST_F(CharacterModel, SpendingOrbsLowersTheCapacityAndTellsTheHud) {
    auto f = Fighter(1);
    f->spiritDelay = 40;
    f->SpendSpiritOrbs(2);
    EXPECT_EQ(f->spiritCapacity, 600);
    EXPECT_EQ(f->spirit, 600);
    EXPECT_EQ(f->spiritDelay, 0);
    EXPECT_EQ(calls.playerEffects, (std::vector<std::vector<int32_t>>{{1, 1, 4}, {1, 1, 3}}));

    calls.playerEffects.clear();
    f->spiritCapacity = 100;
    f->SpendSpiritOrbs(2);
    EXPECT_EQ(f->spiritCapacity, 0);
    EXPECT_EQ(f->spirit, 0);
    EXPECT_EQ(calls.playerEffects, (std::vector<std::vector<int32_t>>{{1, 1, 0}}));
}

TEST_F(CharacterModel, ConsumingSpiritRaisesTheDelayExceptInWeatherFive) {
    struct Row {
        int32_t weather;
        int16_t before;
        int32_t delay;
        int16_t expectedDelay;
    };
    for (const Row& r : {Row{16, 0, 60, 60}, Row{5, 0, 60, 0}, Row{5, 0, 1, 1}, Row{16, 30, 10, 30},
                         Row{5, 30, 60, 30}}) {
        auto f = Fighter();
        f->weather = r.weather;
        f->spirit = 500;
        f->spiritDelay = r.before;
        f->ConsumeSpirit(300, r.delay);
        EXPECT_EQ(f->spirit, 200);
        EXPECT_EQ(f->spiritDelay, r.expectedDelay) << "weather " << r.weather;
    }
    auto f = Fighter();
    f->spirit = 100;
    f->ConsumeSpirit(300, 0);
    EXPECT_EQ(f->spirit, 0);
}

TEST_F(CharacterModel, OrbRepairIsFasterTheFewerOrbsAreLeft) {
    struct Row {
        int16_t capacity;
        int32_t weather, gain;
    };
    for (const Row& r : {Row{1000, 16, 0}, Row{900, 16, 0}, Row{800, 16, 5}, Row{600, 16, 7},
                         Row{400, 16, 10}, Row{200, 16, 18}, Row{0, 16, 28}, Row{0, 8, 50}}) {
        auto f = Fighter();
        f->spiritCapacity = r.capacity;
        f->weather = r.weather;
        f->UpdateSpirit();
        EXPECT_EQ(f->orbRepair, r.gain) << "capacity " << r.capacity;
    }
}

TEST_F(CharacterModel, ARepairedOrbComesBack) {
    auto f = Fighter(1);
    f->spiritCapacity = 400;
    f->orbRepair = 4795;
    f->UpdateSpirit();
    EXPECT_EQ(f->spiritCapacity, 600);
    EXPECT_EQ(f->orbRepair, 0);
    EXPECT_EQ(calls.playerEffects, (std::vector<std::vector<int32_t>>{{2, 1, 2}}));
}

TEST_F(CharacterModel, SpiritRegeneratesOnceItsDelayHasRunOut) {
    auto f = Fighter();
    f->spirit = 0;
    f->spiritDelay = 1;
    f->UpdateSpirit();
    EXPECT_EQ(f->spirit, 0);
    f->UpdateSpirit();
    EXPECT_EQ(f->spirit, 6);
    f->weather = 4;
    f->UpdateSpirit();
    EXPECT_EQ(f->spirit, 18);
    f->spirit = 995;
    f->UpdateSpirit();
    EXPECT_EQ(f->spirit, 1000);
}

}  // namespace dorna::model_test

namespace dorna::model_test {

// ---- Guard decision ----

// A fighter at x 480 facing its opponent at 800, with a guard frame.
struct GuardCase {
    const char* name;
    uint32_t attackFlags;
    uint32_t frameFlags;
    int32_t stickX, stickY;  // stick x -1 points away from the opponent
    float y;
    uint8_t autoGuard;
    int16_t guardDisabled;
    int32_t expected;
};

TEST_F(CharacterModel, APlayerGuardsByStickAndHeight) {
    const GuardCase cases[] = {
        {"unguardable beats a guard point", 0x10, 0x210, -1, 0, 0, 0, 0, 0},
        {"guard point with a neutral stick", 0, 0x200, 0, 0, 0, 0, 0, 6},
        {"frame cannot guard", 0x2, 0, -1, 0, 0, 0, 0, 0},
        {"disabled", 0x2, 0x10, -1, 0, 0, 0, 1, 0},
        {"standing against a high attack", 0x2, 0x10, -1, 0, 0, 0, 0, 1},
        {"standing, other height", 0, 0x10, -1, 0, 0, 0, 0, 2},
        {"standing, wrong height hits", 0x40, 0x10, -1, 0, 0, 0, 0, 0},
        {"crouching against a low attack", 0x4, 0x10, -1, 1, 0, 0, 0, 3},
        {"crouching, other height", 0x2, 0x10, -1, 1, 0, 0, 0, 4},
        {"crouching, wrong height hits", 0x40, 0x10, -1, 1, 0, 0, 0, 0},
        {"stick toward the opponent", 0x2, 0x10, 1, 0, 0, 0, 0, 0},
        {"neutral stick", 0x2, 0x10, 0, 0, 0, 0, 0, 0},
        {"neutral stick with auto-guard", 0x2, 0x10, 0, 0, 0, 1, 0, 1},
        {"in the air against an air-guardable attack", 0x8, 0x10, -1, 0, 100, 0, 0, 5},
        {"in the air otherwise", 0x2, 0x10, -1, 0, 100, 0, 0, 0},
        {"airborne frame on the ground", 0x8, 0x14, -1, 0, 0, 0, 0, 5},
    };
    CInputManager device;
    auto opponent = Fighter(1);
    for (const GuardCase& c : cases) {
        auto f = Fighter();
        f->opponent = opponent.get();
        f->inputDevice = &device;
        f->currentFrameData->frameFlags = c.frameFlags;
        f->stickX = c.stickX;
        f->stickY = c.stickY;
        f->y = c.y;
        f->autoGuard = c.autoGuard;
        f->guardDisabled = c.guardDisabled;
        EXPECT_EQ(f->CheckGuard(c.attackFlags), c.expected) << c.name;
        f->currentFrameData->frameFlags = 0;
    }
}

TEST_F(CharacterModel, TheComputerAndTheDummyTakeAGuardStance) {
    auto opponent = Fighter(1);
    auto guard = [&](uint8_t mode, int16_t action, uint32_t attackFlags) {
        auto f = Fighter();
        f->opponent = opponent.get();
        f->controlMode = mode;
        f->SetAction(action);
        f->currentFrameData->frameFlags = 0x10;
        const int32_t result = f->CheckGuard(attackFlags);
        f->currentFrameData->frameFlags = 0;
        // Not yet guarding, the stick is held away from the opponent.
        if (result != 0 && action < kActionFirstGuard) {
            EXPECT_EQ(f->stickX, -1);
        }
        return result;
    };
    g_difficulty = 2;  // the computer always guards; crouching unless high
    EXPECT_EQ(guard(kControlComputer, 0, 0x4), 3);
    EXPECT_EQ(guard(kControlComputer, 0, 0x2), 1);
    calls.practice.guardOn = false;
    EXPECT_EQ(guard(kControlPracticeDummy, 0, 0x2), 0);
    calls.practice.guardOn = true;
    calls.practice.guardStance = 2;
    EXPECT_EQ(guard(kControlPracticeDummy, 0, 0), 2);
    // Already guarding, the dummy keeps the controller's stance.
    calls.practice.guardStance = 3;
    EXPECT_EQ(guard(kControlPracticeDummy, kActionFirstGuard, 0x4), 3);
}

// ---- Movement ----

TEST_F(CharacterModel, TheStickMovesAGroundedFighter) {
    struct Row {
        int16_t from;
        int32_t stickX, stickY;
        float y;
        int16_t to;
        bool restarted;
    };
    const Row rows[] = {
        {0, 0, -1, 0, kActionJumpUp, true},      {0, 1, -1, 0, kActionJumpForward, true},
        {0, -1, -1, 0, kActionJumpBack, true},   {0, 0, 1, 0, kActionCrouchDown, true},
        {2, 0, 1, 0, kActionCrouch, false},      {0, 1, 0, 0, kActionWalkForward, true},
        {4, 1, 0, 0, kActionWalkForward, false}, {0, -1, 0, 0, kActionWalkBack, true},
        {2, 0, 0, 0, kActionStandUp, true},      {10, 0, 0, 0, kActionLand, false},
        {5, 0, 0, 0, kActionStand, true},        {6, 1, 0, 0, kActionJumpUp, false},
        {0, 1, 0, 50, kActionStand, false},
    };
    auto opponent = Fighter(1);
    for (const Row& r : rows) {
        auto f = Fighter();
        f->opponent = opponent.get();
        f->SetAction(r.from);
        f->airActions[0] = 2;
        f->y = r.y;
        f->stickX = r.stickX;
        f->stickY = r.stickY;
        f->started.clear();
        f->HandleMovementInput();
        EXPECT_EQ(f->actionId, r.to)
            << "from " << r.from << " stick " << r.stickX << "," << r.stickY;
        EXPECT_EQ(!f->started.empty(), r.restarted) << "from " << r.from;
        EXPECT_EQ(f->airActions[0], r.y > 0 ? 2 : 0);
    }
}

TEST_F(CharacterModel, NeutralTurnsTheFighterToItsOpponent) {
    auto f = Fighter();
    auto opponent = Fighter(1);
    f->opponent = opponent.get();
    f->x = 900.0f;
    f->HandleMovementInput();
    EXPECT_EQ(f->facing, -1);
    // Stick right after turning left is a walk back.
    f->stickX = 1;
    f->HandleMovementInput();
    EXPECT_EQ(f->actionId, kActionWalkBack);
}

TEST_F(CharacterModel, AirRecoveryNeedsADirectionAndAButton) {
    auto opponent = Fighter(1);
    auto recover = [&](auto setUp) {
        auto f = Fighter();
        f->opponent = opponent.get();
        f->SetAction(kActionFirstHitReaction);
        f->y = 80.0f;
        f->limitCounter = 40;
        setUp(*f);
        f->TryRecovery();
        return std::pair<int16_t, int16_t>{f->actionId, f->limitCounter};
    };
    CInputManager device;
    auto player = [&](int32_t stickX, int32_t button) {
        return [&device, stickX, button](ModelFighter& f) {
            f.inputDevice = &device;
            f.stickX = stickX;
            if (button >= 0) f.buttons[button] = 3;
        };
    };
    EXPECT_EQ(recover(player(1, 0)), (std::pair<int16_t, int16_t>{180, 0}));
    EXPECT_EQ(recover(player(-1, 3)), (std::pair<int16_t, int16_t>{181, 0}));
    EXPECT_EQ(recover(player(1, 4)).first, 50);  // button 5 does not count
    EXPECT_EQ(recover(player(0, 0)).first, 50);
    EXPECT_EQ(recover([](ModelFighter& f) { f.limitCounter = 100; }).first, 50);
    EXPECT_EQ(recover([](ModelFighter& f) { f.y = 0.0f; }).first, 50);
    calls.practice.recovery = 1;
    EXPECT_EQ(recover([](ModelFighter& f) { f.controlMode = kControlPracticeDummy; }).first, 181);
    calls.practice.recovery = 7;
    EXPECT_EQ(recover([](ModelFighter& f) { f.controlMode = kControlPracticeDummy; }).first, 50);

    auto delayed = Fighter();
    delayed->SetAction(kActionFirstHitReaction);
    delayed->y = 80.0f;
    delayed->recoveryDelay = 3;
    delayed->stickX = 1;
    delayed->buttons[0] = 1;
    delayed->inputDevice = &device;
    delayed->TryRecovery();
    EXPECT_EQ(delayed->recoveryDelay, 2);
    EXPECT_EQ(delayed->actionId, kActionFirstHitReaction);
}

TEST_F(CharacterModel, MovementAddsThePushAndTheOpponentsPullAndStopsAtWalls) {
    auto f = Fighter(1);
    auto opponent = Fighter(0);
    f->opponent = opponent.get();
    opponent->opponent = f.get();
    f->x = 600.0f;
    f->speedX = 3.0f;
    f->pushVelocity = 1.0f;
    opponent->opponentVelocity = 2.0f;
    f->horizontalMoveFactor = 2.0f;
    f->ApplyMovement();
    EXPECT_FLOAT_EQ(f->x, 588.0f);  // (1 + 3 + 2) x facing -1 x 2

    opponent->opponentVelocity = 0.0f;
    f->horizontalMoveFactor = 1.0f;
    f->pushVelocity = 0.0f;
    f->x = 40.0f;
    f->ApplyMovement();  // into the left wall
    EXPECT_FLOAT_EQ(f->x, 40.0f);
    f->speedX = -3.0f;
    f->ApplyMovement();  // away from it
    EXPECT_FLOAT_EQ(f->x, 43.0f);

    f->x = 20.0f;  // outside the stage
    f->speedX = 0.0f;
    f->ApplyMovement();
    EXPECT_FLOAT_EQ(f->x, 40.0f);

    f->x = 600.0f;
    f->speedX = 3.0f;
    ::Environment::SetGroundHeight(590.0f, 599.0f, 10.0f);  // a step up ahead
    f->ApplyMovement();
    EXPECT_FLOAT_EQ(f->x, 600.0f);
    ClearGroundHeights();

    f->y = 4.0f;
    f->speedY = -10.0f;
    f->ApplyMovement();
    EXPECT_FLOAT_EQ(f->y, 0.0f);  // landed on the ground

    f->hitStop = 1;
    f->ApplyMovement();
    EXPECT_FLOAT_EQ(f->x, 597.0f);
    f->hitStop = 0;
    opponent->timeStop = 5;
    f->ApplyMovement();
    EXPECT_FLOAT_EQ(f->x, 597.0f);
}

TEST_F(CharacterModel, TheDecisionWaitsOutHitStopAndTheOpponentsTimeStop) {
    auto f = Fighter();
    auto opponent = Fighter(1);
    f->opponent = opponent.get();
    f->limitCounter = 30;
    f->hitStop = 2;
    f->UpdateMovementAndDecision();
    EXPECT_EQ(f->decisions, 0);
    f->hitStop = 0;
    opponent->timeStop = 1;
    f->UpdateMovementAndDecision();
    EXPECT_EQ(f->decisions, 0);
    opponent->timeStop = 0;
    f->limitGrace = 5;
    f->UpdateMovementAndDecision();
    EXPECT_EQ(f->decisions, 1);
    EXPECT_EQ(f->limitCounter, 30);
    f->limitGrace = 0;
    f->UpdateMovementAndDecision();
    EXPECT_EQ(f->limitCounter, 0);
}

// ---- Status passes ----

TEST_F(CharacterModel, SettlingAppliesTheTimeStopRequestAndBoundsHealth) {
    auto f = Fighter();
    f->timeStop = 3;
    f->SettleStatus();
    EXPECT_EQ(f->timeStop, 2);
    f->timeStopRequest = 10;
    f->SettleStatus();
    EXPECT_EQ(f->timeStop, 10);
    EXPECT_EQ(f->timeStopRequest, 0);

    f->health = 12000;
    f->recoverableHealth = -4;
    f->opponentVelocity = 3.0f;
    f->horizontalMoveFactor = 0.5f;
    f->SettleStatus();
    EXPECT_EQ(f->health, kRoundHealth);
    EXPECT_EQ(f->recoverableHealth, kRoundHealth);
    EXPECT_EQ(f->opponentVelocity, 0.0f);
    EXPECT_EQ(f->horizontalMoveFactor, 1.0f);

    f->SetAction(kActionFirstHitReaction);  // during a combo the recoverable part stays
    f->health = -20;
    f->SettleStatus();
    EXPECT_EQ(f->health, 0);
    EXPECT_EQ(f->recoverableHealth, kRoundHealth);
}

TEST_F(CharacterModel, SettlingTakesTheWeatherAndTheEffectiveSkillLevels) {
    auto f = Fighter();
    g_activeWeather = 7;
    f->skillLevels[0] = 2;
    f->skillLevels[5] = 0;
    f->SettleStatus();
    EXPECT_EQ(f->weather, 7);
    EXPECT_EQ(f->effectiveSkillLevels[0], 2);
    EXPECT_EQ(f->effectiveSkillLevels[1], 0);
    f->weatherFlags[1] = 1;  // weather 9: every owned skill at level 4
    f->weatherSuppression = 3;
    f->SettleStatus();
    EXPECT_EQ(f->weather, kNoWeather);
    EXPECT_EQ(f->effectiveSkillLevels[0], 4);
    EXPECT_EQ(f->effectiveSkillLevels[5], 4);
    // The round reset makes the four first versions available; a later
    // version nobody raised stays out.
    EXPECT_EQ(f->effectiveSkillLevels[1], 4);
    EXPECT_EQ(f->effectiveSkillLevels[6], 0);
}

TEST_F(CharacterModel, TimersStandStillInHitStopAndTheOpponentsTimeStop) {
    auto f = Fighter();
    auto opponent = Fighter(1);
    f->opponent = opponent.get();
    f->meleeInvulnerable = 5;
    f->phaseTimer = 5;
    f->spirit = 0;
    opponent->timeStop = 2;
    f->CountDownTimers();
    EXPECT_EQ(f->meleeInvulnerable, 5);
    opponent->timeStop = 0;
    f->hitStop = 2;
    f->CountDownTimers();
    EXPECT_EQ(f->hitStop, 1);
    EXPECT_EQ(f->meleeInvulnerable, 5);
    EXPECT_EQ(f->spirit, 0);
    f->hitStop = 0;
    f->CountDownTimers();
    EXPECT_EQ(f->meleeInvulnerable, 4);
    EXPECT_EQ(f->phaseTimer, 4);
    EXPECT_EQ(f->spirit, 6);
    f->phaseTimer = -1;
    f->CountDownTimers();
    EXPECT_EQ(f->phaseTimer, -1);
}

TEST_F(CharacterModel, TheLimitClearsOnceTheGraceHasRunOutOutsideHitReactions) {
    auto f = Fighter();
    f->limitCounter = 60;
    f->limitGrace = 2;
    f->CountDownTimers();
    EXPECT_EQ(f->limitCounter, 60);
    EXPECT_EQ(f->limitGrace, 1);
    f->SetAction(kActionFirstHitReaction);
    f->CountDownTimers();
    EXPECT_EQ(f->limitCounter, 60);
    EXPECT_EQ(f->limitGrace, 0);
    f->SetAction(kActionStand);
    f->CountDownTimers();
    EXPECT_EQ(f->limitCounter, 0);

    f->limitCounter = 60;
    f->limitGrace = 9;
    f->SetAction(kActionGetUpBack);
    f->CountDownTimers();
    EXPECT_EQ(f->limitCounter, 0);
    EXPECT_EQ(f->limitGrace, 0);

    f->SetAction(kActionStand);
    f->currentFrameData->frameFlags = kFrameThrowProof;
    f->CountDownTimers();
    f->currentFrameData->frameFlags = 0;
    EXPECT_EQ(f->throwInvulnerable, 10);
}

// ---- Round reset ----

TEST_F(CharacterModel, TheRoundStartsWithTheFightersFacingEachOther) {
    for (uint8_t side : {0, 1}) {
        PlayerSetup setup;
        setup.side = side;
        ModelFighter f(setup);
        f.x = 3.0f;
        f.speedX = f.speedY = f.gravity = 2.0f;
        f.hitStop = f.timeStop = f.guardDisabled = f.limitCounter = 9;
        f.attackFactor = f.damageFactors[2] = 3.0f;
        f.weatherFlags[3] = 1;
        f.cardGauge = 400;
        f.handCapacity = 2;
        f.skillLevels[4] = 3;
        g_activeWeather = 11;
        f.ResetForRound();
        EXPECT_EQ(f.x, side == 0 ? 480.0f : 800.0f);
        EXPECT_EQ(f.facing, side == 0 ? 1 : -1);
        EXPECT_EQ(f.health, kRoundHealth);
        EXPECT_EQ(f.maxHealth, kRoundHealth);
        EXPECT_EQ(f.recoverableHealth, kRoundHealth);
        EXPECT_EQ(f.spirit, kFullSpirit);
        EXPECT_EQ(f.spiritCapacity, kFullSpirit);
        EXPECT_EQ(f.weather, 11);
        EXPECT_EQ(f.speedX + f.speedY + f.gravity, 0.0f);
        EXPECT_EQ(f.hitStop + f.timeStop + f.guardDisabled + f.limitCounter, 0);
        EXPECT_EQ(f.attackFactor, 1.0f);
        EXPECT_EQ(f.damageFactors[2], 1.0f);
        EXPECT_EQ(f.weatherFlags[3], 0);
        EXPECT_EQ(f.cardGauge, 0);
        EXPECT_EQ(f.handCapacity, kHandCapacity);
        EXPECT_EQ(f.skillLevels[4], kSkillUnavailable);
        EXPECT_EQ(f.actionId, kActionStand);
        EXPECT_EQ(f.phaseTimer, -1);
        EXPECT_EQ(f.shadow, 1);
        EXPECT_EQ(f.inputHistory.size(), 90u);
        EXPECT_TRUE(calls.lastDeck->shuffled);
    }
}

}  // namespace dorna::model_test

namespace dorna::model_test {

// ---- Damage scale ----

// An attack object that is neither fighter: its hits take the damage-rate
// data of its source.
class Shot : public AttackObject {
public:
    void Update() override {}
    void StartAction() override {}
};

TEST_F(CharacterModel, TheDamageScaleMultipliesItsTermsInOrder) {
    auto f = Fighter();
    auto defender = Fighter(1);
    f->opponent = defender.get();
    f->attackFactor = 1.2f;
    defender->defenceFactor = 0.5f;
    f->comboDamageRate = 0.8f;
    const float base = 1.2f * 0.5f * 0.8f;
    struct Row {
        const char* name;
        int16_t health;
        int8_t skillSlot;
        uint32_t attackFlags;
        uint8_t rateFlags;
        float factor;
    };
    const Row rows[] = {
        {"full health", 10000, -1, 0, 0, 1.0f},
        {"half health", 5000, -1, 0, 0, 0.85f},
        {"no health", 0, -1, 0, 0, 0.7f},
        {"below zero", -5, -1, 0, 0, 0.7f},
        {"skill at level 2", 10000, 3, 0, 0, 1.2f},
        {"skill slot out of range", 10000, 40, 0, 0, 1.0f},
        {"second damage factor", 10000, -1, 0x1000, 0, 1.25f},
        {"third damage factor", 10000, -1, 0x800, 0, 1.5f},
        {"two rate flags of 0.8", 10000, -1, 0, 0x3, 0.64f},
        {"two rate flags of 0.85", 10000, -1, 0, 0x18, 0.7225f},
        {"every rate flag", 10000, -1, 0, 0x1F, 0.8f * 0.8f * 0.8f * 0.85f * 0.85f},
    };
    f->effectiveSkillLevels[3] = 2;
    f->damageFactors[1] = 1.25f;
    f->damageFactors[2] = 1.5f;
    for (const Row& r : rows) {
        defender->health = r.health;
        f->skillSlot = r.skillSlot;
        f->currentFrameData->attackFlags = r.attackFlags;
        f->comboFlags = r.rateFlags;
        EXPECT_NEAR(f->ComputeComboDamageScale(), base * r.factor, 1e-6f) << r.name;
    }
}

TEST_F(CharacterModel, ScaledDamageUsesTheSnapshotOfHealthAndFrame) {
    auto f = Fighter();
    auto defender = Fighter(1);
    f->opponent = defender.get();
    f->currentFrameData->attackValues[CharacterFrameData::kDamage] = 1000;
    f->currentFrameData->attackValues[CharacterFrameData::kSecondDamage] = 301;
    f->BuildWorldHitBoxes();
    defender->health = 5000;
    defender->BuildWorldHitBoxes();  // the snapshot of half health
    defender->health = 10000;
    EXPECT_FLOAT_EQ(f->ComputeComboDamageScale(), 1.0f);
    EXPECT_FLOAT_EQ(f->ComputeSnapshotDamageScale(), 0.85f);
    EXPECT_EQ(f->ComputeScaledDamage(), 850);
    EXPECT_EQ(f->ComputeScaledSecondDamage(), 255);  // 255.85 truncated

    // A shot hits with its source's combo rate and flags, its owner's factors.
    auto source = Fighter();
    source->comboDamageRate = 0.5f;
    source->comboFlags = 0x8;
    Shot shot;
    shot.owner = f.get();
    shot.source = source.get();
    shot.opponent = defender.get();
    f->attackFactor = 2.0f;
    EXPECT_FLOAT_EQ(shot.ComputeComboDamageScale(), 2.0f * 0.5f * 0.85f);
}

// ---- World boxes ----

TEST_F(CharacterModel, FrameBoxesBecomeWorldBoxesMirroredByFacing) {
    auto f = Fighter();
    f->AddAction(400, {1}, 0);
    CharacterFrameData& frame = f->ownSequenceMap[400]->frames[0];
    frame.attackBoxes = {{10, -50, 30, -20}};
    frame.attackBoxEdges = {std::nullopt};
    frame.hurtBoxes = {{-20, -80, 20, 0}, {0, 0, 1, 1}};
    frame.pushBox = FrameBox{-15, -70, 15, 0};
    f->SetAction(400);
    f->x = 100.4f;  // rounded up to 101
    f->y = 10.0f;
    f->health = 77;
    f->contactState = 2;
    f->remainingHits = 3;
    f->BuildWorldHitBoxes();
    ASSERT_EQ(f->attackBoxCount, 1);
    ASSERT_EQ(f->hurtBoxCount, 2);
    EXPECT_EQ(f->worldAttackBoxes[0], (FrameBox{111, -60, 131, -30}));
    EXPECT_EQ(f->worldHurtBoxes[0], (FrameBox{81, -90, 121, -10}));
    EXPECT_EQ(f->attackBoxRotation[0], nullptr);
    ASSERT_NE(f->collisionBox, nullptr);
    EXPECT_EQ(*f->collisionBox, (FrameBox{86, -80, 116, -10}));
    EXPECT_EQ(f->snapshot.health, 77);
    EXPECT_EQ(f->snapshot.contactState, 2);
    EXPECT_EQ(f->snapshot.remainingHits, 3);
    EXPECT_EQ(f->snapshot.frame, &frame);
    EXPECT_EQ(f->snapshot.actionId, 400);

    f->facing = -1;
    f->BuildWorldHitBoxes();
    EXPECT_EQ(f->worldAttackBoxes[0], (FrameBox{71, -60, 91, -30}));
    EXPECT_EQ(f->snapshot.facing, -1);

    frame.pushBox.reset();
    f->BuildWorldHitBoxes();
    EXPECT_EQ(f->collisionBox, nullptr);
}

TEST_F(CharacterModel, RotatedBoxesKeepTheirEdgesAndTheExtraBoxFitsInFive) {
    auto f = Fighter();
    f->AddAction(401, {1}, 0);
    CharacterFrameData& frame = f->ownSequenceMap[401]->frames[0];
    frame.attackBoxes = {{0, 0, 10, 10}, {0, 0, 4, 6}};
    frame.attackBoxEdges = {OrientedBoxEdges{1, 2, 3, 4}, std::nullopt};
    frame.hurtBoxes = {{0, 0, 2, 2}};
    frame.frameFlags = kFrameRotateHurtBoxes | kFrameHurtFromAttackBoxes;
    f->SetAction(401);
    f->extraAttackBox = std::make_unique<ExtraAttackBox>();
    f->extraAttackBox->right = 5;
    f->extraAttackBox->bottom = 5;
    f->extraAttackBox->angle = 90;
    f->BuildWorldHitBoxes();
    ASSERT_EQ(f->attackBoxCount, 3);
    ASSERT_EQ(f->hurtBoxCount, 2);
    ASSERT_NE(f->attackBoxRotation[0], nullptr);
    EXPECT_EQ(*f->attackBoxRotation[0], (OrientedBoxEdges{1, 2, 3, 4}));
    EXPECT_EQ(f->attackBoxRotation[1], nullptr);
    EXPECT_NE(f->attackBoxRotation[2], nullptr);
    EXPECT_NE(f->hurtBoxRotation[0], nullptr);
    // The extra box hurts too, with the same rotation.
    EXPECT_EQ(f->worldHurtBoxes[1], f->worldAttackBoxes[2]);
    EXPECT_EQ(f->hurtBoxRotation[1], f->attackBoxRotation[2]);

    f->facing = -1;
    f->BuildWorldHitBoxes();
    EXPECT_EQ(*f->attackBoxRotation[0], (OrientedBoxEdges{3, -4, 1, -2}));

    // Six frame boxes: five fit, the extra box finds no room.
    frame.attackBoxes.assign(6, FrameBox{0, 0, 1, 1});
    frame.attackBoxEdges.assign(6, std::nullopt);
    f->BuildWorldHitBoxes();
    EXPECT_EQ(f->attackBoxCount, 5);
    EXPECT_EQ(f->hurtBoxCount, 1);
}

// ---- Opponents, spell backgrounds ----

class RecordingObjects : public ICharacterObjectManager {
public:
    explicit RecordingObjects(std::vector<std::string>* log) : log_(log) {}
    CharacterObject* CreateObject(CharacterObject*, AttackObject*, int16_t action, float, float,
                                  int8_t, int8_t, const float*, int32_t count) override {
        log_->push_back("create " + std::to_string(action) + "/" + std::to_string(count));
        return nullptr;
    }
    void Clear() override { log_->push_back("clear"); }
    void UpdateStatus() override {}
    void Update() override {}
    void Draw(int8_t) override {}
    void DrawShadows() override {}
    void DrawDebugBoxes() override {}
    void ReplaceTarget(Character* from, Character* to) override {
        log_->push_back(std::string("retarget ") + (from ? "a" : "-") + (to ? "b" : "-"));
    }
    PooledList<CharacterObject>& GetObjectList() override { return objects_; }

private:
    std::vector<std::string>* log_;
    PooledList<CharacterObject> objects_;
};

TEST_F(CharacterModel, ANewOpponentRetargetsTheFightersObjects) {
    std::vector<std::string> log;
    auto f = Fighter();
    auto a = Fighter(1);
    auto b = Fighter(1);
    f->objectManager = new RecordingObjects(&log);
    f->SetOpponent(a.get());  // none before: nothing to retarget
    f->SetOpponent(b.get());
    f->ResetForRound();
    EXPECT_EQ(log, (std::vector<std::string>{"retarget ab", "clear"}));
    EXPECT_EQ(f->opponent, b.get());
}

TEST_F(CharacterModel, SpellBackgroundsTakeBothSlotsUnlessOneRuns) {
    auto f = Fighter(1);
    auto opponent = Fighter(0);
    f->opponent = opponent.get();
    f->spellBackgrounds = {0, 0, 71};
    f->ShowSpellBackground(2, 120);
    EXPECT_EQ(calls.backgrounds, (std::vector<std::vector<int32_t>>{{0, 71}, {1, 71}}));
    EXPECT_EQ(f->spellBackgroundTimer, 120);
    EXPECT_EQ(f->spellBackgroundIndex, 2);
    calls.backgrounds.clear();
    f->spellBackgroundTimer = 0;
    opponent->spellBackgroundTimer = 5;
    f->ShowSpellBackground(9, 60);  // no such picture: the slot is emptied
    EXPECT_EQ(calls.backgrounds, (std::vector<std::vector<int32_t>>{{1, 0}}));
    f->spellBackgrounds.clear();  // the fighter releases none it does not own
}

}  // namespace dorna::model_test
