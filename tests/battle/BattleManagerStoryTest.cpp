// The story manager: lives, damage scores, stage values to outcomes and
// labels, the round-over slow motion, continues and the replay's scenario
// passes.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "battle/BattleEffect.h"
#include "battle/BattleManagerStory.h"
#include "battle/Character.h"
#include "battle/CharacterObject.h"
#include "battle/StageManager.h"
#include "battle/StoryRunner.h"
#include "common/battle/EffectManager.h"
#include "tests/battle/ModeMatch.h"
#include "tools/PatternFormat.h"

namespace {

// A scripted story runner: stage values from a list, labels recorded, a
// scenario that ends after a set number of steps.
class FakeRunner : public StoryRunner {
public:
    void Start(int32_t, CInputManager*, int32_t) override {}
    void PrepareNextMatch(PlayerSetup*) override {}
    void LoadStageScenario() override { ++counter; }
    int8_t PopStageValue() override {
        if (pending.empty()) return 0;
        const int8_t v = pending.front();
        pending.pop_front();
        return v;
    }
    void RestoreStageValues() override { pending = full; }
    int32_t StageCounter() const override { return counter; }
    int32_t StageTotal() const override { return total; }
    bool JumpToLabel(const char* label) override {
        labels.emplace_back(label);
        return knownLabels;
    }
    int32_t UpdateScenario() override {
        ++steps;
        return stepsLeft > 0 ? stepsLeft-- : 0;
    }
    void DrawScenario() override {}
    void ClearScenario() override {}
    void ResetScenario() override { ++resets; }
    void AddScores(int32_t d, int32_t t, int32_t p) override { scores.push_back({d, t, p}); }

    std::deque<int8_t> pending, full;
    int32_t counter = 1, total = 3;
    std::vector<std::string> labels;
    bool knownLabels = true;
    int32_t stepsLeft = 0, steps = 0, resets = 0;
    std::vector<std::vector<int32_t>> scores;
};

class Story : public ModeMatch<CBattleManagerStory> {
protected:
    void SetUp() override {
        ModeMatch::SetUp();
        saved_ = g_storyRunner;
        g_storyRunner = &runner_;
        savedStage_ = g_currentStageId;
        F(0).roundWins = 3;
    }
    void TearDown() override {
        g_storyRunner = saved_;
        g_currentStageId = savedStage_;
        ModeMatch::TearDown();
    }
    // A story loaded with its next opponent in slot 2; the opponent now.
    Character* LoadWithNextOpponent() {
        MatchSetup setup;
        setup.players[1].side = 1;
        battle_->Load(setup);
        PlayerSetup next;
        next.side = 1;
        cm_->CreateCharacter(2, next);
        return &F(1);
    }
    FakeRunner runner_;
    StoryRunner* saved_ = nullptr;
    uint8_t savedStage_ = 0;
};

TEST(StoryScores, DamageScoreThresholds) {
    struct Case {
        int32_t tally, before, score;
    };
    const Case cases[] = {{5001, 0, -3}, {5000, 0, -2}, {2501, 0, -2}, {2500, 0, -1},
                          {1, 0, -1},    {0, 0, 0},     {0, -2, -2},   {-40, -1, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(CBattleManagerStory::DamageScore(c.tally, c.before), c.score) << c.tally;
}

TEST(StoryScores, StageValueToSlowMotionAndAnnouncement) {
    struct Case {
        int32_t value;
        uint32_t slow;
        int32_t effect;
    };
    const Case cases[] = {{0, 0, 22},   {1, 120, 18}, {2, 180, 17}, {3, 0, 22},
                          {4, 120, 18}, {5, 180, 17}, {6, 0, -1},   {-1, 0, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(CBattleManagerStory::RoundOverSlowFrames(c.value), c.slow) << c.value;
        EXPECT_EQ(CBattleManagerStory::RoundOverEffect(c.value), c.effect) << c.value;
    }
}

TEST_F(Story, StockOfThreeSurvivesThreeKnockOutsAndTheFourthLoses) {
    for (int ko = 1; ko <= 4; ++ko) {
        F(0).down = 2;
        battle_->state = kBattleFight;
        battle_->CheckRoundEnd();
        if (ko < 4) {
            EXPECT_EQ(F(0).roundWins, 3 - ko);
            EXPECT_EQ(battle_->state, kBattleRoundOver);
            EXPECT_EQ(F(0).lost, 0);
        } else {
            EXPECT_EQ(F(0).lost, 1);
            EXPECT_EQ(battle_->state, kBattleMatchOver);
        }
    }
}

TEST_F(Story, StageValueAtTheLossChoosesAScriptedFinish) {
    struct Case {
        int8_t value;
        uint8_t down;
    };
    const Case cases[] = {{0, 2}, {2, 2}, {3, 3}, {4, 3}, {5, 3}, {6, 2}};
    for (const Case& c : cases) {
        runner_.pending = {c.value};
        F(0).roundWins = 0;
        F(0).down = 2;
        F(0).lost = 0;
        battle_->CheckRoundEnd();
        EXPECT_EQ(F(0).down, c.down) << int(c.value);
        EXPECT_EQ(F(1).cardPhaseTimeLeft, -1);
        EXPECT_EQ(battle_->state, kBattleMatchOver);
    }
}

TEST_F(Story, ResultsLabelByOutcome) {
    struct Case {
        const char* name;
        uint8_t playerLost, playerDown, opponentDown, stage;
        const char* label;  // null: no label, straight to the exit
    };
    const Case cases[] = {
        {"scripted loss", 1, 3, 0, 2, "Timeout"}, {"loss", 1, 2, 0, 2, "Lose"},
        {"loss on stage 6", 1, 2, 0, 6, nullptr}, {"scripted loss on 6", 1, 3, 0, 6, "Timeout"},
        {"scripted win", 0, 0, 3, 2, "Timeout"},  {"win", 0, 0, 2, 2, "Win"},
    };
    for (const Case& c : cases) {
        runner_.labels.clear();
        F(0).lost = c.playerLost;
        F(0).down = c.playerDown;
        F(1).down = c.opponentDown;
        g_currentStageId = c.stage;
        battle_->SetState(kBattleResults);
        if (c.label) {
            EXPECT_EQ(runner_.labels, std::vector<std::string>{c.label}) << c.name;
            EXPECT_EQ(battle_->state, kBattleResults) << c.name;
        } else {
            EXPECT_TRUE(runner_.labels.empty()) << c.name;
            EXPECT_EQ(battle_->state, kBattleExit) << c.name;
        }
    }
}

TEST_F(Story, OpponentsCardPhasesLeadToRoundOverOrIntermission) {
    struct Case {
        int8_t value;
        int32_t state;
        const char* label;
    };
    const Case cases[] = {{1, kBattleRoundOver, nullptr},
                          {9, kBattleRoundOver, nullptr},
                          {10, kBattleDialogue, "Intermission10"},
                          {12, kBattleDialogue, "Intermission12"}};
    for (const Case& c : cases) {
        runner_.labels.clear();
        runner_.pending = {c.value};
        Character& o = F(1);
        o.controlMode = kControlStoryCards;
        o.hand.assign(2, HandCard{});
        o.hand[0].id = o.hand[1].id = 250;
        o.hand[1].cost = 4000;
        o.down = 2;
        battle_->state = kBattleFight;
        battle_->CheckRoundEnd();
        EXPECT_EQ(battle_->state, c.state) << int(c.value);
        EXPECT_EQ(battle_->stageValue, c.value);
        EXPECT_EQ(o.maxHealth, 4000);  // the next phase's HP
        if (c.label)
            EXPECT_EQ(runner_.labels, std::vector<std::string>{c.label});
        else
            EXPECT_TRUE(runner_.labels.empty());
        EXPECT_EQ(o.lost, 0);
    }
}

// A card-driven opponent knocked out of a phase has its next phase's health
// in the update it gets up, in the round over and in the scene between two
// phases alike, before the fight goes on: its own declaration restores it
// only frames into the fight.
TEST_F(Story, AnOpponentGetsUpWithItsNextPhasesHealth) {
    runner_.stepsLeft = 1000;  // the scene lasts
    for (const int32_t state : {kBattleRoundOver, kBattleDialogue}) {
        SCOPED_TRACE(state);
        Character& o = F(1);
        o.controlMode = kControlStoryCards;
        o.hand.assign(1, HandCard{});
        o.hand[0].id = 13;
        o.maxHealth = 4000;
        o.health = 0;
        o.down = 2;
        o.ready = 0;
        o.SetAction(99);
        F(0).down = 0;
        F(0).ready = 1;
        battle_->stageValue = 0;
        battle_->state = state;
        battle_->stateFrame = 0;
        for (int i = 0; i < 1000 && o.down != 0; ++i) {
            ++battle_->stateFrame;
            if (state == kBattleRoundOver)
                battle_->UpdateRoundEnd();
            else
                battle_->UpdateDialogue();
        }
        ASSERT_EQ(o.down, 0) << "got up";
        EXPECT_EQ(o.health, 4000);
    }
}

// A scene between two phases paged through at once hands over to the round's
// end, which waits for the opponent knocked out of the first to stand: the
// fight's check then goes on with the next phase. It went straight back to the fight with the
// opponent still down, whose knock-out ended that phase too, and the match with it.
TEST_F(Story, APhaseAfterAQuickSceneIsFoughtOnceTheOpponentStands) {
    Character& o = F(1);
    o.controlMode = kControlStoryCards;
    o.hand.assign(2, HandCard{});
    o.hand[0].id = 10;
    o.hand[1].id = 0;
    o.hand[1].cost = 2500;
    o.handCount = 2;
    o.maxHealth = 2000;
    o.health = 0;
    o.down = 2;
    o.SetAction(99);
    runner_.pending = {10};
    runner_.stepsLeft = 0;  // the scene ends at its first step
    battle_->state = kBattleFight;
    battle_->CheckRoundEnd();
    ASSERT_EQ(battle_->state, kBattleDialogue);
    int frames = 0;
    for (; frames < 1000 && battle_->state != kBattleFight; ++frames) {
        ++battle_->stateFrame;
        if (battle_->state == kBattleDialogue)
            battle_->UpdateDialogue();
        else
            battle_->UpdateRoundEnd();
    }
    ASSERT_EQ(battle_->state, kBattleFight);
    EXPECT_GT(frames, 1);
    EXPECT_EQ(o.down, 0);
    battle_->CheckRoundEnd();
    EXPECT_EQ(battle_->state, kBattleFight) << "the second phase is fought";
    EXPECT_EQ(o.hand.size(), 1u);
    EXPECT_EQ(o.lost, 0);
}

// Whoever stands in the story's fight at no health, got there by whatever
// took it without reporting the knock-out, is knocked out at the round
// check: the player loses a life, the opponent its phase.
TEST_F(Story, NobodyFightsOnAtNoHealth) {
    for (const int side : {0, 1}) {
        SCOPED_TRACE(side);
        Character& o = F(1);
        o.controlMode = kControlStoryCards;
        o.hand.assign(2, HandCard{});
        o.hand[1].cost = 350;
        F(0).roundWins = 3;
        for (int s = 0; s < 2; ++s) {
            F(s).health = F(s).maxHealth = 1000;
            F(s).down = 0;
        }
        F(side).health = 0;
        battle_->state = kBattleFight;
        battle_->CheckRoundEnd();
        EXPECT_EQ(battle_->state, kBattleRoundOver);
        EXPECT_EQ(F(side).down, 2);
        EXPECT_EQ(F(0).roundWins, side == 0 ? 2 : 3);
        EXPECT_EQ(o.hand.size(), side == 1 ? 1u : 2u);
    }
}

TEST_F(Story, DoubleKnockOutAtTheLastPhaseGoesToThePlayer) {
    F(0).down = 2;
    F(1).down = 2;
    F(1).controlMode = kControlStoryCards;
    F(1).hand.clear();
    F(0).damageTally = 3000;
    battle_->CheckRoundEnd();
    EXPECT_EQ(F(0).down, 0);
    EXPECT_EQ(F(0).lost, 0);
    EXPECT_EQ(F(1).lost, 1);
    EXPECT_EQ(F(0).roundWins, 2);  // the life is still lost
    EXPECT_EQ(battle_->state, kBattleMatchOver);
    ASSERT_EQ(runner_.scores.size(), 1u);
    EXPECT_EQ(runner_.scores[0], (std::vector<int32_t>{-2, 0, 0}));
}

// An opponent that ends its last phase itself (its knock-out word set to 3
// while it still stands) ends the battle at the next check, with no further
// phase taken from its hand.
TEST_F(Story, OpponentsOwnEndWordEndsTheBattle) {
    Character& o = F(1);
    o.controlMode = kControlStoryCards;
    o.hand.assign(1, HandCard{});
    o.hand[0].id = 16;
    o.health = 5000;
    battle_->state = kBattleFight;
    battle_->CheckRoundEnd();
    EXPECT_EQ(battle_->state, kBattleFight) << "nothing while the word is 0";
    o.down = 3;
    battle_->CheckRoundEnd();
    EXPECT_EQ(battle_->state, kBattleMatchOver);
    EXPECT_EQ(o.hand.size(), 1u);
    EXPECT_EQ(o.lost, 0);
    EXPECT_EQ(runner_.scores.size(), 1u);
}

TEST_F(Story, TimedPhasePenalties) {
    struct Case {
        uint8_t phaseWon, playerDowned;
        int32_t timeLeft;
        int32_t phasePenalty, timeoutPenalty;
    };
    const Case cases[] = {{1, 0, 100, 0, 0},
                          {0, 0, 100, -1, 0},
                          {1, 1, 100, -1, 0},
                          {1, 0, 0, 0, -1},
                          {0, 0, 0, -1, -1}};
    for (const Case& c : cases) {
        battle_->SetState(kBattleIntro);
        battle_->playerDowned = c.playerDowned;
        Character& o = F(1);
        o.controlMode = 0;
        o.frontCardPhaseTime = 600;
        o.cardPhaseTimeLeft = c.timeLeft;
        o.phaseWon = c.phaseWon;
        o.down = 2;
        o.lost = 0;
        battle_->CheckRoundEnd();
        EXPECT_EQ(battle_->phasePenalty, c.phasePenalty);
        EXPECT_EQ(battle_->timeoutPenalty, c.timeoutPenalty);
        EXPECT_EQ(battle_->playerDowned, 0);
    }
}

TEST_F(Story, RoundOverRunsInSlowMotionOnlyWhenTheStageValueAsks) {
    // The world runs only on the steps the fighters' input is read on.
    static int inputs = 0;
    shell_->getReplayState = [] {
        ++inputs;
        return 0;
    };
    struct Case {
        int8_t value;
        int steps;  // world steps in the first 180 updates
    };
    // Slow (one in four) until 120 for 1 and 4, until 180 for 2 and 5.
    for (const Case c :
         {Case{0, 180}, Case{1, 90}, Case{2, 45}, Case{3, 180}, Case{4, 90}, Case{5, 45}}) {
        battle_->stageValue = c.value;
        battle_->state = kBattleRoundOver;
        battle_->stateFrame = 0;
        F(0).ready = F(1).ready = 0;
        F(0).down = F(1).down = 0;
        int steps = 0;
        for (uint32_t f = 1; f <= 180; ++f) {
            battle_->stateFrame = f;
            inputs = 0;
            battle_->UpdateRoundEnd();
            if (inputs > 0) ++steps;
            if (battle_->state != kBattleRoundOver) break;
        }
        EXPECT_EQ(steps, c.steps) << int(c.value);
    }
}

TEST_F(Story, ExitOpensContinueWhileContinuesLast) {
    static int menu = -1;
    shell_->openBattleMenu = [](int32_t kind) { menu = kind; };
    for (const auto& [left, kind] : {std::pair{3, kMenuContinue}, {1, kMenuContinue}, {0, 2}}) {
        battle_->continues = left;
        battle_->SetState(kBattleExit);
        EXPECT_EQ(menu, kind) << left;
    }
}

TEST_F(Story, ContinueRestoresLivesAndReplaysTheStageValues) {
    runner_.full = {1, 10, 4};
    runner_.pending = {};
    runner_.stepsLeft = 5;
    F(0).roundWins = 0;
    battle_->state = kBattleExit;
    battle_->result = 7;
    battle_->Continue();
    EXPECT_EQ(F(0).roundWins, 3);
    EXPECT_EQ(runner_.pending, (std::deque<int8_t>{1, 10, 4}));
    EXPECT_EQ(runner_.resets, 1);
    EXPECT_EQ(runner_.labels, std::vector<std::string>{"Continue"});
    EXPECT_EQ(runner_.steps, 6);  // the "Continue" part ran to its end at once
    EXPECT_EQ(battle_->result, 0);
    EXPECT_EQ(battle_->state, kBattleRoundCall);
    // Without the label the scenario does not step.
    runner_.knownLabels = false;
    runner_.steps = 0;
    battle_->Continue();
    EXPECT_EQ(runner_.steps, 0);
    // A scene that never ends (a page waiting for a button) is cut off.
    runner_.knownLabels = true;
    runner_.stepsLeft = 1 << 30;
    battle_->Continue();
    EXPECT_EQ(runner_.steps, CBattleManagerStory::kContinueSceneSteps);
    EXPECT_EQ(battle_->state, kBattleRoundCall);
}

TEST_F(Story, PlaybackPassesScenarioStatesAndStopsOnButtonTwoHeldTwice) {
    static int32_t button2 = 0;
    shell_->getReplayState = [] { return 2; };
    shell_->getMenuButton = [](int32_t n) { return n == 2 ? button2 : 0; };
    runner_.stepsLeft = 40;  // the intro scenario's steps
    battle_->SetState(kBattleIntro);
    button2 = 1;
    EXPECT_EQ(battle_->Update(), kBattleGoOn);
    EXPECT_EQ(runner_.steps, 41);  // the whole intro within one update
    EXPECT_NE(battle_->state, kBattleIntro);
    button2 = 2;
    EXPECT_EQ(battle_->Update(), kBattleToTitle);
}

TEST_F(Story, PlaybackEndsWhenAScenarioStepEndsTheRun) {
    // The last stage's results return the ending: a replay stops there
    // instead of repeating the step for ever.
    shell_->getReplayState = [] { return 2; };
    runner_.counter = 3;
    runner_.total = 3;
    F(0).lost = 0;
    battle_->SetState(kBattleResults);
    EXPECT_EQ(battle_->Update(), kBattleToTitle);
}

TEST_F(Story, NoRunnerNeverTakesStageValues) {
    g_storyRunner = nullptr;
    F(0).roundWins = 0;
    F(0).down = 2;
    battle_->stageValue = 4;
    battle_->CheckRoundEnd();
    EXPECT_EQ(F(0).down, 2);  // no scripted loss without a story
    EXPECT_EQ(battle_->stageValue, 4);
}

TEST_F(Story, SingleBattleLoadsStraightIntoTheRoundCall) {
    g_storyRunner = nullptr;
    shell_->getGameMode = [] { return 7; };
    mode_->getCharacterStage = [](int32_t id) { return 30 + id; };
    MatchSetup setup;
    setup.players[1].side = 1;
    battle_->continues = 0;
    battle_->Load(setup);
    EXPECT_EQ(battle_->failedResult, 0);
    EXPECT_EQ(battle_->state, kBattleRoundCall);
    EXPECT_EQ(battle_->setup.stage, 30);
    EXPECT_EQ(F(0).roundWins, 3);
    EXPECT_EQ(battle_->continues, 3);
    EXPECT_EQ(battle_->Update(), kBattleGoOn);
}

TEST_F(Story, FighterWithoutAClassEndsTheRun) {
    MatchSetup setup;
    g_characterFactorySeam.construct[10] = nullptr;  // no class (the fixture restores the seam)
    setup.players[1].character = 10;
    setup.players[1].side = 1;
    battle_->Load(setup);
    EXPECT_EQ(battle_->Update(), kBattleToTitle);
    // At a stage change (slot 2 empty): leave the battle.
    setup.players[1].character = 0;
    battle_->Load(setup);
    ASSERT_EQ(battle_->failedResult, 0);
    battle_->StartNextStage();
    EXPECT_EQ(battle_->Update(), kBattleLeave);
}

// The next stage starts with nothing of the last fight's effects: neither
// the old opponent's, nor those its shots made (owned by objects unloaded
// with it), nor the ownerless hit sparks. The old opponent's shots leave
// with it.
TEST_F(Story, TheNextStageStartsWithoutTheLastStagesEffectsAndShots) {
    CEffectManager<EffectObject> effects;
    tools::PatternFile file;
    file.characterVariant = false;
    tools::PatternSequence glow;
    glow.frames.emplace_back();
    glow.frames.back().duration = 100;
    file.records.push_back(tools::PatternRecord::Action(1, glow));
    const std::vector<uint8_t> bytes = tools::EncodePatternFile(file);
    std::string error;
    ASSERT_TRUE(LoadEffectPatternBytes(bytes.data(), bytes.size(), "data/effect/", nullptr,
                                       effects.Textures(), effects.Sequences(),
                                       effects.SequenceQueue(), &error))
        << error;
    g_effectManager = &effects;
    Character* old = LoadWithNextOpponent();
    auto* shot =
        old->objectManager->CreateObject(nullptr, old, 800, 300.0f, 0.0f, -1, 1, nullptr, 0);
    ASSERT_NE(shot, nullptr);
    effects.CreateObject(1, 0.0f, 0.0f, 1, 1, old);
    effects.CreateObject(1, 0.0f, 0.0f, 1, 1, shot);
    effects.CreateObject(1, 0.0f, 0.0f, 1, 1, nullptr);
    battle_->StartNextStage();
    EXPECT_NE(&F(1), old);
    EXPECT_TRUE(F(1).objectManager->GetObjectList().empty());
    EXPECT_TRUE(effects.Objects().empty());
    g_effectManager = nullptr;
}

// The results change the stage only once the loader has the next opponent;
// a load that never ends leaves the battle instead of holding the game.
int g_busyPolls = 0;  // polls the loader still answers busy; -1 for ever

TEST_F(Story, ResultsWaitForTheNextOpponentWithinALimit) {
    struct Case {
        const char* name;
        int busyPolls;
        int32_t result;
        int32_t state;  // after the update
    };
    const Case cases[] = {
        {"loader idle", 0, kBattleGoOn, kBattleIntro},
        {"loading a moment", 3, kBattleGoOn, kBattleIntro},
        {"never done", -1, kBattleLeave, kBattleResults},
    };
    mode_->getLoaderJob = [] {
        if (g_busyPolls == 0) return 0;
        if (g_busyPolls > 0) --g_busyPolls;
        return 4;
    };
    battle_->loaderWaitMs = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Character* old = LoadWithNextOpponent();
        F(0).lost = 0;
        battle_->SetState(kBattleResults);
        runner_.counter = 1;  // of three: stages remain
        g_busyPolls = c.busyPolls;
        EXPECT_EQ(battle_->Update(), c.result);
        EXPECT_EQ(battle_->state, c.state);
        const bool changed = c.state == kBattleIntro;
        EXPECT_EQ(runner_.counter, changed ? 2 : 1);
        EXPECT_EQ(&F(1) != old, changed);
    }
}

TEST_F(Story, AStoryWithoutStagesEndsTheRunWithoutAScenario) {
    runner_.total = 0;
    runner_.counter = 0;
    MatchSetup setup;
    setup.players[1].side = 1;
    battle_->Load(setup);
    EXPECT_EQ(runner_.counter, 0);  // no stage script was loaded
    EXPECT_EQ(battle_->Update(), kBattleToTitle);
}

}  // namespace
