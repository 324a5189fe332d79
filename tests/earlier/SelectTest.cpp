// The earlier game's character select and scenario select: the grid with
// its hidden cells, fighters without a class, the one-device turn taking,
// the stage commit (random stage, Oxtara's stages, alternative music), the
// random pick's return, the decks the match gets, and the story choice.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/Input.h"
#include "common/LoaderJobs.h"
#include "common/SelectWheel.h"
#include "earlier/battle/CharacterManager.h"
#include "earlier/shell/BattleSetup.h"
#include "earlier/shell/Config.h"
#include "earlier/shell/GameData.h"
#include "earlier/shell/Menu.h"
#include "earlier/shell/PlayerProfile.h"
#include "earlier/shell/Scenes.h"
#include "earlier/shell/ScoreData.h"
#include "earlier/shell/Select.h"
#include "earlier/shell/SelectScenario.h"
#include "earlier/shell/ShellMenus.h"
#include "engine/MathUtil.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"

namespace dorna {
namespace {

Character* BuildableMark(const PlayerSetup&) { return nullptr; }

class EarlierSelect : public ::testing::Test {
protected:
    void SetUp() override {
        SetLoaderJobWork([](int32_t) {});
        InitInputs();
        savedFactory_ = g_characterFactorySeam;
        savedMakers_ = g_shellMenuMakers;
        g_characterFactorySeam = CharacterFactorySeam{};
        savedStoryTables_ = g_storyTablePresent;
        g_storyTablePresent = [](int32_t) { return true; };
        savedScore_ = *GetScoreData();
        GetScoreData()->progressAll = 0;
        InitMenuResources(GetMenuInput());
        for (int side = 0; side < 2; ++side) GetPlayerProfile(side)->SetDefaults();
        g_sceneRequest = kNoSceneRequest;
    }
    void TearDown() override {
        CloseMenus();
        ReleaseMenuResources();
        JoinLoaderThread();
        SetLoaderJobWork(nullptr);
        g_characterFactorySeam = savedFactory_;
        g_storyTablePresent = savedStoryTables_;
        g_shellMenuMakers = savedMakers_;
        *GetScoreData() = savedScore_;
        g_sceneRequest = kNoSceneRequest;
    }
    static void Buildable(std::initializer_list<int32_t> ids) {
        for (int32_t id : ids) g_characterFactorySeam.construct[id] = BuildableMark;
    }
    // The mode, then a select entered from the title.
    static std::unique_ptr<CSelect> Enter(int32_t mode) {
        SetGameMode(mode, kReplayNone);
        JoinLoaderThread();
        auto s = std::make_unique<CSelect>();
        s->Enter(kSceneTitle);
        return s;
    }
    // One update with player 1's device: a button (or -1) pressed, the
    // counters at h and v.
    template <class Scene>
    static int32_t Turn(Scene& s, int button = -1, int32_t h = 0, int32_t v = 0) {
        CInputManager* in = GetPlayerInput(0);
        for (int32_t& b : in->buttons) b = 0;
        in->horizontal = h;
        in->vertical = v;
        if (button >= 0) in->buttons[button] = 1;
        return s.Update();
    }

    fixtures::TempDir dir_{true};
    bool (*savedStoryTables_)(int32_t) = nullptr;
    CharacterFactorySeam savedFactory_;
    ShellMenuMakers savedMakers_;
    ScoreData savedScore_;
};

TEST_F(EarlierSelect, TheLimitedRosterPassesOverTheHiddenCells) {
    Buildable({0, 1, 12, 13, 14});
    struct Case {
        uint32_t unlockWord;
        int32_t from;  // a fighter the cursor starts on
        int32_t h, v;
        int32_t cell;
    };
    const Case cases[] = {
        {0, 12, 1, 0, 15},   // right from Ambrel lands on random
        {0, 12, -1, 0, 15},  // left wraps to random
        {0, 14, 0, 0, 0},    // a hidden fighter in the setup: the first cell
        {0, 10, 0, 1, 1},    // down from Lisket passes Tulva and wraps to row 0
        {0, 12, 36, 0, 15},  // a held step skips them as well
        {1, 12, 1, 0, 13},   // any unlock shows them
        {0x100, 13, 1, 0, 14},
    };
    for (const Case& c : cases) {
        GetScoreData()->progressAll = c.unlockWord;
        SetGameMode(kModeVersusComputer, kReplayNone);
        JoinLoaderThread();
        GetBattleSetup()->players[0].character = static_cast<uint32_t>(c.from);
        CSelect s;
        s.Enter(kSceneTitle);
        Turn(s, -1, c.h, c.v);
        EXPECT_EQ(s.sides[0].Cell(), c.cell) << c.unlockWord << " from " << c.from;
        EXPECT_EQ(GetBattleSetup()->players[0].character,
                  static_cast<uint32_t>(kSelectGrid[c.cell]));
    }
}

TEST_F(EarlierSelect, AFighterWithoutAClassCannotBeChosen) {
    Buildable({0});
    auto s = Enter(kModeVersusComputer);
    // Tovik (cell 3) has no class: confirming there decides nothing.
    Turn(*s, -1, -1, 0);
    ASSERT_EQ(GetBattleSetup()->players[0].character, 1u);
    EXPECT_EQ(Turn(*s, 0), kSceneSelect);
    EXPECT_FALSE(s->sides[0].decided);
    // Bexla has one.
    Turn(*s, -1, 1, 0);
    Turn(*s, 0);
    EXPECT_TRUE(s->sides[0].decided);
}

TEST_F(EarlierSelect, ARandomPickDrawsOnceAndOnlyBuildableFighters) {
    struct Case {
        std::vector<int32_t> buildable;
        bool limited;
    };
    const Case cases[] = {{{0}, false}, {{0, 4, 9}, false}, {{3, 14}, true}, {{}, false}};
    for (const Case& c : cases) {
        g_characterFactorySeam = CharacterFactorySeam{};
        for (int32_t id : c.buildable) g_characterFactorySeam.construct[id] = BuildableMark;
        const int32_t n = c.limited ? 13 : 15;
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            SeedRandom(seed);
            const auto raw = std::min<int32_t>(static_cast<int32_t>(RandomInt(n)), n - 1);
            const uint32_t next = RandomUInt32();
            SeedRandom(seed);
            const int32_t id = DrawRandomFighter(c.limited);
            EXPECT_EQ(RandomUInt32(), next) << "one draw, seed " << seed;
            ASSERT_LT(id, n);
            if (c.buildable.empty()) {
                EXPECT_EQ(id, 0);
            } else if (g_characterFactorySeam.CanBuild(raw)) {
                EXPECT_EQ(id, raw);
            } else {
                EXPECT_TRUE(g_characterFactorySeam.CanBuild(id)) << id;
            }
        }
    }
}

// Versus against the computer: one device chooses both fighters, side 1
// first; cancelling the second choice re-opens the first.
TEST_F(EarlierSelect, OneDeviceChoosesBothFightersInTurn) {
    Buildable({0, 2});
    auto s = Enter(kModeVersusComputer);
    EXPECT_EQ(s->sides[0].input, GetPlayerInput(0));
    Turn(*s, 0);
    ASSERT_TRUE(s->sides[0].decided);
    // Moves now go to side 2, which starts on Tovik's cell.
    Turn(*s, -1, 1, 0);
    EXPECT_EQ(GetBattleSetup()->players[1].character, 0u);
    EXPECT_EQ(s->sides[1].Cell(), 0);
    EXPECT_EQ(s->sides[0].Cell(), 0);
    EXPECT_EQ(Turn(*s, 1), kSceneSelect);
    EXPECT_FALSE(s->sides[0].decided);
    // Side 1 again, and its own cancel leaves.
    Turn(*s, -1, 1, 0);
    EXPECT_EQ(GetBattleSetup()->players[0].character, 2u);
    EXPECT_EQ(Turn(*s, 1), kSceneTitle);
}

TEST_F(EarlierSelect, TwoPlayersOnOneKeyboardReachTheStageAndLoad) {
    Buildable({0, 5});
    GetPlayerProfile(0)->decks[0] = {7, 8};
    GetPlayerProfile(1)->decks[5] = {9};
    auto s = Enter(kModeVersus);
    // No second device: the keyboard takes turns; the fourth button held at
    // confirm gives the second colour.
    Turn(*s, 0);
    Turn(*s, -1, -1, 0);  // side 2 from Tovik to Kessin
    ASSERT_EQ(GetBattleSetup()->players[1].character, 5u);
    CInputManager* in = GetPlayerInput(0);
    in->horizontal = 0;
    in->buttons[3] = 5;
    in->buttons[0] = 1;
    EXPECT_EQ(s->Update(), kSceneSelect);
    EXPECT_EQ(s->subState, 1);
    EXPECT_EQ(GetBattleSetup()->players[1].palette, 1);
    // Cancel on the stage goes back to both fighters.
    Turn(*s, 1);
    EXPECT_EQ(s->subState, 0);
    EXPECT_FALSE(s->sides[0].decided || s->sides[1].decided);
    Turn(*s, 0);
    Turn(*s, 0);
    ASSERT_EQ(s->subState, 1);
    Turn(*s, -1, 0, 1);  // stage entry 1: stage 0
    EXPECT_EQ(Turn(*s, 0), kSceneLoading);
    const BattleSetup& b = *GetBattleSetup();
    EXPECT_EQ(b.stage, 0);
    EXPECT_EQ(b.selectFlag, 0);
    EXPECT_EQ(b.players[0].deck, (std::vector<uint16_t>{7, 8}));
    EXPECT_EQ(b.players[1].deck, (std::vector<uint16_t>{9}));
}

// Drives versus against the computer to the stage choice with the two
// fighters (cells) and the stage entry, then confirms.
class EarlierSelectStage : public EarlierSelect {
protected:
    std::unique_ptr<CSelect> ToStage(int32_t cell0, int32_t cell1, int32_t entry) {
        auto s = Enter(kModeVersusComputer);
        for (int side = 0; side < 2; ++side) {
            const int32_t cell = side == 0 ? cell0 : cell1;
            CSelect::Side& at = s->sides[side];
            for (int i = 0; i < 4 && at.column.position != cell % 4; ++i) Turn(*s, -1, 1, 0);
            for (int i = 0; i < 4 && at.row.position != cell / 4; ++i) Turn(*s, -1, 0, 1);
            EXPECT_EQ(at.Cell(), cell);
            Turn(*s, 0);
        }
        EXPECT_EQ(s->subState, 1);
        for (int32_t i = 0; i < entry; ++i) Turn(*s, -1, 0, 1);
        return s;
    }
};

TEST_F(EarlierSelectStage, TheRandomStageNeverDrawsItself) {
    Buildable({0, 1});
    GetScoreData()->progressAll = 0x100;
    std::set<int32_t> stages;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        auto s = ToStage(0, 3, 0);
        SeedRandom(seed);
        const int32_t k = 1 + std::min<int32_t>(static_cast<int32_t>(RandomInt(15)), 14);
        const bool alt = s->stages[k].altMusic >= 0 && RandomInt(2) != 0;
        SeedRandom(seed);
        ASSERT_EQ(Turn(*s, 0), kSceneLoading);
        const BattleSetup& b = *GetBattleSetup();
        EXPECT_EQ(b.stage, s->stages[k].stage);
        EXPECT_EQ(b.music, alt ? s->stages[k].altMusic : s->stages[k].music);
        EXPECT_EQ(b.selectFlag, 1);
        stages.insert(b.stage);
    }
    EXPECT_EQ(stages.count(99), 0u);
    EXPECT_GT(stages.size(), 5u);
}

TEST_F(EarlierSelectStage, OxtaraPlaysOnlyOnHerStages) {
    Buildable({0, 6});
    GetScoreData()->progressAll = 0x100;
    struct Case {
        int32_t cell0, cell1, entry;
        bool drawn;  // the stage is redrawn
        int32_t stage;
    };
    const Case cases[] = {
        {5, 0, 1, true, 0},     // Oxtara against Bexla on stage 0
        {0, 5, 3, true, 0},     // as the opponent
        {5, 5, 11, false, 14},  // stage 14 stays
        {0, 5, 13, false, 16},  // stage 16 stays
        {0, 0, 1, false, 0},    // no Oxtara
    };
    for (uint32_t seed : {3u, 4u, 11u}) {
        for (const Case& c : cases) {
            auto s = ToStage(c.cell0, c.cell1, c.entry);
            SeedRandom(seed);
            const int32_t expected = c.drawn ? (RandomInt(2) != 0 ? 14 : 16) : c.stage;
            SeedRandom(seed);
            ASSERT_EQ(Turn(*s, 0), kSceneLoading);
            EXPECT_EQ(GetBattleSetup()->stage, expected) << c.entry << " seed " << seed;
        }
    }
}

TEST_F(EarlierSelectStage, TheAlternativeMusicNeedsTheFullUnlock) {
    Buildable({0});
    struct Case {
        uint32_t unlockWord;
        int32_t entries;
        int32_t music;
    };
    const Case cases[] = {{0x100, 16, 19}, {1, 7, 0}, {0, 5, 0}};
    for (const Case& c : cases) {
        GetScoreData()->progressAll = c.unlockWord;
        auto s = ToStage(0, 0, 1);
        EXPECT_EQ(static_cast<int32_t>(s->stages.size()), c.entries);
        Turn(*s, -1, 1, 0);  // the music choice
        ASSERT_EQ(Turn(*s, 0), kSceneLoading);
        EXPECT_EQ(GetBattleSetup()->music, c.music) << c.unlockWord;
    }
}

TEST_F(EarlierSelectStage, ARandomPickResolvesAtCommitAndComesBackRandom) {
    Buildable({0, 3});
    GetPlayerProfile(0)->decks[0] = {5};
    GetPlayerProfile(0)->decks[3] = {6, 6};
    std::filesystem::create_directories("data/csv/bexla");
    fixtures::WriteText("data/csv/bexla/deck.csv",
                        "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\n");
    auto s = ToStage(kRandomCell, 0, 1);
    EXPECT_EQ(GetBattleSetup()->players[0].character, 15u);
    ASSERT_EQ(Turn(*s, 0), kSceneLoading);
    const BattleSetup& b = *GetBattleSetup();
    EXPECT_EQ(b.randomPick[0], 1);
    EXPECT_EQ(b.randomPick[1], 0);
    ASSERT_TRUE(b.players[0].character == 0 || b.players[0].character == 3);
    // The deck is the drawn fighter's, not the random cell's; the computer's
    // is its fighter's default deck.
    EXPECT_EQ(b.players[0].deck.size(), b.players[0].character == 0 ? 1u : 2u);
    EXPECT_EQ(b.players[1].deck.size(), 20u);
    CSelect again;
    again.Enter(kSceneBattle);
    EXPECT_EQ(again.sides[0].Cell(), kRandomCell);
    EXPECT_EQ(GetBattleSetup()->players[0].character, 15u);
    EXPECT_EQ(again.sides[1].Cell(), 0);
}

TEST_F(EarlierSelect, MenusAndEscapeComeFirst) {
    Buildable({0});
    static int made = 0;
    made = 0;
    g_shellMenuMakers.selectMenu = []() -> Menu* {
        struct Open : Menu {
            bool Update() override { return true; }
            void Draw() override {}
        };
        ++made;
        return new Open;
    };
    auto s = Enter(kModeVersusComputer);
    EXPECT_EQ(Turn(*s, 2), kSceneSelect);
    EXPECT_EQ(made, 1);
    ASSERT_TRUE(IsMenuOpen());
    // The menu holds the scene: a confirm does nothing until it asks for
    // the title.
    EXPECT_EQ(Turn(*s, 0), kSceneSelect);
    EXPECT_FALSE(s->sides[0].decided);
    g_sceneRequest = kSceneTitle;
    EXPECT_EQ(Turn(*s), kSceneTitle);
    CloseMenus();
    SetKeyState(1, 1);
    EXPECT_EQ(Turn(*s), kSceneTitle);
    SetKeyState(1, 0);
    // The scenario select answers the same way for its own id.
    CSelectScenario scenario;
    scenario.Enter(kSceneTitle);
    EXPECT_EQ(Turn(scenario, 2), kSceneSelectScenario);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(Turn(scenario), kSceneSelectScenario);
}

// The help line shows one guide at a time, and none of the scene's while a
// menu is open over it (the in-select menu has a line of its own).
TEST_F(EarlierSelect, TheHelpLineShowsOneGuideAndGivesWayToAnOpenMenu) {
    std::string error;
    ASSERT_TRUE(fixtures::StartGraphics(&error)) << error;
    fixtures::WritePicture32("data/guide/90.bmp", 640, 16,
                             std::vector<uint32_t>(640 * 16, 0xFFFF0000u));
    fixtures::WritePicture32("data/guide/91.bmp", 640, 16,
                             std::vector<uint32_t>(640 * 16, 0xFF00FF00u));
    Buildable({0});
    auto s = Enter(kModeVersusComputer);
    // Each bar's colour follows its alpha on its next step.
    auto line = [&](bool firstShown, uint8_t first, uint8_t second) {
        s->guides[0].shown = firstShown;
        s->guides[0].alpha = static_cast<uint8_t>(firstShown ? first - 15 : first + 15);
        s->guides[1].shown = !firstShown;
        s->guides[1].alpha = static_cast<uint8_t>(firstShown ? second + 15 : second - 15);
        for (GuideBar& g : s->guides) g.Update();
        fixtures::ClearBackBuffer();
        EXPECT_TRUE(s->Draw());
        return fixtures::BackBuffer().Pixel(320, 464);
    };
    EXPECT_GT((line(true, 255, 0) >> 16) & 0xFF, 240u);
    // The fighters' guide fading in again while the stage's, drawn after it,
    // fades out.
    const uint32_t crossing = line(true, 45, 210);
    EXPECT_GT((crossing >> 16) & 0xFF, 30u);
    EXPECT_LT((crossing >> 8) & 0xFF, 8u);
    g_shellMenuMakers.selectMenu = []() -> Menu* {
        struct Open : Menu {
            bool Update() override { return true; }
            void Draw() override {}
        };
        return new Open;
    };
    EXPECT_EQ(Turn(*s, 2), kSceneSelect);
    ASSERT_TRUE(IsMenuOpen());
    EXPECT_LT((line(true, 255, 0) >> 16) & 0xFF, 8u);
    CloseMenus();
    EXPECT_GT((line(true, 255, 0) >> 16) & 0xFF, 240u);
}

TEST_F(EarlierSelect, TheScenarioSelectOffersUnlockedFightersWithAClass) {
    struct Case {
        std::vector<int32_t> unlocked, buildable, offered;
        bool fiveHasNoStory = false;
    };
    const Case cases[] = {
        {{0, 1, 2}, {0}, {0}},
        {{0, 5, 12}, {0, 5, 12, 13}, {0, 5, 12}},
        {{3}, {0, 3}, {3}},
        {{1}, {0}, {}},
        // Unlocked and built, but without a story table to play.
        {{0, 5, 12}, {0, 5, 12}, {0, 12}, true},
    };
    for (const Case& c : cases) {
        g_characterFactorySeam = CharacterFactorySeam{};
        for (int32_t id : c.buildable) g_characterFactorySeam.construct[id] = BuildableMark;
        g_storyTablePresent =
            c.fiveHasNoStory ? [](int32_t id) { return id != 5; } : [](int32_t) { return true; };
        ScoreData score;
        for (int32_t id : c.unlocked) score.unlockFlags[id] = 1;
        EXPECT_EQ(OfferedStoryFighters(score), c.offered);
    }
    // Nothing to offer: straight back to the title.
    for (uint8_t& f : GetScoreData()->unlockFlags) f = 0;
    GetScoreData()->unlockFlags[1] = 1;
    SetGameMode(kModeStory, kReplayNone);
    JoinLoaderThread();
    CSelectScenario empty;
    empty.Enter(kSceneTitle);
    EXPECT_EQ(Turn(empty), kSceneTitle);
}

TEST_F(EarlierSelect, TheStoryChoiceGoesToLoadingWithTheFighterUnderTheCursor) {
    Buildable({0, 5});
    ScoreData& score = *GetScoreData();
    for (uint8_t& f : score.unlockFlags) f = 0;
    score.unlockFlags[0] = score.unlockFlags[1] = score.unlockFlags[5] = 1;
    score.storyProgress[5] = 0x2;  // cleared at level 1
    GetPlayerProfile(0)->decks[5] = {40, 41};
    GetConfig()->difficulty = 0;
    SetGameMode(kModeStory, kReplayNone);
    JoinLoaderThread();
    // Tovik is unlocked but has no class: the list is Bexla and Kessin, and
    // a setup holding Tovik gives way to the first of them.
    GetBattleSetup()->players[0].character = 1;
    CSelectScenario s;
    s.Enter(kSceneTitle);
    EXPECT_EQ(s.fighters, (std::vector<int32_t>{0, 5}));
    EXPECT_EQ(s.fighter.position, 0);
    EXPECT_EQ(GetBattleSetup()->players[0].character, 0u);
    EXPECT_EQ(GetBattleSetup()->level, 0);
    EXPECT_FALSE(s.ShowsClearBadge(5));
    Turn(s, -1, 0, 1);
    EXPECT_EQ(GetBattleSetup()->players[0].character, 5u);
    EXPECT_EQ(s.slideCounter, 10);
    Turn(s, -1, 1, 0);
    EXPECT_EQ(GetBattleSetup()->level, 1);
    EXPECT_TRUE(s.Obj(601)->m_visible);
    EXPECT_FALSE(s.Obj(600)->m_visible);
    EXPECT_TRUE(s.ShowsClearBadge(5));
    EXPECT_EQ(Turn(s, 0), kSceneLoading);
    const BattleSetup& b = *GetBattleSetup();
    EXPECT_EQ(b.players[0].character, 5u);
    EXPECT_EQ(b.players[0].deck, (std::vector<uint16_t>{40, 41}));
    EXPECT_EQ(b.players[1].opponentKind, 2);
    EXPECT_EQ(b.level, 1);
    // The wheel repeats a short list: seven rows over two fighters.
    std::vector<int32_t> rows;
    for (int32_t i = 0; i < 7; ++i) rows.push_back(WheelRowEntry(2, 1, i));
    EXPECT_EQ(rows, (std::vector<int32_t>{0, 1, 0, 1, 0, 1, 0}));
    GetConfig()->difficulty = 1;
}

TEST_F(EarlierSelect, TheSceneManagerMakesBothSelects) {
    Buildable({0});
    std::unique_ptr<IScene> select(CreateScene(kSceneSelect));
    std::unique_ptr<IScene> scenario(CreateScene(kSceneSelectScenario));
    EXPECT_NE(dynamic_cast<CSelect*>(select.get()), nullptr);
    EXPECT_NE(dynamic_cast<CSelectScenario*>(scenario.get()), nullptr);
}

}  // namespace
}  // namespace dorna
