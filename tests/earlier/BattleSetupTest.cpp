// The earlier game's match setup: the mode's reset and what the two match
// set-ups complete.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <vector>

#include "common/Input.h"
#include "common/LoaderJobs.h"
#include "common/TitleNotice.h"
#include "earlier/shell/BattleSetup.h"
#include "earlier/shell/Config.h"
#include "earlier/shell/GameData.h"
#include "earlier/shell/Menu.h"
#include "earlier/shell/PlayerProfile.h"
#include "earlier/shell/ScoreData.h"
#include "engine/MathUtil.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/main/DornaShellState.h"

namespace {

class EarlierBattleSetup : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories("data/csv/tovik");
        fixtures::WriteText("data/csv/tovik/deck.csv",
                            "300,301,302,303,304,305,306,307,308,309,"
                            "310,311,312,313,314,315,316,317,318,319\n");
        InitInputs();
        for (int side = 0; side < 2; ++side) {
            std::copy(std::begin(dorna::GetPlayerProfile(side)->decks),
                      std::end(dorna::GetPlayerProfile(side)->decks), savedDecks_[side]);
            dorna::GetPlayerProfile(side)->SetDefaults();
        }
        dorna::GetPlayerProfile(0)->decks[0] = {7, 8};
        // The mode's loader job 2 records its number instead of making
        // battle objects.
        SetLoaderJobWork([](int32_t job) { g_jobsRun.push_back(job); });
        g_jobsRun.clear();
    }
    // The game-wide profiles get their decks back: a network test reads
    // player 1's to build its setup.
    void TearDown() override {
        JoinLoaderThread();
        SetLoaderJobWork(nullptr);
        for (int side = 0; side < 2; ++side)
            std::copy(std::begin(savedDecks_[side]), std::end(savedDecks_[side]),
                      dorna::GetPlayerProfile(side)->decks);
    }
    static inline std::vector<int32_t> g_jobsRun;
    fixtures::TempDir dir_{true};
    ProfileDeck savedDecks_[2][dorna::PlayerProfile::kDecks];
};

TEST_F(EarlierBattleSetup, TheModeResetsTheSetup) {
    dorna::GetBattleSetup()->players[0].character = 9;
    dorna::GetBattleSetup()->stage = 4;
    dorna::GetBattleSetup()->selectFlag = 0;
    dorna::SetGameMode(dorna::kModeVersus, dorna::kReplayRecord);
    EXPECT_EQ(dorna::GetGameMode(), dorna::kModeVersus);
    EXPECT_EQ(dorna::GetReplayState(), dorna::kReplayRecord);
    EXPECT_EQ(dorna::GetBattleSetup()->players[0].character, 0u);
    EXPECT_EQ(dorna::GetBattleSetup()->players[1].character, 1u);
    EXPECT_EQ(dorna::GetBattleSetup()->stage, 0);
    EXPECT_EQ(dorna::GetBattleSetup()->selectFlag, 1);
    // The menus were driven by the keyboard: player 1 has it, player 2 nothing.
    EXPECT_EQ(GetPlayerInputDevice(0), kDeviceByteKeyboard);
    EXPECT_EQ(GetPlayerInput(0), GetKeyboardInput());
    EXPECT_EQ(GetPlayerInputDevice(1), kDeviceByteNone);
    JoinLoaderThread();
    EXPECT_EQ(g_jobsRun, std::vector<int32_t>{2});
}

TEST_F(EarlierBattleSetup, PracticeGivesTheDummyItsDefaultDeck) {
    dorna::SetGameMode(dorna::kModePractice, dorna::kReplayNone);
    dorna::GetConfig()->difficulty = 2;
    SeedRandom(77);
    const uint32_t expectedSeed = RandomUInt32();
    SeedRandom(77);
    dorna::PrepareMatch();
    const dorna::BattleSetup& s = *dorna::GetBattleSetup();
    EXPECT_EQ(s.players[1].opponentKind, 3);
    EXPECT_EQ(s.players[1].side, 1);
    EXPECT_EQ(s.players[1].deck.size(), 20u);
    EXPECT_EQ(s.players[1].deck.front(), 300);
    EXPECT_EQ(s.players[0].deck, (std::vector<uint16_t>{7, 8}));
    EXPECT_EQ(s.players[0].input, dorna::GetPlayerProfile(0)->Slot());
    EXPECT_EQ(s.players[1].input, nullptr);
    EXPECT_EQ(s.seed, expectedSeed);
    EXPECT_EQ(s.level, 2);
    dorna::GetConfig()->difficulty = 1;
}

// A profile deck longer than 20 cards, which no replay could hold, plays as
// the fighter's default deck; 20 cards are the profile's.
TEST_F(EarlierBattleSetup, AnOverlongProfileDeckPlaysAsTheDefaultDeck) {
    for (size_t n : {20u, 21u, 255u}) {
        dorna::GetPlayerProfile(0)->decks[1].assign(n, 5);
        dorna::SetGameMode(dorna::kModeVersusComputer, dorna::kReplayNone);
        dorna::GetBattleSetup()->players[0].character = 1;
        dorna::PrepareMatch();
        const std::vector<uint16_t>& deck = dorna::GetBattleSetup()->players[0].deck;
        ASSERT_EQ(deck.size(), 20u) << n;
        EXPECT_EQ(deck.front(), n == 20 ? 5 : 300) << n;
    }
}

TEST_F(EarlierBattleSetup, TheSameFighterAndPaletteFlipPlayerTwosPalette) {
    struct Case {
        uint8_t p1, p2, expected;
        uint32_t fighter2;
    };
    const Case cases[] = {{0, 0, 1, 0}, {1, 1, 0, 0}, {0, 1, 1, 0}, {0, 0, 0, 1}};
    for (const Case& c : cases) {
        dorna::SetGameMode(dorna::kModeVersusComputer, dorna::kReplayNone);
        dorna::BattleSetup& s = *dorna::GetBattleSetup();
        s.players[1].character = c.fighter2;
        s.players[0].character = 0;
        s.players[0].palette = c.p1;
        s.players[1].palette = c.p2;
        dorna::PrepareMatch();
        EXPECT_EQ(s.players[1].palette, c.expected) << int(c.p1) << int(c.p2) << c.fighter2;
        EXPECT_EQ(s.players[1].opponentKind, 1);
    }
}

// Both profiles on the one keyboard with the same keys would move both
// fighters with one press: player 2 plays the match on side 2's default keys
// and its profile keeps the keys it stores; keys of its own are kept.
TEST_F(EarlierBattleSetup, TwoPlayersOnOneKeyboardGetKeysOfTheirOwn) {
    for (int32_t up2 : {200, 17}) {  // the same keys as player 1, then its own
        SCOPED_TRACE(up2);
        dorna::GetPlayerProfile(1)->keyboard.up = up2;
        dorna::SetGameMode(dorna::kModeVersus, dorna::kReplayNone);
        ASSERT_EQ(GetPlayerInputDevice(1), kDeviceByteNone);
        dorna::PrepareMatch();
        const dorna::PlayerProfile* p1 = dorna::GetPlayerProfile(0);
        const dorna::PlayerProfile* p2 = dorna::GetPlayerProfile(1);
        EXPECT_EQ(p2->device, kDeviceByteKeyboard);
        EXPECT_TRUE(SameKeys(p1->input.GetKeyConfig(), p1->keyboard));
        EXPECT_TRUE(
            SameKeys(p2->input.GetKeyConfig(), up2 == 200 ? DefaultKeyboardKeys(1) : p2->keyboard));
        EXPECT_EQ(p2->keyboard.up, up2);
    }
}

TEST_F(EarlierBattleSetup, TheStoryMatchMakesPlayerTwoTheOpponent) {
    dorna::SetGameMode(dorna::kModeStory, dorna::kReplayNone);
    dorna::BattleSetup& s = *dorna::GetBattleSetup();
    s.stage = 5;
    s.players[1].palette = 1;
    dorna::PrepareStoryMatch();
    EXPECT_EQ(s.players[1].opponentKind, 2);
    EXPECT_EQ(s.players[1].palette, 0);
    EXPECT_EQ(s.stage, 0);
    EXPECT_EQ(s.players[0].deck, (std::vector<uint16_t>{7, 8}));
    EXPECT_EQ(s.players[1].input, nullptr);
}

// What one whole run changes of the game's state (a configuration or a score
// changed in its menus, the mode, the setup) the next one does not see: the
// earlier game's test entry puts it back after each test.
TEST_F(EarlierBattleSetup, WhatATestChangesIsPutBackForTheNext) {
    TakeTitleNotice();  // none left for the title
    const testentry::DornaShellState saved;
    const int32_t mode = dorna::GetGameMode(), replayState = dorna::GetReplayState();
    const uint8_t autoSave = dorna::GetConfig()->autoSaveReplay;
    const uint32_t difficulty = dorna::GetConfig()->difficulty;
    const uint8_t unlocked = dorna::GetScoreData()->unlockFlags[8];
    const uint8_t progress = dorna::GetScoreData()->storyProgress[0];
    const uint8_t stage = dorna::GetBattleSetup()->stage;
    const int32_t request = dorna::g_sceneRequest, requestMode = dorna::g_sceneRequestMode;

    dorna::SetGameMode(mode == dorna::kModeStory ? dorna::kModeArcade : dorna::kModeStory,
                       dorna::kReplayPlayBack);
    JoinLoaderThread();
    dorna::GetConfig()->autoSaveReplay = static_cast<uint8_t>(1 - autoSave);
    dorna::GetConfig()->difficulty = difficulty + 1;
    dorna::GetScoreData()->unlockFlags[8] = static_cast<uint8_t>(1 - unlocked);
    dorna::GetScoreData()->storyProgress[0] = static_cast<uint8_t>(progress ^ 0x0F);
    dorna::GetBattleSetup()->stage = static_cast<uint8_t>(stage + 5);
    dorna::g_sceneRequest = request + 1;
    dorna::g_sceneRequestMode = requestMode + 2;
    SetTitleNotice("a story without its table");

    saved.Restore();
    EXPECT_EQ(dorna::GetGameMode(), mode);
    EXPECT_EQ(dorna::GetReplayState(), replayState);
    EXPECT_EQ(dorna::GetConfig()->autoSaveReplay, autoSave);
    EXPECT_EQ(dorna::GetConfig()->difficulty, difficulty);
    EXPECT_EQ(dorna::GetScoreData()->unlockFlags[8], unlocked);
    EXPECT_EQ(dorna::GetScoreData()->storyProgress[0], progress);
    EXPECT_EQ(dorna::GetBattleSetup()->stage, stage);
    EXPECT_EQ(dorna::g_sceneRequest, request);
    EXPECT_EQ(dorna::g_sceneRequestMode, requestMode);
    EXPECT_EQ(TakeTitleNotice(), "");
}

}  // namespace
