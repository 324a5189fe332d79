// The arcade manager: the opponent order, character 6's stages, the double
// knock-out rule and the cards of a won match.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "battle/BattleManagerArcade.h"
#include "battle/Character.h"
#include "engine/MathUtil.h"
#include "engine/ShellServices.h"
#include "tests/battle/ModeMatch.h"

namespace {

class EarlierData {
public:
    explicit EarlierData(bool missing) : saved_(IsEarlierGameDataMissing()) {
        SetEarlierGameDataMissing(missing);
    }
    ~EarlierData() { SetEarlierGameDataMissing(saved_); }

private:
    bool saved_;
};

using Arcade = ModeMatch<CBattleManagerArcade>;

TEST_F(Arcade, OpponentOrderWithTheEarlierData) {
    EarlierData data(false);
    const std::set<int32_t> candidates = {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 15, 16, 17};
    const std::set<std::vector<int32_t>> pairs = {{18, 19}, {13, 14}, {8, 9}};
    std::set<std::vector<int32_t>> seenPairs;
    for (uint32_t seed = 0; seed < 60; ++seed) {
        SeedRandom(seed);
        battle_->DrawOpponents();
        const std::vector<int32_t> order(battle_->opponents.begin(), battle_->opponents.end());
        ASSERT_EQ(order.size(), 9u);
        EXPECT_EQ(std::set<int32_t>(order.begin(), order.end()).size(), 9u) << "seed " << seed;
        for (int i = 0; i < 7; ++i) EXPECT_TRUE(candidates.count(order[i])) << order[i];
        const std::vector<int32_t> last(order.begin() + 7, order.end());
        EXPECT_TRUE(pairs.count(last)) << last[0] << "," << last[1];
        seenPairs.insert(last);
    }
    EXPECT_EQ(seenPairs, pairs);  // each final pair can come up
}

TEST_F(Arcade, OpponentOrderWithoutTheEarlierData) {
    EarlierData data(true);
    for (uint32_t seed = 0; seed < 20; ++seed) {
        SeedRandom(seed);
        battle_->DrawOpponents();
        std::vector<int32_t> order(battle_->opponents.begin(), battle_->opponents.end());
        ASSERT_EQ(order.size(), 9u);
        EXPECT_EQ(order[7], 18);
        EXPECT_EQ(order[8], 19);
        std::sort(order.begin(), order.begin() + 7);
        EXPECT_EQ(std::vector<int32_t>(order.begin(), order.begin() + 7),
                  (std::vector<int32_t>{0, 1, 3, 4, 15, 16, 17}));
    }
}

// While only some fighters exist the series fights those that do, in the
// drawn order; with none it keeps the order (the load then reports it).
TEST_F(Arcade, OpponentsWithoutAFighterClassAreSkipped) {
    testfighter::Registration five(5);  // with reg_'s id 0
    g_characterFactorySeam.construct[10] = nullptr;
    g_characterFactorySeam.construct[18] = g_characterFactorySeam.construct[19] = nullptr;
    battle_->opponents = {10, 0, 18, 5, 0};
    battle_->SkipMissingOpponents();
    EXPECT_EQ(std::vector<int32_t>(battle_->opponents.begin(), battle_->opponents.end()),
              (std::vector<int32_t>{0, 5, 0}));
    battle_->opponents = {10, 18, 19};
    battle_->SkipMissingOpponents();
    EXPECT_EQ(battle_->opponents.size(), 3u);
}

TEST_F(Arcade, CharacterSixWithoutItsCardFightsOnItsStages) {
    struct Case {
        int32_t character;
        bool holdsCard6;
        int8_t stage;
        bool overridden;
    };
    const Case cases[] = {
        {6, false, 3, true}, {6, false, 16, false}, {6, false, 35, false},
        {6, true, 3, false}, {5, false, 3, false},
    };
    for (const Case& c : cases) {
        for (uint32_t seed = 0; seed < 8; ++seed) {
            MatchSetup s;
            s.players[0].character = c.character;
            s.players[0].deck = c.holdsCard6 ? CardDeck{1, 6, 9} : CardDeck{1, 9};
            s.stage = c.stage;
            SeedRandom(seed);
            battle_->OverrideStage(s);
            const uint32_t next = RandomInt(1000000);
            SeedRandom(seed);
            if (c.overridden) {
                EXPECT_TRUE(s.stage == 14 || s.stage == 16 || s.stage == 35) << int(s.stage);
                RandomInt(3);
            } else {
                EXPECT_EQ(s.stage, c.stage);
            }
            // Only an override draws.
            EXPECT_EQ(RandomInt(1000000), next) << c.character << " stage " << int(c.stage);
        }
    }
}

TEST_F(Arcade, DoubleKnockOutNeverDecidesTheMatch) {
    struct Case {
        uint8_t wins0, wins1, down0, down1;
        uint8_t expect0, expect1;
        int32_t state;
    };
    const Case cases[] = {
        {0, 0, 1, 1, 1, 1, kBattleRoundOver}, {1, 0, 1, 1, 1, 1, kBattleRoundOver},
        {1, 1, 1, 1, 1, 1, kBattleRoundOver}, {1, 0, 0, 1, 2, 0, kBattleMatchOver},
        {0, 0, 1, 0, 0, 1, kBattleRoundOver},
    };
    for (const Case& c : cases) {
        F(0).roundWins = c.wins0;
        F(1).roundWins = c.wins1;
        F(0).down = c.down0;
        F(1).down = c.down1;
        F(0).lost = F(1).lost = 0;
        battle_->state = kBattleFight;
        battle_->roundCounter = 1;
        battle_->CheckRoundEnd();
        EXPECT_EQ(F(0).roundWins, c.expect0);
        EXPECT_EQ(F(1).roundWins, c.expect1);
        EXPECT_EQ(battle_->state, c.state);
        if (c.down0 && c.down1) {
            EXPECT_EQ(battle_->roundCounter, 2);  // the final round comes next
            EXPECT_EQ(F(0).lost + F(1).lost, 0);
        }
    }
}

int g_randomCards = 0;
std::vector<int32_t> g_commonCards;
std::vector<int32_t> g_jobs;
MatchSetup g_nextSetup;

TEST_F(Arcade, WonMatchAwardsCardsAndLoadsTheNextOpponent) {
    shell_->awardRandomCard = [] { ++g_randomCards; };
    shell_->awardCommonCardFor = [](int32_t id) { g_commonCards.push_back(id); };
    mode_->startLoaderJob = [](int32_t job) { g_jobs.push_back(job); };
    mode_->setNextOpponent = [](const MatchSetup& s) { g_nextSetup = s; };
    mode_->getCharacterStage = [](int32_t id) { return id + 20; };
    mode_->getCharacterBgm = [](int32_t id) { return id + 40; };
    struct Case {
        uint8_t opponentWins;
        int randomCards;
    };
    for (const Case c : {Case{0, 2}, Case{1, 1}}) {
        g_randomCards = 0;
        g_commonCards.clear();
        g_jobs.clear();
        F(0).characterId = 4;
        F(1).characterId = 11;
        battle_->setup.players[0].character = 4;
        battle_->opponents = {4, 7};
        F(1).lost = 1;
        F(1).roundWins = c.opponentWins;
        battle_->SetState(kBattleMatchOver);
        EXPECT_EQ(g_randomCards, c.randomCards);
        EXPECT_EQ(g_commonCards, std::vector<int32_t>{11});
        EXPECT_EQ(g_jobs, std::vector<int32_t>{4});
        // The next opponent is the player's own fighter: the other palette.
        EXPECT_EQ(g_nextSetup.players[1].character, 4);
        EXPECT_EQ(g_nextSetup.players[1].palette, 1);
        EXPECT_EQ(g_nextSetup.stage, 24);
        EXPECT_EQ(g_nextSetup.music, 44);
        EXPECT_EQ(battle_->opponents.size(), 2u);  // taken off only at the next stage
    }
    // A lost match: the player's common card, nothing loaded.
    g_randomCards = 0;
    g_commonCards.clear();
    g_jobs.clear();
    F(1).lost = 0;
    F(0).lost = 1;
    battle_->SetState(kBattleMatchOver);
    EXPECT_EQ(g_randomCards, 0);
    EXPECT_EQ(g_commonCards, std::vector<int32_t>{4});
    EXPECT_TRUE(g_jobs.empty());
}

TEST_F(Arcade, ResultsEndTheSeriesAfterALossOrTheLastOpponent) {
    static int fadeOuts = 0;
    static int menus = -1;
    fadeOuts = 0;
    shell_->startScreenFadeOut = [](uint32_t, int32_t) { ++fadeOuts; };
    shell_->openBattleMenu = [](int32_t kind) { menus = kind; };
    struct Case {
        size_t opponentsLeft;
        uint8_t playerLost;
        int32_t state;
        uint8_t advancing;
    };
    const Case cases[] = {
        {0, 0, kBattleExit, 0}, {3, 1, kBattleExit, 0}, {3, 0, kBattleResults, 1}};
    for (const Case& c : cases) {
        battle_->opponents.assign(c.opponentsLeft, 5);
        F(0).lost = c.playerLost;
        battle_->advancing = 0;
        battle_->state = kBattleResults;
        menus = -1;
        battle_->UpdateResult();  // no win quote here: it has played at once
        EXPECT_EQ(battle_->state, c.state);
        EXPECT_EQ(battle_->advancing, c.advancing);
        EXPECT_EQ(menus, c.state == kBattleExit ? 2 : -1);
    }
    EXPECT_EQ(fadeOuts, 1);
}

}  // namespace
