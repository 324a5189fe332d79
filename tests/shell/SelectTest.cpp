// The character select's lists, its one-device turn taking, its commit, what
// its drawing shows, its stand poses and its session branch, and the pause
// and end-of-match menus' ways out.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/CharacterManager.h"
#include "engine/FileAccess.h"
#include "engine/MathUtil.h"
#include "engine/TextureManager.h"
#include "shell/BattleMenus.h"
#include "shell/BattleSetup.h"
#include "shell/Config.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/Menu.h"
#include "shell/MenuShared.h"
#include "shell/Network.h"
#include "shell/PracticeMenu.h"
#include "shell/ReplayRecorder.h"
#include "shell/ScoreData.h"
#include "shell/Select.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"
#include "tests/shell/ReplayTestSupport.h"
#include "tests/shell/ShellTestSupport.h"
#include "tools/Formats.h"
#include "tools/Layout.h"
#include "tools/PatternFormat.h"
#include "tools/SampleSelect.h"

namespace {

using shelltest::NoFighter;

class SelectTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_useConvertedResources = false;
        SetLoaderJobWork([](int32_t) {});
        InitInputs();
        LoadMenuResources(GetMenuInput());
        score_ = GetScoreData()->Contents();
        factory_ = g_characterFactorySeam;
        g_characterFactorySeam = CharacterFactorySeam();
        ClearScore();
    }
    void TearDown() override {
        CloseMenus();
        ReleaseMenuResources();
        shelltest::WaitForLoaderIdle();
        SetLoaderJobWork(nullptr);
        g_characterFactorySeam = factory_;
        ClearScore();
        GetScoreData()->Apply(score_);
    }
    // What the select reads of the score data.
    static void ClearScore() {
        ScoreData& score = *GetScoreData();
        for (uint8_t& p : score.played) p = 0;
        score.seenStages.clear();
        score.storyProgress = 0;
    }
    static void Buildable(std::initializer_list<int32_t> ids) {
        for (int32_t id : ids) g_characterFactorySeam.construct[id] = NoFighter;
    }
    // One turn of the select with button (or -1) pressed on player 1's device.
    static int32_t Turn(CSelect& s, int button = -1) {
        CInputManager* in = GetPlayerInput(0);
        for (int32_t& b : in->buttons) b = 0;
        in->horizontal = in->vertical = 0;
        if (button >= 0) in->buttons[button] = 1;
        return s.Update();
    }

    fixtures::TempDir dir_{true};
    shelltest::InstalledShell shell_;
    ScoreContents score_;
    CharacterFactorySeam factory_;
};

TEST_F(SelectTest, ListsOfferOnlyBuildablePlayedFightersAndSeenStages) {
    struct Case {
        const char* what;
        bool reduced;
        std::vector<int32_t> buildable, played;
        std::vector<uint32_t> seen;
        uint32_t storyProgress;
        std::vector<int32_t> characters, stages, music;
    };
    // clang-format off
    const Case cases[] = {
        {"one fighter, one stage", false, {0}, {0}, {10}, 0, {0, 20}, {99, 10}, {99, 40, 10}},
        {"played but not buildable", false, {3}, {0, 3}, {10}, 0, {3, 20}, {99, 10}, {99, 40, 10}},
        {"roster order", false, {0, 3, 15}, {0, 3, 15}, {10}, 0, {3, 0, 15, 20}, {99, 10}, {99, 40, 10}},
        {"the 34 alternate waits for story progress", false, {0}, {0}, {31}, 0, {0, 20}, {99, 31}, {99, 30}},
        {"and then is offered", false, {0}, {0}, {31}, 1, {0, 20}, {99, 31}, {99, 30, 34}},
        {"reduced set", true, {0, 9}, {0, 9}, {10, 0}, 0, {0, 20}, {99, 10}, {99, 40}},
    };
    // clang-format on
    for (const Case& c : cases) {
        g_characterFactorySeam = CharacterFactorySeam();
        Buildable({});
        for (int32_t id : c.buildable) g_characterFactorySeam.construct[id] = NoFighter;
        ClearScore();
        ScoreData& score = *GetScoreData();
        for (int32_t id : c.played) score.played[id] = 1;
        score.seenStages.insert(c.seen.begin(), c.seen.end());
        score.storyProgress = c.storyProgress;
        const SelectLists l = BuildSelectLists(c.reduced, false);
        EXPECT_EQ(l.characters, c.characters) << c.what;
        EXPECT_EQ(l.stages, c.stages) << c.what;
        EXPECT_EQ(l.music, c.music) << c.what;
    }
}

TEST_F(SelectTest, ADamagedScoreWithNothingPlayedOffersEveryBuildableFighterAndStage) {
    Buildable({0, 19});
    const SelectLists full = BuildSelectLists(false, false);
    EXPECT_EQ(full.characters, (std::vector<int32_t>{0, 19, 20}));
    EXPECT_EQ(full.stages.size(), 21u);
    // Network play never filters.
    GetScoreData()->played[0] = 1;
    GetScoreData()->seenStages.insert(10);
    EXPECT_EQ(BuildSelectLists(false, true).characters, (std::vector<int32_t>{0, 19, 20}));
    EXPECT_EQ(BuildSelectLists(true, true).stages.size(), 10u);
}

// The select is built on the scene thread while the game thread marks the
// stage it just played as seen (under ThreadSanitizer: a race without the
// score's lock).
TEST_F(SelectTest, TheListsReadTheScoreWhileAnotherThreadMarksStagesSeen) {
    Buildable({0});
    ScoreData& score = *GetScoreData();
    score.played[0] = 1;
    score.AddSeenStage(10);
    const std::vector<int32_t> all = BuildSelectLists(false, true).stages;
    std::atomic<bool> done{false};
    std::thread marker([&] {
        while (!done.load()) {
            for (int32_t stage : all) score.AddSeenStage(static_cast<uint32_t>(stage));
            std::lock_guard<std::recursive_mutex> guard(score.lock);
            for (int32_t stage : all)
                if (stage != 10) score.seenStages.erase(static_cast<uint32_t>(stage));
        }
    });
    for (int i = 0; i < 500; ++i) {
        const std::vector<int32_t> stages = BuildSelectLists(false, false).stages;
        // Whatever the moment, a subsequence of the whole list with the one
        // stage that stays seen.
        ASSERT_TRUE(std::includes(
            all.begin(), all.end(), stages.begin(), stages.end(), [&](int32_t a, int32_t b) {
                return std::find(all.begin(), all.end(), a) < std::find(all.begin(), all.end(), b);
            }));
        ASSERT_NE(std::find(stages.begin(), stages.end(), 10), stages.end());
    }
    done = true;
    marker.join();
}

TEST_F(SelectTest, OneDeviceChoosesBothSidesThenTheStageAndLoads) {
    Buildable({0});
    SetGameMode(kModeVersusComputer, kReplayNone);
    ASSERT_TRUE(shelltest::WaitForLoaderIdle());
    ASSERT_NE(GetPlayerInput(0), nullptr);
    CSelect s;
    s.Enter(kSceneTitle);
    EXPECT_EQ(Turn(s, 0), kSceneSelect);  // side 0: fighter
    EXPECT_EQ(s.sides[0].phase, kPickColour);
    EXPECT_EQ(Turn(s, 0), kSceneSelect);  // colour and deck
    EXPECT_EQ(s.sides[0].phase, kPickReady);
    // The same device now drives side 1; cancel on its first phase gives
    // control back to side 0 (out of ready), not to the title.
    EXPECT_EQ(Turn(s, 1), kSceneSelect);
    EXPECT_EQ(s.sides[0].phase, kPickFighter);
    EXPECT_EQ(s.sides[1].phase, kPickFighter);
    for (int i = 0; i < 2; ++i) Turn(s, 0);
    EXPECT_EQ(s.sides[0].phase, kPickReady);
    for (int i = 0; i < 2; ++i) Turn(s, 0);
    EXPECT_EQ(s.sides[1].phase, kPickReady);
    EXPECT_EQ(s.phase, 1);
    // Same fighter: the second side's colour moved off the first's.
    EXPECT_NE(GetBattleSetup()->players[0].palette, GetBattleSetup()->players[1].palette);
    // The stage wheel takes 60 turns to come in; confirming earlier does nothing.
    EXPECT_EQ(Turn(s, 0), kSceneSelect);
    for (int i = 0; i < 60; ++i) Turn(s);
    EXPECT_EQ(Turn(s, 0), kSceneLoading);
    EXPECT_NE(GetBattleSetup()->stage, 99);
    s.Leave(kSceneLoading);
}

TEST_F(SelectTest, CommitResolvesRandomPicksAndBreaksTheColourClash) {
    Buildable({0});
    SetGameMode(kModeVersus, kReplayNone);
    ASSERT_TRUE(shelltest::WaitForLoaderIdle());
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        CSelect s;
        s.Enter(kSceneTitle);
        BattleSetup& setup = *GetBattleSetup();
        setup.players[0].character = setup.players[1].character = 20;
        s.stageCursor.position = 0;
        s.musicCursor.position = 0;
        SeedRandom(seed);
        s.CommitSelection();
        EXPECT_EQ(setup.players[0].character, 0);
        EXPECT_EQ(setup.players[1].character, 0);
        EXPECT_EQ(setup.players[0].palette, 0);
        EXPECT_EQ(setup.players[1].palette, 1);
        EXPECT_LT(setup.players[0].deckSlot, 4);
        EXPECT_NE(setup.stage, 99);
        EXPECT_NE(setup.music, 99);
        EXPECT_EQ(setup.randomStage, 1);
        EXPECT_EQ(setup.randomCharacter[1], 1);
    }
}

TEST_F(SelectTest, NoBuildableFighterLeavesOnlyTheWayBack) {
    SetGameMode(kModeVersusComputer, kReplayNone);
    ASSERT_TRUE(shelltest::WaitForLoaderIdle());
    CSelect s;
    s.Enter(kSceneTitle);
    EXPECT_EQ(s.lists.Selectable(), 0);
    EXPECT_EQ(Turn(s), kSceneSelect);
    EXPECT_EQ(Turn(s, 0), kSceneTitle);
}

TEST_F(SelectTest, CursorsKeepTheirPlacesFromOneUpdateToTheNext) {
    Buildable({0});
    GetScoreData()->played[0] = 1;
    GetScoreData()->seenStages.insert({10, 11, 31});
    SetGameMode(kModeVersusComputer, kReplayNone);
    ASSERT_TRUE(shelltest::WaitForLoaderIdle());
    BattleSetup& setup = *GetBattleSetup();
    setup.players[0].character = 0;
    setup.players[0].palette = 5;
    setup.players[0].deckSlot = 2;
    setup.stage = 11;
    setup.randomStage = 0;
    CSelect s;
    s.Enter(kSceneTitle);
    EXPECT_EQ(s.sides[0].colour.position, 5);
    EXPECT_EQ(s.sides[0].deckColumn.position, 2);
    EXPECT_EQ(s.lists.stages[s.stageCursor.position], 11);
    Turn(s, 0);  // to colour and deck
    CInputManager* in = GetPlayerInput(0);
    in->vertical = 1;
    s.Update();
    EXPECT_EQ(s.sides[0].colour.position, 6);
    in->vertical = 0;
    Turn(s);
    Turn(s);
    EXPECT_EQ(s.sides[0].colour.position, 6);
    EXPECT_EQ(s.sides[0].deckColumn.position, 2);
    EXPECT_EQ(setup.players[0].palette, 6);
}

// What the drawing shows for a state, without drawing.
TEST_F(SelectTest, DrawingPicksOffsetsDeckIconsAndWheelRowsFromTheState) {
    Buildable({0});
    SetGameMode(kModeVersus, kReplayNone);
    ASSERT_TRUE(shelltest::WaitForLoaderIdle());
    CSelect s;
    s.Enter(kSceneTitle);

    struct Stand {
        int side;
        int32_t choosing;
        float offset;
    };
    // Out of the way upward for side 0, downward for side 1, eased in.
    const Stand stands[] = {{0, 15, -192.0f}, {1, 15, 192.0f}, {0, 0, 0.0f}, {1, 6, 30.72f}};
    for (const Stand& c : stands) {
        s.sides[c.side].choosing = c.choosing;
        EXPECT_NEAR(s.StandOffsetY(c.side), c.offset, 0.01f) << c.side << " " << c.choosing;
    }

    struct Deck {
        int32_t circle, column;
        uint8_t byDirection;
        int32_t icon;
    };
    // The icon under the pose: the column, 4 by direction, none once the
    // deck circle is fully out.
    const Deck decks[] = {{0, 2, 0, 2}, {0, 4, 1, 4}, {14, 1, 0, 1}, {15, 1, 0, -1}};
    for (const Deck& c : decks) {
        s.sides[0].deckCircle = c.circle;
        s.sides[0].deckColumn.position = c.column;
        s.sides[0].deckByDirection = c.byDirection;
        EXPECT_EQ(s.DeckIcon(0), c.icon) << c.circle << " " << c.column;
    }

    // Fully out, the deck circle puts the decks up, down, left and right of
    // the centre at radius 60 (top-left corners, 32-pixel icons).
    s.sides[0].deckCircle = 15;
    float cx = 0, cy = 0;
    s.DeckCirclePosition(0, 0, &cx, &cy);
    const float centreX = cx + 16.0f, centreY = cy + 16.0f + 60.0f;
    struct Spot {
        int32_t k;
        float dx, dy;
    };
    const Spot spots[] = {{0, 0, -60}, {1, 0, 60}, {2, -60, 0}, {3, 60, 0}};
    for (const Spot& c : spots) {
        float x = 0, y = 0;
        s.DeckCirclePosition(0, c.k, &x, &y);
        EXPECT_NEAR(x + 16.0f - centreX, c.dx, 0.01f) << c.k;
        EXPECT_NEAR(y + 16.0f - centreY, c.dy, 0.01f) << c.k;
    }
    // Coming in, all four start together at 145 degrees, radius 50.
    s.sides[0].deckCircle = 0;
    float x0 = 0, y0 = 0, x3 = 0, y3 = 0;
    s.DeckCirclePosition(0, 0, &x0, &y0);
    s.DeckCirclePosition(0, 3, &x3, &y3);
    EXPECT_FLOAT_EQ(x0, x3);
    EXPECT_FLOAT_EQ(y0, y3);
    EXPECT_NEAR(x0 + 16.0f - centreX, 50.0f * std::cos(145.0f * 3.14159265f / 180.0f), 0.01f);

    // The wheel: rows wrap both ways around the cursor; the middle row shows
    // the chosen music, the others each stage's own.
    s.lists.stages = {99, 10, 11, 31};
    s.lists.stageMusic = {99, 40, 41, 30};
    s.lists.music = {99, 40, 41, 30, 34};
    s.musicCursor.position = 4;
    struct Wheel {
        int32_t cursor;
        std::vector<int32_t> stages, plates;
    };
    const Wheel wheels[] = {
        {0, {1, 2, 3, 0, 1, 2, 3}, {1, 2, 3, 4, 1, 2, 3}},
        {3, {0, 1, 2, 3, 0, 1, 2}, {0, 1, 2, 4, 0, 1, 2}},
        {1, {2, 3, 0, 1, 2, 3, 0}, {2, 3, 0, 4, 2, 3, 0}},
    };
    for (const Wheel& c : wheels) {
        s.stageCursor.position = c.cursor;
        std::vector<int32_t> stages, plates;
        for (int32_t row = 0; row < 7; ++row) {
            stages.push_back(s.WheelRowStage(row));
            plates.push_back(s.WheelRowPlate(row));
        }
        EXPECT_EQ(stages, c.stages) << c.cursor;
        EXPECT_EQ(plates, c.plates) << c.cursor;
    }

    // The name shows the random entry while the pick is random.
    BattleSetup& setup = *GetBattleSetup();
    setup.players[1].character = 0;
    setup.randomCharacter[1] = 1;
    EXPECT_EQ(s.NameShown(1), 20);
    setup.randomCharacter[1] = 0;
    EXPECT_EQ(s.NameShown(1), 0);
}

// ---- stand poses, drawn -----------------------------------------------------

// A select with a small layout, one fighter's stand pose (a 16 x 16 square
// in palette index 3, pivot at its bottom centre) and two colours of it.
class SelectStandTest : public SelectTest {
protected:
    static constexpr uint32_t kRed = 0xF80000, kGreen = 0x00F800;

    void SetUp() override {
        SelectTest::SetUp();
        std::string error;
        ASSERT_TRUE(fixtures::StartGraphics(&error)) << error;
        tools::Layout layout;
        using O = tools::LayoutObject;
        layout.objects = {O::Anchor(700, 100, 100), O::Anchor(701, 300, 300),
                          O::Anchor(800, 100, 90),  O::Anchor(801, 300, 290),
                          O::Anchor(900, 600, 400), O::Anchor(901, 600, 400)};
        fixtures::WriteBytes("data/scene/select/character/character.dat",
                             tools::EncodeLayout(layout));
        // An invisible portrait: the pose is drawn for sides with one.
        fixtures::WritePicture32("data/scene/select/character/09b_character/character_00.bmp", 1, 1,
                                 {0});
        tools::PatternFile pattern;
        pattern.characterVariant = false;
        pattern.images = {"stand.bmp"};
        auto frame = [](int16_t duration) {
            tools::PatternFrame f;
            f.sourceWidth = f.sourceHeight = 16;
            f.pivotX = 8;
            f.pivotY = 16;
            f.duration = duration;
            return f;
        };
        tools::PatternSequence standing, chosen, held;
        standing.loop = held.loop = 1;
        standing.frames = {frame(10), frame(10), frame(10), frame(10)};
        chosen.frames = {frame(2), frame(2)};
        held.frames = {frame(5)};
        pattern.records = {tools::PatternRecord::Action(0, standing),
                           tools::PatternRecord::Action(1, chosen),
                           tools::PatternRecord::Action(2, held)};
        const std::string dir = "data/scene/select/character/bexla/";
        fixtures::WriteBytes(dir + "stand.pat", tools::EncodePatternFile(pattern));
        fixtures::WriteBytes(dir + "stand.bmp",
                             tools::EncodeBitmap8(16, 16, std::vector<uint8_t>(256, 3), {}));
        for (auto [colour, rgb] : {std::pair{2, kRed}, std::pair{5, kGreen}}) {
            std::vector<uint32_t> table(4, 0);
            table[3] = rgb;
            fixtures::WriteBytes("data/character/bexla/palette00" + std::to_string(colour) + ".bmp",
                                 tools::EncodeBitmap8(1, 1, {0}, table));
        }
        Buildable({0});
        SetGameMode(kModeVersusComputer, kReplayNone);
        ASSERT_TRUE(shelltest::WaitForLoaderIdle());
        GetBattleSetup()->players[0].character = 0;
        GetBattleSetup()->players[0].palette = 2;
    }
    static uint32_t DrawAndProbe(CSelect& s, int x, int y) {
        fixtures::ClearBackBuffer();
        EXPECT_TRUE(s.Draw());
        return fixtures::BackBuffer().Pixel(x, y);
    }
    static void Press(int vertical) {
        CInputManager* in = GetPlayerInput(0);
        for (int32_t& b : in->buttons) b = 0;
        in->horizontal = 0;
        in->vertical = vertical;
    }
};

TEST_F(SelectStandTest, ConfirmedFighterStandsInItsColourAndKeepsItsStepOnAColourChange) {
    CSelect s;
    s.Enter(kSceneTitle);
    EXPECT_EQ(s.sides[0].stand, nullptr);
    Turn(s, 0);  // fighter confirmed: the pose in colour 2 starts
    CSelect::Side& side = s.sides[0];
    ASSERT_NE(side.stand, nullptr);
    EXPECT_EQ(side.stand->actionId, 0);
    EXPECT_EQ(side.stand->frameIndex, 0);
    for (int i = 0; i < 24; ++i) Turn(s);  // the choosing slide is over by now
    // The square's pivot (bottom centre) stands on anchor 700.
    EXPECT_TRUE(fixtures::NearColor(DrawAndProbe(s, 100, 92), kRed, 8));
    EXPECT_TRUE(fixtures::NearColor(DrawAndProbe(s, 93, 85), kRed, 8));
    EXPECT_EQ(DrawAndProbe(s, 100, 101), 0u);
    EXPECT_EQ(DrawAndProbe(s, 109, 92), 0u);

    // Three down steps: 3 -> 4 -> 5 (green). Each turn the pose advances one
    // tick before it is reloaded, so 25 ticks in it shows frame 2, tick 5.
    Press(1);
    s.Update();
    EXPECT_EQ(side.colour.position, 3);
    EXPECT_EQ(side.stand->frameIndex, 2);
    EXPECT_EQ(side.stand->frameTimer, 5);
    Press(0);
    s.Update();
    for (int i = 0; i < 2; ++i) {
        Press(1);
        s.Update();
        Press(0);
        s.Update();
    }
    ASSERT_EQ(side.colour.position, 5);
    EXPECT_TRUE(fixtures::NearColor(DrawAndProbe(s, 100, 92), kGreen, 8));

    // Deck confirmed: the chosen pose plays once (two frames of 2 ticks),
    // then holds as action 2.
    Turn(s, 0);
    EXPECT_EQ(side.phase, kPickReady);
    EXPECT_EQ(side.stand->actionId, 1);
    for (int i = 0; i < 3; ++i) Turn(s);
    EXPECT_EQ(side.stand->actionId, 1);
    Turn(s);
    EXPECT_EQ(side.stand->actionId, 2);
    s.Leave(kSceneTitle);
}

TEST_F(SelectStandTest, BackOnTheFighterRowThePoseSlidesOutAndANewConfirmRestartsIt) {
    CSelect s;
    s.Enter(kSceneTitle);
    Turn(s, 0);
    for (int i = 0; i < 24; ++i) Turn(s);
    CSelect::Side& side = s.sides[0];
    const int16_t frameBefore = side.stand->frameIndex;
    EXPECT_NE(frameBefore, 0);
    Turn(s, 1);  // back to the fighter row
    ASSERT_EQ(side.phase, kPickFighter);
    for (int i = 0; i < 15; ++i) Turn(s);
    // Moved 192 pixels up, out of its place.
    EXPECT_EQ(DrawAndProbe(s, 100, 92), 0u);
    Turn(s, 0);
    EXPECT_EQ(side.stand->frameIndex, 0);
    EXPECT_EQ(side.stand->actionId, 0);
    s.Leave(kSceneTitle);
}

// The help line shows one guide at a time, and none of the scene's while a
// menu is open over it (the menu has a line of its own).
TEST_F(SelectStandTest, TheHelpLineShowsOneGuideAndGivesWayToAnOpenMenu) {
    fixtures::WritePicture32("data/guide/90.bmp", 640, 16,
                             std::vector<uint32_t>(640 * 16, 0xFFFF0000u));
    fixtures::WritePicture32("data/guide/91.bmp", 640, 16,
                             std::vector<uint32_t>(640 * 16, 0xFF00FF00u));
    CSelect s;
    s.Enter(kSceneTitle);
    for (int i = 0; i < 17; ++i) Turn(s);  // the fighters' guide fully in
    auto red = [&] { return (DrawAndProbe(s, 320, 470) >> 16) & 0xFF; };
    EXPECT_GT(red(), 240u);
    // On to the stage and back: the fighters' guide fades in again while the
    // stage's, drawn after it, fades out.
    s.phase = 1;
    s.stageAlpha = -900;  // the wheel stays out of the picture
    for (int i = 0; i < 17; ++i) Turn(s);
    s.phase = 0;
    for (int i = 0; i < 3; ++i) Turn(s);
    const uint32_t line = DrawAndProbe(s, 320, 470);
    EXPECT_GT((line >> 16) & 0xFF, 30u);
    EXPECT_LT((line >> 8) & 0xFF, 8u);
    for (int i = 0; i < 17; ++i) Turn(s);
    ASSERT_GT(red(), 240u);
    OpenMenu(shelltest::MakeMenu());
    EXPECT_LT(red(), 8u);
    CloseMenus();
    EXPECT_GT(red(), 240u);
    s.Leave(kSceneTitle);
}

TEST_F(SelectStandTest, PoseFilesWithoutSomePosesShowWhatTheyHave) {
    // Only the standing pose: confirming the deck keeps it standing.
    tools::PatternFile pattern;
    pattern.characterVariant = false;
    pattern.images = {"stand.bmp"};
    tools::PatternSequence standing;
    standing.loop = 1;
    standing.frames.resize(1);
    standing.frames[0].sourceWidth = standing.frames[0].sourceHeight = 16;
    pattern.records = {tools::PatternRecord::Action(0, standing)};
    fixtures::WriteBytes("data/scene/select/character/bexla/stand.pat",
                         tools::EncodePatternFile(pattern));
    {
        CSelect s;
        s.Enter(kSceneTitle);
        Turn(s, 0);
        Turn(s, 0);
        ASSERT_NE(s.sides[0].stand, nullptr);
        EXPECT_EQ(s.sides[0].phase, kPickReady);
        for (int i = 0; i < 5; ++i) Turn(s);
        EXPECT_EQ(s.sides[0].stand->actionId, 0);
        s.Leave(kSceneTitle);
    }
    // No pose file at all: no pose, the choice goes on.
    std::remove("data/scene/select/character/bexla/stand.pat");
    CSelect s;
    s.Enter(kSceneTitle);
    Turn(s, 0);
    EXPECT_EQ(s.sides[0].stand, nullptr);
    Turn(s, 0);
    EXPECT_EQ(s.sides[0].phase, kPickReady);
    s.Leave(kSceneTitle);
}

// ---- the session branch -----------------------------------------------------

// A session that keeps what it is asked to send and lets the test deliver
// what the peer sent.
class RecordingSession : public CNetworkBase {
public:
    void Deliver(const BattleSetup& setup) { ReceiveMatchSetup(setup); }
    std::vector<BattleSetup> sent;

protected:
    void SendMatchSetup(const BattleSetup& copy) override { sent.push_back(copy); }
};

// The name on a chooser's plate is the session's while one exists.
TEST_F(SelectStandTest, ThePlateShowsTheSessionsPlayerName) {
    fixtures::WritePicture32("name.bmp", 128, 32, std::vector<uint32_t>(128 * 32, 0xFFFF0000u));
    int32_t w = 0, h = 0;
    const ManagedHandle red = g_textureManager.LoadFromFile("name.bmp", &w, &h);
    ASSERT_NE(red, 0u);
    class Named : public RecordingSession {
    public:
        ManagedHandle texture = 0;
        ManagedHandle NameTexture(int side) const override { return side == 0 ? texture : 0; }
    };
    auto* session = new Named;
    session->texture = red;
    session->nameSprites[0].Setup(red, 0, 0, 128, 16);
    SetNetwork(session);
    {
        CSelect s;
        s.Enter(kSceneTitle);
        for (int i = 0; i < 15; ++i) Turn(s);  // the plates have slid in
        // Plate 300 is the hidden stand-in at (0, 0): the name from (88, 10).
        EXPECT_TRUE(fixtures::NearColor(DrawAndProbe(s, 100, 15), 0xFF0000, 8));
        EXPECT_EQ(DrawAndProbe(s, 100, 27), 0u);  // 16 rows of it only
        s.Leave(kSceneTitle);
    }
    DeleteNetwork();
    g_textureManager.Release(red);
}

class SelectNetworkTest : public SelectTest {
protected:
    void SetUp() override {
        SelectTest::SetUp();
        Buildable({0});
        network_ = new RecordingSession;
        SetNetwork(network_);
    }
    void TearDown() override {
        DeleteNetwork();
        SelectTest::TearDown();
    }
    // One lock-step frame: each side's word, then the selection step.
    static int32_t Frame(CSelect& s, InputWord host, InputWord client) {
        CNetworkBase* n = GetNetwork();
        n->networkInputs[0].Push(host);
        n->networkInputs[1].Push(client);
        for (QueuedInputManager& in : n->networkInputs) {
            in.PopInjectedInput();
            in.Update();
        }
        return s.UpdateSelection();
    }
    RecordingSession* network_ = nullptr;
};

TEST_F(SelectNetworkTest, TheSessionWordChoosesTheRosterAndNothingIsHidden) {
    SetGameMode(kModeNetworkHost, kReplayNone);
    ASSERT_TRUE(shelltest::WaitForLoaderIdle());
    // Nothing played or seen here: a session offers everything all the same.
    for (uint32_t word : {0u, 1u}) {
        network_->reducedData = word;
        CSelect s;
        EXPECT_EQ(s.lists.characters, (std::vector<int32_t>{0, 20})) << word;
        EXPECT_EQ(s.lists.stages.size(), word ? 10u : 21u) << word;
    }
}

// A session offers the whole roster: with the sample icons the row of all
// 20 fighters lies on the screen, the first icon's left edge and the last
// icon's right edge included.
TEST_F(SelectNetworkTest, TheSampleIconRowFitsTheScreenWithTheWholeRoster) {
    std::string error;
    ASSERT_TRUE(fixtures::StartGraphics(&error)) << error;
    for (const tools::ArchiveEntry& e : tools::SampleSelectEntries())
        fixtures::WriteBytes(e.name, e.data);
    for (int32_t id = 0; id < kRandomFighter; ++id) Buildable({id});
    SetGameMode(kModeNetworkHost, kReplayNone);
    ASSERT_TRUE(shelltest::WaitForLoaderIdle());
    network_->reducedData = 0;
    CSelect s;
    ASSERT_EQ(s.lists.Selectable(), 20);
    EXPECT_GE(s.IconRowLeft(), 0.0f);
    EXPECT_LE(s.IconRowRight(), 640.0f);
}

TEST_F(SelectNetworkTest, ThePeersChoiceDrivesTheSecondSide) {
    SetGameMode(kModeNetworkClient, kReplayNone);
    ASSERT_TRUE(shelltest::WaitForLoaderIdle());
    struct Case {
        const char* what;
        InputWord first, second;  // the peer's words on two frames
        uint8_t phase;
        int32_t character, result;
    };
    const InputWord b1 = InputButtonBit(0), b2 = InputButtonBit(1), b4 = InputButtonBit(3);
    const Case cases[] = {
        {"confirm", b1, 0, kPickColour, 0, kSceneSelect},
        {"random", b4, 0, kPickReady, 20, kSceneSelect},
        // The peer has a device of its own, so its back leaves the select.
        {"back", b2, 0, kPickFighter, 0, kSceneTitle},
    };
    for (const Case& c : cases) {
        CSelect s;
        s.Enter(kSceneTitle);
        ASSERT_EQ(s.sides[1].input, &GetNetwork()->networkInputs[1]);
        const int32_t first = Frame(s, 0, c.first);
        const int32_t second = Frame(s, 0, c.second);
        EXPECT_EQ(s.sides[1].phase, c.phase) << c.what;
        EXPECT_EQ(s.sides[0].phase, kPickFighter) << c.what;
        EXPECT_EQ(GetBattleSetup()->players[1].character, c.character) << c.what;
        EXPECT_EQ(c.result == kSceneTitle ? first : second, c.result) << c.what;
        s.Leave(kSceneTitle);
    }
    // The host confirmed first in the same colour: the peer's confirm moves on.
    CSelect s;
    s.Enter(kSceneTitle);
    GetBattleSetup()->players[0].palette = GetBattleSetup()->players[1].palette = 3;
    s.sides[0].colour.position = s.sides[1].colour.position = 3;
    Frame(s, InputButtonBit(0), 0);
    Frame(s, 0, InputButtonBit(0));
    EXPECT_EQ(GetBattleSetup()->players[0].palette, 3);
    EXPECT_EQ(GetBattleSetup()->players[1].palette, 4);
    s.Leave(kSceneTitle);
}

TEST_F(SelectNetworkTest, TheHostSendsItsChoiceAndTheClientTakesItButKeepsItsOwnSides) {
    BattleSetup host;
    host.stage = 31;
    host.music = 34;
    host.seed = 0xDEADBEEF;
    host.difficulty = 3;
    host.players[0] = {0, 0, 2, 1, 3, {}, nullptr};
    host.players[1] = {15, 1, 6, 2, 1, {}, nullptr};
    host.players[0].deck = {200, 201};
    host.players[1].deck = {300};
    network_->SetMatchSetup(host);
    ASSERT_EQ(network_->sent.size(), 1u);
    const BattleSetup& sent = network_->sent[0];
    EXPECT_EQ(sent.stage, 31);
    EXPECT_EQ(sent.music, 34);
    EXPECT_EQ(sent.seed, 0xDEADBEEFu);
    EXPECT_EQ(sent.players[1].character, 15);
    EXPECT_EQ(sent.players[1].palette, 6);
    EXPECT_EQ(sent.players[1].controlKind, 2);
    EXPECT_EQ(sent.players[1].deckSlot, 1);
    EXPECT_EQ(sent.players[0].deck, host.players[0].deck);
    EXPECT_TRUE(sent.players[1].deck.empty());  // the client's own deck comes from it

    RecordingSession client;
    BattleSetup mine;
    InputBinding binding;
    mine.difficulty = 1;
    mine.players[1].side = 1;
    mine.players[1].input = &binding;
    EXPECT_FALSE(client.GetMatchSetup(mine));
    EXPECT_EQ(mine.stage, 0);
    BattleSetup arrived = sent;
    arrived.players[1].deck = {300};
    client.Deliver(arrived);
    ASSERT_TRUE(client.GetMatchSetup(mine));
    EXPECT_EQ(mine.stage, 31);
    EXPECT_EQ(mine.music, 34);
    EXPECT_EQ(mine.seed, 0xDEADBEEFu);
    EXPECT_EQ(mine.players[0].character, 0);
    EXPECT_EQ(mine.players[0].palette, 2);
    EXPECT_EQ(mine.players[0].deck, host.players[0].deck);
    EXPECT_EQ(mine.players[1].character, 15);
    EXPECT_EQ(mine.players[1].deck, CardDeck{300});
    EXPECT_EQ(mine.difficulty, 1);  // not exchanged
    EXPECT_EQ(mine.players[1].side, 1);
    EXPECT_EQ(mine.players[1].input, &binding);
    // Taken once.
    EXPECT_FALSE(client.GetMatchSetup(mine));
}

// ---- the pause and end-of-match menus ---------------------------------------

class BattleMenuTest : public SelectTest {
protected:
    static void PressMenu(int button) {
        CInputManagerCluster* in = GetMenuInput();
        for (int32_t& b : in->buttons) b = 0;
        in->vertical = in->horizontal = 0;
        if (button >= 0) in->buttons[button] = 1;
    }
};

TEST_F(BattleMenuTest, PauseItemsFollowTheGameMode) {
    struct Case {
        int32_t mode;
        std::vector<int32_t> items;
    };
    const Case cases[] = {{kModeStory, {0, 1, 3, 4}},
                          {kModeVersusComputer, {0, 1, 3, 4}},
                          {kModeStoryBattle, {0, 1, 4}},
                          {kModeVersus, {0, 1, 2, 3, 4}},
                          {kModePractice, {0, 1, 2, 3, 4}}};
    for (const Case& c : cases) {
        SetGameMode(c.mode, kReplayNone);
        ASSERT_TRUE(shelltest::WaitForLoaderIdle());
        CMenuBattle menu(nullptr);
        EXPECT_EQ(menu.items, c.items) << c.mode;
    }
}

TEST_F(BattleMenuTest, PauseWaysOutSetTheExitRequest) {
    SetGameMode(kModeVersus, kReplayNone);
    ASSERT_TRUE(shelltest::WaitForLoaderIdle());
    CBattleManager manager;
    struct Case {
        int32_t position;
        bool stays;
        int32_t result;
    };
    // resume closes; 3 back to the select screen; 4 the title (not recording:
    // no question).
    const Case cases[] = {{0, false, 0}, {3, true, 1}, {4, true, 2}};
    for (const Case& c : cases) {
        manager.result = 0;
        CMenuBattle menu(&manager);
        menu.cursor.position = c.position;
        PressMenu(0);
        EXPECT_EQ(menu.Update(), c.stays) << c.position;
        EXPECT_EQ(manager.result, c.result) << c.position;
        // Once the request is set the menu does nothing more.
        PressMenu(1);
        if (c.result) {
            EXPECT_TRUE(menu.Update());
        }
    }
    PressMenu(-1);
}

// Leaving a match from the pause menu, mode by mode with the replay state
// the title (or the records screen) enters it with: a recorded match asks
// with replay saving 4, keeps its replay at once with 0 and 1 and never with
// 2 and 3; arcade records nothing, nor does a story once continued, nor a
// match left before its first battle update (a story's first scene).
TEST_F(BattleMenuTest, PauseAsksAboutTheReplayInTheModesThatRecord) {
    struct Case {
        const char* name;
        int32_t mode, replay;
        uint32_t saving;
        bool asks, saves;
        int updates = 1;  // battle updates recorded
    };
    const Case cases[] = {
        {"story left in its first scene", kModeStory, kReplayRecord, 4, false, false, 0},
        {"story left in its first scene, always saving", kModeStory, kReplayRecord, 0, false, false,
         0},
        {"versus left in its intro", kModeVersus, kReplayRecord, 1, false, false, 0},
        {"story", kModeStory, kReplayRecord, 4, true, false},
        {"story, continued", kModeStory, kReplayNone, 4, false, false},
        {"arcade", kModeArcade, kReplayNone, 4, false, false},
        {"arcade, always saving", kModeArcade, kReplayNone, 0, false, false},
        {"versus the computer", kModeVersusComputer, kReplayRecord, 4, true, false},
        {"versus", kModeVersus, kReplayRecord, 4, true, false},
        {"a records battle", kModeStoryBattle, kReplayRecord, 4, true, false},
        {"story, always saving", kModeStory, kReplayRecord, 0, false, true},
        {"versus, local matches saved", kModeVersus, kReplayRecord, 1, false, true},
        {"versus, network matches saved", kModeVersus, kReplayRecord, 2, false, false},
        {"versus, never saved", kModeVersus, kReplayRecord, 3, false, false},
    };
    const uint32_t saving = GetConfig()->replaySaving;
    fixtures::TempDir dir(true);
    CBattleManager manager;
    for (const Case& c : cases) {
        for (const int32_t item : {3, 4}) {
            SCOPED_TRACE(std::string(c.name) + (item == 3 ? ", to the select" : ", to the title"));
            SetGameMode(c.mode, c.replay);
            ASSERT_TRUE(shelltest::WaitForLoaderIdle());
            GetConfig()->replaySaving = c.saving;
            replaytest::RecordMatch(*GetReplayRecorder(), c.mode, c.updates);
            std::filesystem::remove_all(dir.File("replay"));
            manager.result = 0;
            CMenuBattle menu(&manager);
            const auto at = std::find(menu.items.begin(), menu.items.end(), item);
            if (at == menu.items.end()) continue;  // the records battle has no select
            menu.cursor.position = static_cast<int32_t>(at - menu.items.begin());
            PressMenu(0);
            menu.Update();
            PressMenu(-1);
            EXPECT_EQ(IsDialogShown(), c.asks);
            EXPECT_EQ(menu.state, c.asks ? item * 10 : 0);
            EXPECT_EQ(manager.result, c.asks ? 0 : item == 3 ? 1 : 2);
            const bool saved = std::filesystem::exists(dir.File("replay")) &&
                               !std::filesystem::is_empty(dir.File("replay"));
            EXPECT_EQ(saved, c.saves);
            HideDialog();
        }
    }
    std::filesystem::remove_all(dir.File("replay"));
    GetConfig()->replaySaving = saving;
    SetReplayState(kReplayNone);
}

TEST_F(BattleMenuTest, EndMenuWithoutABattleGoesToTheTitleAndWithOneToTheSelect) {
    SetGameMode(kModeVersus, kReplayNone);
    ASSERT_TRUE(shelltest::WaitForLoaderIdle());
    {
        CMenuEnd menu(nullptr);
        g_sceneRequest = kNoSceneRequest;
        PressMenu(0);
        EXPECT_TRUE(menu.Update());
        EXPECT_EQ(g_sceneRequest, kSceneTitle);
    }
    CBattleManager manager;
    CMenuEnd menu(&manager);
    PressMenu(1);  // cancel counts as confirm here
    menu.Update();
    EXPECT_EQ(manager.result, 1);
    PressMenu(-1);
}

TEST_F(BattleMenuTest, EndMenuAsksAboutTheReplayWhileRecording) {
    SetGameMode(kModeVersus, kReplayRecord);
    ASSERT_TRUE(shelltest::WaitForLoaderIdle());
    replaytest::RecordMatch(*GetReplayRecorder(), kModeVersus);
    GetConfig()->replaySaving = 4;
    CBattleManager manager;
    CMenuEnd menu(&manager);
    PressMenu(0);
    menu.Update();
    EXPECT_EQ(menu.state, 1);
    EXPECT_EQ(manager.result, 0);
    PressMenu(-1);
    menu.Update();
    EXPECT_TRUE(IsDialogShown());
    PressMenu(1);  // cancel the question: leave without saving
    menu.Update();
    EXPECT_EQ(manager.result, 1);
    PressMenu(-1);
    SetReplayState(kReplayNone);
}

TEST_F(BattleMenuTest, PracticePositionRowReachesNoneThenWraps) {
    CMenuPractice menu(nullptr);
    menu.row.position = 4;
    menu.controller->position = 15;
    CInputManagerCluster* in = GetMenuInput();
    // Rebind the value cursor for the row, as a row move does.
    PressMenu(-1);
    in->vertical = 1;
    menu.row.position = 3;
    EXPECT_TRUE(menu.Update());
    ASSERT_EQ(menu.row.position, 4);
    EXPECT_EQ(menu.value.position, 15);
    const int32_t expected[] = {16, 0, 1};
    for (int32_t e : expected) {
        PressMenu(-1);
        in->horizontal = 1;
        EXPECT_TRUE(menu.Update());
        EXPECT_EQ(menu.controller->position, e);
    }
    PressMenu(-1);
}

TEST_F(BattleMenuTest, PracticeConfirmClosesOrLeavesByRow) {
    CBattleManager manager;
    struct Case {
        int32_t row;
        bool stays;
        int32_t result;
    };
    const Case cases[] = {{1, false, 0}, {4, false, 0}, {8, true, 1}, {9, true, 2}};
    for (const Case& c : cases) {
        manager.result = 0;
        CMenuPractice menu(&manager);
        menu.controller->weather = 7;  // a weather chosen earlier
        menu.row.position = c.row;
        PressMenu(0);
        EXPECT_EQ(menu.Update(), c.stays) << c.row;
        EXPECT_EQ(manager.result, c.result) << c.row;
        EXPECT_EQ(menu.controller->weather, 7) << c.row;
        if (c.result) {
            // Set: the menu ignores every input from now on.
            PressMenu(1);
            EXPECT_TRUE(menu.Update());
            GetMenuInput()->vertical = 1;
            menu.Update();
            EXPECT_EQ(menu.row.position, c.row);
        }
    }
    PressMenu(-1);
}

}  // namespace
