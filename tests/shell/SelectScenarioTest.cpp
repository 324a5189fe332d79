// The scenario select: who is offered in story and arcade, what its two
// phases write into the battle setup, its ways out, the title music rule,
// the in-select menu, and a mode with no fighter to offer.
#include <gtest/gtest.h>

#include <vector>

#include "battle/CharacterManager.h"
#include "common/Music.h"
#include "engine/FileAccess.h"
#include "engine/Scene.h"
#include "shell/BattleSetup.h"
#include "shell/Config.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/Menu.h"
#include "shell/ScoreData.h"
#include "shell/Select.h"
#include "shell/SelectScenario.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/ScopedSeam.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

using shelltest::NoFighter;

using shelltest::g_menusMade;
using shelltest::MakeMenu;

class SelectScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_useConvertedResources = false;
        SetLoaderJobWork([](int32_t) {});
        InitInputs();
        LoadMenuResources(GetMenuInput());
        score_ = GetScoreData()->Contents();
        menuFactory_ = g_selectMenuFactory;
        configDifficulty_ = GetConfig()->difficulty;
        g_selectMenuFactory = nullptr;
        ClearScore();
    }
    void TearDown() override {
        CloseMenus();
        ReleaseMenuResources();
        shelltest::WaitForLoaderIdle();
        SetLoaderJobWork(nullptr);
        g_selectMenuFactory = menuFactory_;
        GetConfig()->difficulty = configDifficulty_;
        ClearScore();
        GetScoreData()->Apply(score_);
    }
    // What the scenario select reads of the score data.
    static void ClearScore() {
        ScoreData& score = *GetScoreData();
        for (uint8_t& p : score.played) p = 0;
        for (uint8_t& u : score.storyUnlocked) u = 0;
        for (uint8_t& f : score.fighterProgress) f = 0;
    }
    void Buildable(std::initializer_list<int32_t> ids) {
        *factory_ = CharacterFactorySeam();
        for (int32_t id : ids) factory_->construct[id] = NoFighter;
    }
    static void EnterMode(int32_t mode) {
        SetGameMode(mode, kReplayNone);
        ASSERT_TRUE(shelltest::WaitForLoaderIdle());
        ASSERT_NE(GetPlayerInput(0), nullptr);
    }
    // One turn with button (or -1) pressed and the counters as given on
    // player 1's device.
    static int32_t Turn(CSelectScenario& s, int button = -1, int32_t vertical = 0,
                        int32_t horizontal = 0) {
        CInputManager* in = GetPlayerInput(0);
        for (int32_t& b : in->buttons) b = 0;
        in->vertical = vertical;
        in->horizontal = horizontal;
        if (button >= 0) in->buttons[button] = 1;
        const int32_t next = s.Update();
        in->vertical = in->horizontal = 0;
        for (int32_t& b : in->buttons) b = 0;
        return next;
    }

    fixtures::TempDir dir_{true};
    shelltest::InstalledShell shell_;
    fixtures::ScopedSeam<CharacterFactorySeam> factory_{g_characterFactorySeam};
    ScoreContents score_;
    SelectMenuFactory menuFactory_ = nullptr;
    uint32_t configDifficulty_ = 0;
};

TEST_F(SelectScenarioTest, CandidatesFollowUnlocksPlayedFlagsAndTheFactory) {
    struct Case {
        const char* what;
        int32_t mode;
        bool reduced;
        std::vector<int32_t> buildable, played, unlocked;
        std::vector<int32_t> expected;
    };
    // clang-format off
    const Case cases[] = {
        {"story: 15 alone until 16 is unlocked", kModeStory, false, {15, 16, 17}, {}, {}, {15}},
        {"story: unlocked in order", kModeStory, false, {15, 16, 17}, {}, {17, 16}, {15, 16, 17}},
        {"story: an unbuildable one skipped", kModeStory, false, {15, 17}, {}, {16, 17}, {15, 17}},
        {"story: none buildable", kModeStory, false, {0, 1}, {0, 1}, {16, 17}, {}},
        {"arcade: played and buildable, ascending", kModeArcade, false, {9, 3, 0}, {0, 3, 5, 9}, {}, {0, 3, 9}},
        {"arcade: nothing played falls back to the roster", kModeArcade, false, {9, 0, 19}, {}, {}, {0, 9, 19}},
        {"arcade: the reduced roster's fallback", kModeArcade, true, {9, 0, 19}, {}, {}, {0, 19}},
        {"arcade: played but none buildable", kModeArcade, false, {}, {0, 1}, {}, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        Buildable({});
        for (int32_t id : c.buildable) factory_->construct[id] = NoFighter;
        ClearScore();
        ScoreData& score = *GetScoreData();
        for (int32_t id : c.played) score.played[id] = 1;
        for (int32_t id : c.unlocked) score.storyUnlocked[id] = 1;
        EXPECT_EQ(BuildScenarioCandidates(c.mode, c.reduced), c.expected) << c.what;
    }
}

TEST_F(SelectScenarioTest, StoryChoiceReachesTheSetupAndLoads) {
    Buildable({15, 16});
    GetScoreData()->storyUnlocked[16] = 1;
    EnterMode(kModeStory);
    BattleSetup& setup = *GetBattleSetup();
    setup.players[0].palette = 3;
    setup.players[0].deckSlot = 0;
    setup.difficulty = 0;
    CSelectScenario s;
    ASSERT_EQ(s.candidates, (std::vector<int32_t>{15, 16}));
    s.Enter(kSceneTitle);
    // Fighter 0 is no story candidate: the first one is taken.
    EXPECT_EQ(setup.players[0].character, 15);
    EXPECT_EQ(setup.players[0].palette, 0);
    EXPECT_EQ(Turn(s, -1, 1), kSceneSelectScenario);
    EXPECT_EQ(setup.players[0].character, 16);
    EXPECT_EQ(s.wheelCounter, 10);
    EXPECT_EQ(s.scrollStart, 1.0f);
    // The wheel turns back over ten turns.
    for (int i = 0; i < 10; ++i) Turn(s);
    EXPECT_EQ(s.wheelCounter, 0);
    EXPECT_FLOAT_EQ(s.scroll, 0.0f);

    EXPECT_EQ(Turn(s, 0), kSceneSelectScenario);
    EXPECT_EQ(s.phase, 1);
    Turn(s, -1, 0, 1);  // row 0: difficulty 1
    EXPECT_EQ(setup.difficulty, 1);
    Turn(s, -1, 1);      // row 1
    Turn(s, -1, 0, -1);  // deck 3 (wraps)
    EXPECT_EQ(setup.players[0].deckSlot, 3);
    EXPECT_EQ(setup.difficulty, 1);
    // Back to the fighter and forward again keeps the options.
    EXPECT_EQ(Turn(s, 1), kSceneSelectScenario);
    EXPECT_EQ(s.phase, 0);
    Turn(s, 0);
    EXPECT_EQ(Turn(s, 0), kSceneLoading);
    EXPECT_EQ(setup.players[0].character, 16);
    EXPECT_EQ(setup.players[0].deckSlot, 3);
    EXPECT_EQ(setup.difficulty, 1);
    // The story match setup: player 2 plays from its cards, no stage yet.
    EXPECT_EQ(setup.players[0].controlKind, 1);
    EXPECT_EQ(setup.players[1].controlKind, 2);
    EXPECT_EQ(setup.players[1].input, nullptr);
    EXPECT_EQ(setup.stage, 0);

    // The next visit preselects what was chosen.
    CSelectScenario again;
    again.Enter(kSceneBattle);
    EXPECT_EQ(again.fighter.position, 1);
    EXPECT_EQ(again.difficulty.position, 1);
    EXPECT_EQ(again.deck.position, 3);
}

TEST_F(SelectScenarioTest, ArcadeKeepsTheChosenDifficultyThroughTheMatchSetup) {
    Buildable({0});
    GetScoreData()->played[0] = 1;
    GetConfig()->difficulty = 0;
    EnterMode(kModeArcade);
    CSelectScenario s;
    s.Enter(kSceneTitle);
    Turn(s, 0);
    Turn(s, -1, 0, -1);  // difficulty 3
    EXPECT_EQ(Turn(s, 0), kSceneLoading);
    const BattleSetup& setup = *GetBattleSetup();
    EXPECT_EQ(setup.difficulty, 3);
    EXPECT_EQ(setup.players[0].character, 0);
    EXPECT_EQ(setup.players[0].controlKind, 1);
    EXPECT_EQ(setup.players[1].input, nullptr);
}

TEST_F(SelectScenarioTest, ASingleCandidateWheelDoesNotMove) {
    Buildable({15});
    EnterMode(kModeStory);
    CSelectScenario s;
    s.Enter(kSceneTitle);
    for (int32_t step : {1, -1}) {
        EXPECT_EQ(Turn(s, -1, step), kSceneSelectScenario);
        EXPECT_EQ(s.fighter.position, 0);
        EXPECT_EQ(GetBattleSetup()->players[0].character, 15);
        EXPECT_EQ(s.wheelCounter, 0);
        EXPECT_EQ(s.scroll, 0.0f);
    }
}

TEST_F(SelectScenarioTest, TitleMusicGoesOnFromTheTitleAndRestartsAfterABattle) {
    Buildable({0});
    EnterMode(kModeArcade);
    PlayBgm("data/bgm/st01.ogg");
    {
        CSelectScenario s;
        s.Enter(kSceneTitle);
        EXPECT_EQ(GetCurrentBgmName(), "data/bgm/st01.ogg");
    }
    CSelectScenario s;
    s.Enter(kSceneBattle);
    EXPECT_EQ(GetCurrentBgmName(), "data/bgm/op2.ogg");
}

TEST_F(SelectScenarioTest, CancelAndEscapeLeaveForTheTitle) {
    Buildable({0});
    EnterMode(kModeArcade);
    {
        CSelectScenario s;
        s.Enter(kSceneTitle);
        EXPECT_EQ(Turn(s, 1), kSceneTitle);
    }
    for (int phase : {0, 1}) {
        CSelectScenario s;
        s.Enter(kSceneTitle);
        if (phase == 1) Turn(s, 0);
        SetKeyState(1, 1);
        EXPECT_EQ(Turn(s), kSceneTitle) << phase;
        SetKeyState(1, 0);
    }
}

TEST_F(SelectScenarioTest, ButtonThreeOpensTheSelectMenuWhichHoldsTheScene) {
    Buildable({0});
    EnterMode(kModeArcade);
    CSelectScenario s;
    s.Enter(kSceneTitle);
    // Without the menu the press is only a sound.
    EXPECT_EQ(Turn(s, 2), kSceneSelectScenario);
    EXPECT_FALSE(IsMenuOpen());
    g_selectMenuFactory = MakeMenu;
    g_menusMade = 0;
    EXPECT_EQ(Turn(s, 2), kSceneSelectScenario);
    EXPECT_EQ(g_menusMade, 1);
    ASSERT_TRUE(IsMenuOpen());
    // The open menu holds the scene: confirm does nothing here.
    EXPECT_EQ(Turn(s, 0), kSceneSelectScenario);
    EXPECT_EQ(s.phase, 0);
    g_sceneRequest = kSceneTitle;
    EXPECT_EQ(Turn(s), kSceneTitle);
    s.Leave(kSceneTitle);
    EXPECT_FALSE(IsMenuOpen());
}

TEST_F(SelectScenarioTest, NoFighterToOfferReturnsToTheTitleAtOnce) {
    Buildable({0});
    EnterMode(kModeStory);
    CSelectScenario s;
    EXPECT_TRUE(s.candidates.empty());
    s.Enter(kSceneTitle);
    EXPECT_EQ(GetBattleSetup()->players[0].character, 0);
    EXPECT_EQ(s.standTexture, 0u);
    EXPECT_EQ(Turn(s), kSceneTitle);
    EXPECT_EQ(Turn(s, 0), kSceneTitle);
}

}  // namespace
