// The earlier game's menus over a battle: the pause menu's items by mode and
// its ways out (with the replay question), the practice menu's rows, the
// story's continue prompt and the end-of-battle menu with its cards won.
// A stand-in battle manager records what the menus store in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Input.h"
#include "common/LoaderJobs.h"
#include "common/ReplayMenuText.h"
#include "earlier/battle/MenuSeams.h"
#include "earlier/battle/PracticeController.h"
#include "earlier/shell/BattleMenus.h"
#include "earlier/shell/BattleSetup.h"
#include "earlier/shell/Config.h"
#include "earlier/shell/Ending.h"
#include "earlier/shell/ReplayRecorder.h"
#include "earlier/shell/ScoreData.h"
#include "earlier/shell/Title.h"
#include "engine/InputManager.h"
#include "engine/MathUtil.h"
#include "engine/Package.h"
#include "engine/TextureManager.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"
#include "tests/fixtures/ScopedSeam.h"
#include "tools/Archive.h"
#include "tools/Formats.h"
#include "tools/Layout.h"

namespace dorna {
namespace {

// What a battle manager shows the menus; passed to them as the opaque
// manager pointer and read back by the seam's entries.
struct StandInManager {
    int32_t result = 0;
    int32_t continues = 3;
    bool continued = false;
    int continuedStory = 0;
};

StandInManager* Of(CBattleManagerBase* m) { return reinterpret_cast<StandInManager*>(m); }

class EarlierBattleMenus : public ::testing::Test {
protected:
    void SetUp() override {
        current_ = this;
        // Choosing a mode starts loader job 2; here it makes no battle
        // objects (nor runs on past the test into the program's exit).
        SetLoaderJobWork([](int32_t) {});
        InitInputs();
        InitMenuResources(&input_);
        UseStandIn();
        services_->writeReplay = [](const std::string& p1, const std::string& p2) {
            ++current_->saves;
            current_->savedNames = {p1, p2};
            return current_->writable;
        };
        services_->screenFade = [](bool out, uint32_t, int32_t frames) {
            current_->fades.push_back(out ? frames : -frames);
            current_->fadingOut = out;
        };
        services_->isScreenFadingOut = [] { return current_->fadingOut; };
        g_cardAwardCount = 0;
        GetConfig()->autoSaveReplay = 0;
        RecordMatch(1);
    }
    // The recorder as a match's load and `updates` battle updates leave it
    // (0: a story left in its first scene).
    static void RecordMatch(int updates) {
        static CInputManagerEx pad;
        static InputSlot slot{&pad, 0};
        ReplayRecorder* recorder = GetReplayRecorder();
        recorder->BeginRecording(1, kModeStory);
        BattleSetup setup;
        setup.players[0].input = &slot;
        recorder->StoreMatchSetup(0, setup);
        for (int u = 0; u < updates; ++u) recorder->RecordFrameInputs();
    }
    void TearDown() override {
        ReleaseMenuResources();
        SetKeyState(1, 0);
        g_sceneRequest = kNoSceneRequest;
        g_cardAwardCount = 0;
        GetConfig()->autoSaveReplay = 0;
        SetGameMode(kModeStory, kReplayNone);
        JoinLoaderThread();
        SetLoaderJobWork(nullptr);
        current_ = nullptr;
    }
    // The manager entries read and write the stand-in.
    void UseStandIn() {
        manager_->storedResult = [](CBattleManagerBase* m) { return Of(m)->result; };
        manager_->setStoredResult = [](CBattleManagerBase* m, int32_t r) { Of(m)->result = r; };
        manager_->continuesLeft = [](CBattleManagerBase* m) { return Of(m)->continues; };
        manager_->hasContinued = [](CBattleManagerBase* m) { return Of(m)->continued; };
        manager_->useContinue = [](CBattleManagerBase* m) {
            --Of(m)->continues;
            Of(m)->continued = true;
        };
        manager_->continueStory = [](CBattleManagerBase* m) { ++Of(m)->continuedStory; };
    }
    CBattleManagerBase* Manager() { return reinterpret_cast<CBattleManagerBase*>(&stand_); }

    // One update of the stack with a button pressed this update (its
    // counter 1), then released.
    void Press(int button) {
        input_.buttons[button] = 1;
        UpdateMenus();
        input_.buttons[button] = 0;
    }
    void Move(int32_t vertical, int32_t horizontal) {
        input_.vertical = vertical;
        input_.horizontal = horizontal;
        UpdateMenus();
        input_.vertical = input_.horizontal = 0;
    }
    void Idle(int n = 1) {
        for (int i = 0; i < n; ++i) UpdateMenus();
    }

    inline static EarlierBattleMenus* current_ = nullptr;
    fixtures::TempDir dir_{true};
    CInputManager input_;
    StandInManager stand_;
    int saves = 0;
    bool writable = true;  // the replay's file can be written
    std::vector<std::string> savedNames;
    std::vector<int32_t> fades;  // frames; negative: fading in
    bool fadingOut = false;
    fixtures::ScopedSeam<MenuManagerSeam> manager_{g_menuManagerSeam};
    fixtures::ScopedSeam<BattleMenuServices> services_{g_battleMenuServices};
};

TEST_F(EarlierBattleMenus, ThePauseMenuOffersTheItemsOfTheMode) {
    using V = std::vector<int32_t>;
    const struct {
        int32_t mode;
        const char* layout;
        V items;
    } cases[] = {
        {kModeStory, "data/menu/battle/pauseStory.dat", V{0, 1, 3, 4}},
        {kModeArcade, "data/menu/battle/pauseStory.dat", V{0, 1, 3, 4}},
        {kModeVersusComputer, "data/menu/battle/pauseStory.dat", V{0, 1, 3, 4}},
        {kModeStoryBattle, "data/menu/battle/pausePractice.dat", V{0, 1, 4}},
        {kModeVersus, "data/menu/battle/pause.dat", V{0, 1, 2, 3, 4}},
        {kModePractice, "data/menu/battle/pause.dat", V{0, 1, 2, 3, 4}},
        {kModeWatch, "data/menu/battle/pause.dat", V{0, 1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(CMenuBattle::LayoutFor(c.mode), c.layout) << c.mode;
        EXPECT_EQ(CMenuBattle::ItemsFor(c.mode), c.items) << c.mode;
    }
}

// Leaving for the select (item 3, at row 3 in versus) or the title (row 4),
// with or without a recording and the automatic save.
TEST_F(EarlierBattleMenus, ThePauseMenuLeavesThroughTheStoredResult) {
    const struct {
        int32_t row;
        int32_t replay;
        uint8_t autoSave;
        int32_t result;
        int saves;
    } cases[] = {
        {3, kReplayNone, 0, 1, 0},   {4, kReplayNone, 0, 2, 0},     {3, kReplayRecord, 1, 1, 1},
        {4, kReplayRecord, 1, 2, 1}, {4, kReplayPlayBack, 0, 2, 0},
    };
    for (const auto& c : cases) {
        SetGameMode(kModeVersus, c.replay);
        GetConfig()->autoSaveReplay = c.autoSave;
        stand_ = StandInManager();
        saves = 0;
        auto* menu = new CMenuBattle(Manager());
        OpenMenu(menu);
        for (int i = 0; i < c.row; ++i) Move(1, 0);
        Press(0);
        EXPECT_EQ(stand_.result, c.result) << c.row << c.replay;
        EXPECT_EQ(saves, c.saves) << c.row << c.replay;
        EXPECT_FALSE(IsDialogShown());
        // Decided: the menu stays open and inert.
        Press(1);
        EXPECT_TRUE(IsMenuOpen());
        CloseMenus();
    }
}

TEST_F(EarlierBattleMenus, ThePauseMenuAsksAboutTheRecordedReplay) {
    SetGameMode(kModeVersus, kReplayRecord);
    auto* menu = new CMenuBattle(Manager());
    OpenMenu(menu);
    for (int i = 0; i < 4; ++i) Move(1, 0);
    Press(0);  // back to the title
    EXPECT_EQ(menu->state, 40);
    EXPECT_TRUE(IsDialogShown());
    EXPECT_EQ(GetDialogAnswer(), 0);
    Press(1);  // cancel: back to the list
    EXPECT_EQ(menu->state, 0);
    EXPECT_EQ(stand_.result, 0);

    Move(-1, 0);  // to the select (row 3)
    Press(0);
    EXPECT_EQ(menu->state, 30);
    Move(0, 1);
    Press(0);  // no
    EXPECT_EQ(stand_.result, 1);
    EXPECT_EQ(saves, 0);

    stand_.result = 0;
    Press(0);
    Press(0);  // yes: saved, then the message
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(menu->state, 31);
    EXPECT_EQ(stand_.result, 0);
    Press(0);
    EXPECT_EQ(stand_.result, 1);
}

// Leaving a match from the pause menu, mode by mode as the title enters it:
// the modes that record ask about the replay; arcade records nothing, a
// story stops recording once it is continued (the story manager's Continue),
// and a match left before its first battle update (a story's first scene)
// holds nothing to keep.
TEST_F(EarlierBattleMenus, ThePauseMenuAsksOnlyInTheModesThatRecord) {
    const struct {
        const char* name;
        int32_t titleItem;
        bool continued;
        bool asks;
        int updates = 1;  // battle updates recorded
    } cases[] = {
        {"story", 0, false, true},
        {"story, continued", 0, true, false},
        {"story left in its first scene", 0, false, false, 0},
        {"arcade", 1, false, false},
        {"versus the computer", 2, false, true},
        {"versus left in its intro", 2, false, false, 0},
        {"versus", 3, false, true},
    };
    for (const auto& c : cases) {
        for (const int32_t item : {CMenuBattle::kToSelect, CMenuBattle::kToTitle}) {
            SCOPED_TRACE(std::string(c.name) +
                         (item == CMenuBattle::kToSelect ? ", to the select" : ", to the title"));
            {
                CTitle title;
                title.cursor.position = c.titleItem;
                input_.buttons[0] = 1;
                title.Update();
                input_.buttons[0] = 0;
                JoinLoaderThread();
            }
            if (c.continued) SetReplayState(kReplayNone);
            RecordMatch(c.updates);
            stand_ = StandInManager();
            saves = 0;
            auto* menu = new CMenuBattle(Manager());
            OpenMenu(menu);
            const auto at = std::find(menu->items.begin(), menu->items.end(), item);
            ASSERT_NE(at, menu->items.end());
            for (auto i = menu->items.begin(); i != at; ++i) Move(1, 0);
            Press(0);
            EXPECT_EQ(IsDialogShown(), c.asks);
            if (c.asks) {
                EXPECT_EQ(GetDialogText(),
                          MenuText(item == CMenuBattle::kToSelect ? kAskSaveReplayToSelect
                                                                  : kAskSaveReplayToTitle));
                EXPECT_EQ(stand_.result, 0);
            } else {
                EXPECT_EQ(stand_.result, item == CMenuBattle::kToSelect ? 1 : 2);
            }
            EXPECT_EQ(saves, 0);
            HideDialog();
            CloseMenus();
        }
    }
}

TEST_F(EarlierBattleMenus, ThePauseMenuResumesAndOpensTheKeyConfiguration) {
    SetGameMode(kModeVersus, kReplayNone);
    static std::vector<int> opened;
    opened.clear();
    struct KeyMenu : Menu {
        bool Update() override { return true; }
        void Draw() override {}
    };
    services_->makeKeyConfigMenu = [](int side) -> Menu* {
        opened.push_back(side);
        return new KeyMenu();
    };
    OpenMenu(new CMenuBattle(Manager()));
    Move(1, 0);
    Press(0);
    Move(1, 0);  // the key menu is on top now: the pause menu stays put
    EXPECT_EQ(opened, std::vector<int>{0});
    EXPECT_EQ(GetMenuCount(), 2u);
    PopMenu();
    Move(1, 0);
    Press(0);
    EXPECT_EQ(opened, (std::vector<int>{0, 1}));
    PopMenu();
    Move(-1, 0);
    Move(-1, 0);
    Press(0);  // resume
    EXPECT_TRUE(IsMenuClosing());
    Idle();
    EXPECT_EQ(GetMenuCount(), 0u);
    EXPECT_EQ(stand_.result, 0);
}

// Rows 1 to 7 store the value cursor's position in the practice controller;
// an up or down held while moving sideways stores nothing.
TEST_F(EarlierBattleMenus, ThePracticeMenuEditsTheController) {
    SetGameMode(kModePractice, kReplayNone);
    PracticeController controller;
    PracticeController* saved = g_practiceController;
    g_practiceController = &controller;
    auto* menu = new CMenuPractice(Manager());
    OpenMenu(menu);
    EXPECT_EQ(menu->controller, &controller);

    Move(1, 0);  // weather
    Move(0, -1);
    EXPECT_EQ(controller.weather, 14);  // wraps to the last of 15
    Move(1, 0);                         // spirit cap, bound at its value 5
    EXPECT_EQ(menu->value.position, 5);
    Move(0, 1);
    EXPECT_EQ(controller.spiritCap, 0);
    input_.vertical = 40;  // held, not stepping
    input_.horizontal = 1;
    Idle();
    input_.vertical = input_.horizontal = 0;
    EXPECT_EQ(controller.spiritCap, 0);
    for (int32_t r = 3; r <= 7; ++r) {
        Move(1, 0);
        const int32_t before = controller.*CMenuPractice::RowSetting(r);
        Move(0, 1);
        EXPECT_EQ(controller.*CMenuPractice::RowSetting(r),
                  (before + 1) % CMenuPractice::OptionCount(r))
            << r;
    }
    Move(1, 0);  // row 8: back to the select
    Press(0);
    EXPECT_EQ(stand_.result, 1);
    stand_.result = 0;
    Move(1, 0);  // row 9: to the title
    Press(0);
    EXPECT_EQ(stand_.result, 2);
    stand_.result = 0;
    Move(1, 0);  // row 0: resume closes
    Press(0);
    EXPECT_TRUE(IsMenuClosing());
    Idle();
    g_practiceController = saved;
}

TEST_F(EarlierBattleMenus, TheContinuePromptAsksAboutTheReplayOnlyBeforeTheFirstContinue) {
    SetGameMode(kModeStory, kReplayRecord);
    auto* menu = new CMenuContinue(Manager());
    OpenMenu(menu);
    Idle();
    EXPECT_EQ(menu->state, 1);
    EXPECT_EQ(GetDialogAnswer(), 1);  // "no" highlighted
    Move(0, -1);
    Press(0);  // yes
    EXPECT_EQ(saves, 1);
    Press(0);  // the message
    Idle();
    EXPECT_EQ(menu->state, 11);
    Move(0, -1);
    Press(0);  // continue
    EXPECT_EQ(stand_.continues, 2);
    EXPECT_TRUE(stand_.continued);
    Idle();
    EXPECT_EQ(fades, std::vector<int32_t>{60});
    Idle();  // still covering
    EXPECT_EQ(stand_.continuedStory, 0);
    fadingOut = false;
    Idle();
    EXPECT_EQ(stand_.continuedStory, 1);
    EXPECT_EQ(fades, (std::vector<int32_t>{60, -60}));
    Idle();
    EXPECT_EQ(GetMenuCount(), 0u);

    // The next game over goes straight to the continue question.
    auto* again = new CMenuContinue(Manager());
    EXPECT_EQ(again->state, 10);
    OpenMenu(again);
    Idle();
    EXPECT_EQ(again->state, 11);
    EXPECT_EQ(saves, 1);
}

TEST_F(EarlierBattleMenus, TheAutomaticSaveTakesTheReplayQuestionsPlace) {
    SetGameMode(kModeStory, kReplayRecord);
    GetConfig()->autoSaveReplay = 1;
    auto* menu = new CMenuContinue(Manager());
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(menu->state, 10);
    delete menu;
}

// Giving up stops the recording, so the end menu then asks nothing.
TEST_F(EarlierBattleMenus, DecliningToContinueOpensTheEndMenuWithoutAReplayQuestion) {
    SetGameMode(kModeStory, kReplayRecord);
    stand_.continued = true;
    OpenMenu(new CMenuContinue(Manager()));
    Idle();
    Press(0);  // "no" is highlighted
    EXPECT_EQ(GetReplayState(), kReplayNone);
    ASSERT_EQ(GetMenuCount(), 2u);
    Press(0);
    EXPECT_EQ(stand_.result, 1);
    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(IsDialogShown());
}

// Yes saves the replay and says whether it was kept: a replay that could
// not be written is never reported saved.
TEST_F(EarlierBattleMenus, TheEndMenuAsksAboutTheReplayThenEndsTheMatch) {
    const struct {
        bool answerYes;
        bool writable;
        int saves;
        ReplayMenuTextId message;
    } cases[] = {{true, true, 1, kReplaySavedMessage},
                 {true, false, 1, kReplayNotSavedMessage},
                 {false, true, 0, kReplaySavedMessage}};
    for (const auto& c : cases) {
        SetGameMode(kModeVersus, kReplayRecord);
        stand_ = StandInManager();
        saves = 0;
        writable = c.writable;
        auto* menu = new CMenuEnd(Manager());
        OpenMenu(menu);
        SetKeyState(1, 1);  // Esc acts as well
        Idle();
        SetKeyState(1, 0);
        Idle();
        EXPECT_EQ(menu->state, 2);
        EXPECT_EQ(GetDialogAnswer(), 0);
        if (!c.answerYes) Move(0, 1);
        Press(0);
        if (c.answerYes) {
            EXPECT_EQ(stand_.result, 0);
            EXPECT_EQ(GetDialogText(), ReplayMenuText(c.message));
            Press(0);  // the message
        }
        EXPECT_EQ(stand_.result, 1);
        EXPECT_EQ(saves, c.saves);
        // It never closes itself.
        Press(0);
        EXPECT_EQ(GetMenuCount(), 1u);
        CloseMenus();
    }
}

// Opened by the ending there is no manager: it asks for the title itself.
TEST_F(EarlierBattleMenus, TheEndMenuWithoutAManagerAsksForTheTitle) {
    SetGameMode(kModeStory, kReplayNone);
    OpenMenu(new CMenuEnd(nullptr));
    Press(1);
    EXPECT_EQ(g_sceneRequest, 2);
    CloseMenus();
    EXPECT_EQ(g_sceneRequest, kNoSceneRequest);
}

// The players' names become part of the replay's file name: one that could
// leave the replay folder refuses the save. The second byte of a two-byte
// character may be a backslash.
TEST_F(EarlierBattleMenus, ReplayNamesThatLeaveTheFolderAreRefused) {
    static std::string names[2];
    services_->playerName = [](int side) { return names[side]; };
    const struct {
        const char* first;
        const char* second;
        bool saved;
    } cases[] = {
        {"alice", "bob", true},      {"", "bob", true},           {"\x83\x5C", "bob", true},
        {"a/b", "bob", false},       {"alice", "a\\b", false},    {"..", "bob", false},
        {"alice", "x..y", false},    {"tab\there", "bob", false}, {"alice", "\x7F", false},
        {"../../etc", "bob", false},
    };
    SetGameMode(kModeVersus, kReplayRecord);
    for (const auto& c : cases) {
        names[0] = c.first;
        names[1] = c.second;
        saves = 0;
        savedNames.clear();
        EXPECT_EQ(SaveCurrentReplay(), c.saved) << c.first << " " << c.second;
        EXPECT_EQ(saves, c.saved ? 1 : 0);
        if (c.saved) {
            EXPECT_EQ(savedNames, (std::vector<std::string>{c.first, c.second}));
        }
    }
    // Nothing is saved without a recording.
    SetGameMode(kModeVersus, kReplayPlayBack);
    names[0] = "alice";
    EXPECT_FALSE(SaveCurrentReplay());
    EXPECT_EQ(saves, 0);
}

// The wiring: the battle managers open each kind through their seam, and
// the ending opens the end menu, whose answer it reads as a scene request.
TEST_F(EarlierBattleMenus, TheInstalledSeamsOpenTheMenus) {
    fixtures::ScopedSeam<BattleMenuSeam> battle(g_battleMenuSeam);
    fixtures::ScopedSeam<EndingSeam> ending(g_endingSeam);
    fixtures::ScopedSeam<PracticeSeam> practice(g_practiceSeam);
    InstallBattleMenus();
    UseStandIn();
    SetGameMode(kModeVersus, kReplayNone);
    g_battleMenuSeam.openBattleMenu(kBattleMenuPause, Manager());
    EXPECT_NE(dynamic_cast<CMenuBattle*>(GetTopMenu()), nullptr);
    g_battleMenuSeam.openBattleMenu(kBattleMenuPractice, Manager());
    EXPECT_NE(dynamic_cast<CMenuPractice*>(GetTopMenu()), nullptr);
    g_battleMenuSeam.openBattleMenu(kBattleMenuContinue, Manager());
    EXPECT_NE(dynamic_cast<CMenuContinue*>(GetTopMenu()), nullptr);
    g_battleMenuSeam.openBattleMenu(kBattleMenuEnd, Manager());
    EXPECT_NE(dynamic_cast<CMenuEnd*>(GetTopMenu()), nullptr);
    g_battleMenuSeam.openBattleMenu(9, Manager());
    EXPECT_EQ(GetMenuCount(), 4u);
    g_endingSeam.closeMenus();
    EXPECT_FALSE(g_endingSeam.isMenuOpen());

    g_endingSeam.openEndMenu();
    EXPECT_TRUE(g_endingSeam.isMenuOpen());
    EXPECT_FALSE(g_endingSeam.sceneRequested());
    Press(0);
    EXPECT_TRUE(g_endingSeam.sceneRequested());
    g_endingSeam.closeMenus();
    EXPECT_FALSE(g_endingSeam.sceneRequested());
}

class EarlierEndMenuCards : public EarlierBattleMenus {
protected:
    void SetUp() override {
        EarlierBattleMenus::SetUp();
        std::filesystem::create_directories("data/csv/common");
        std::filesystem::create_directories("data/csv/bexla");
        std::filesystem::create_directories("data/csv/tovik");
        // Every source has a card of every rarity, so every award gives one.
        fixtures::WriteText("data/csv/common/spellcard.csv",
                            "1,C1,0,1,x,0,0\n2,C2,0,1,x,0,1\n3,C3,0,1,x,0,2\n");
        fixtures::WriteText("data/csv/bexla/spellcard.csv",
                            "200,B0,0,1,x,0,0\n201,B1,0,1,x,0,1\n202,B2,0,1,x,0,2\n");
        fixtures::WriteText("data/csv/tovik/spellcard.csv",
                            "200,T0,0,1,x,0,0\n201,T1,0,1,x,0,1\n202,T2,0,1,x,0,2\n");
        saved_ = *GetScoreData();
        GetScoreData()->SetDefaults();
        GetScoreData()->awardFighters = {0};
    }
    void TearDown() override {
        *GetScoreData() = saved_;
        EarlierBattleMenus::TearDown();
    }
    ScoreData saved_;
};

// The candidate is drawn before each award, in that order; 40 won cards
// hand out and show exactly 32.
TEST_F(EarlierEndMenuCards, AtMostThirtyTwoCardsAreDrawnInOrder) {
    SetGameMode(kModeVersus, kReplayNone);  // fighters 0 and 1
    ScoreData expected = *GetScoreData();
    SeedRandom(77);
    std::vector<std::string> names;
    for (int i = 0; i < 32; ++i) {
        const int32_t fighter = static_cast<int32_t>(RandomInt(2));
        std::string name;
        ASSERT_TRUE(expected.AwardRandomCard(fighter, name));
        names.push_back(name);
    }
    const uint32_t next = RandomInt(1000);

    g_cardAwardCount = 40;
    SeedRandom(77);
    CMenuEnd menu(Manager());
    EXPECT_EQ(menu.cards, names);
    EXPECT_EQ(WonCards().Count(), 32);
    EXPECT_EQ(RandomInt(1000), next);
    EXPECT_EQ(GetScoreData()->ownedCards[1], expected.ownedCards[1]);
    EXPECT_TRUE(std::filesystem::exists("score.dat"));
}

TEST_F(EarlierEndMenuCards, ModesWithoutCandidatesAwardNothing) {
    for (int32_t mode : {kModeWatch, kModeStoryBattle, kModePractice}) {
        SetGameMode(mode, kReplayNone);
        g_cardAwardCount = 3;
        SeedRandom(5);
        const uint32_t first = RandomInt(1000);
        SeedRandom(5);
        CMenuEnd menu(Manager());
        EXPECT_TRUE(menu.cards.empty()) << mode;
        EXPECT_EQ(WonCards().Count(), 0);
        EXPECT_EQ(RandomInt(1000), first) << mode;
    }
}

// Each menu over a battle with pictures in its layout: once it has gone,
// the texture table holds what it held before the menu came.
class EarlierBattleMenuPictures : public EarlierBattleMenus {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(fixtures::StartGraphics(&error)) << error;
        EarlierBattleMenus::SetUp();
        tools::Layout layout;
        layout.images = {{"plate.bmp", 0, 0, 16, 16}};
        layout.objects.push_back(tools::LayoutObject::Sprite(100, 0, 10, 10));
        const std::vector<uint8_t> plate =
            tools::EncodeBitmap32(16, 16, std::vector<uint32_t>(16 * 16, 0xFF808080u));
        std::vector<tools::ArchiveEntry> entries;
        for (const char* folder : {"data/menu/battle/", "data/menu/practice/",
                                   "data/menu/continue/", "data/menu/result/"})
            entries.push_back({std::string(folder) + "plate.bmp", plate});
        for (const char* name :
             {"data/menu/battle/pauseStory.dat", "data/menu/practice/practice.dat",
              "data/menu/continue/continue.dat", "data/menu/result/result.dat"})
            entries.push_back({name, tools::EncodeLayout(layout)});
        ASSERT_TRUE(tools::WriteArchive(dir_.File("menus.dat"), entries, &error)) << error;
        ASSERT_TRUE(LoadPackageDirectory(dir_.File("menus.dat").c_str(), &error)) << error;
    }
    void TearDown() override {
        g_packageIndex.Clear();
        EarlierBattleMenus::TearDown();
    }
};

TEST_F(EarlierBattleMenuPictures, EachMenuReleasesItsLayoutsPicturesAsItGoes) {
    SetGameMode(kModeStory, kReplayNone);
    PracticeController controller;
    PracticeController* saved = g_practiceController;
    g_practiceController = &controller;
    const struct {
        const char* name;
        Menu* (*make)(CBattleManagerBase*);
    } menus[] = {
        {"pause", [](CBattleManagerBase* m) -> Menu* { return new CMenuBattle(m); }},
        {"practice", [](CBattleManagerBase* m) -> Menu* { return new CMenuPractice(m); }},
        {"continue", [](CBattleManagerBase* m) -> Menu* { return new CMenuContinue(m); }},
        {"end", [](CBattleManagerBase* m) -> Menu* { return new CMenuEnd(m); }},
    };
    for (const auto& m : menus) {
        const size_t before = g_textureManager.HeldCount();
        Menu* menu = m.make(Manager());
        EXPECT_GT(g_textureManager.HeldCount(), before) << m.name << ": its layout came";
        delete menu;
        WonCards().Clear();  // the shared menu resources' list, not the menu's
        EXPECT_EQ(g_textureManager.HeldCount(), before) << m.name;
    }
    g_practiceController = saved;
}

}  // namespace
}  // namespace dorna
