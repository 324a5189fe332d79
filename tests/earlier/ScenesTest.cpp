// The earlier game's scene manager and simple scenes, and its dialect of the
// scene-animation script.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "common/Input.h"
#include "common/LoaderJobs.h"
#include "common/SceneAnimation.h"
#include "earlier/battle/ManagerSeams.h"
#include "earlier/scenario/ScenarioData.h"
#include "earlier/scenario/StoryRunner.h"
#include "earlier/shell/BattleJobs.h"
#include "earlier/shell/BattleSetup.h"
#include "earlier/shell/Ending.h"
#include "earlier/shell/GameData.h"
#include "earlier/shell/PlayerProfile.h"
#include "earlier/shell/Scenes.h"
#include "engine/InputManager.h"
#include "platform/Threads.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"
#include "tests/fixtures/ScopedSeam.h"
#include "tools/SampleEarlierStory.h"

namespace {

// Loader jobs run no work here: the scenes only watch the job number.
class EarlierScenes : public ::testing::Test {
protected:
    void SetUp() override {
        SetLoaderJobWork([](int32_t) {});
    }
    void TearDown() override {
        JoinLoaderThread();
        SetLoaderJobWork(nullptr);
        GetMenuInput()->buttons[0] = 0;
    }
};

struct LaterOpening : OpeningScene {
    LaterOpening() : OpeningScene(SceneScriptDialect::kLater, kSceneTitle) {}
};

// An opening drawing on a fade of the test's own.
template <typename Scene>
struct OpeningOnFade : Scene {
    explicit OpeningOnFade(IFade* fade) { this->fade_ = fade; }
};

TEST_F(EarlierScenes, TheManagerMakesTheScenesItHas) {
    for (int32_t id = -1; id <= 21; ++id) {
        std::unique_ptr<IScene> scene(dorna::CreateScene(id));
        JoinLoaderThread();
        const bool network = id >= kSceneSelectServer && id <= kSceneBattleWatch;
        const bool expected = id == kSceneLogo || id == kSceneOpening || id == kSceneTitle ||
                              id == kSceneLoading || id == kSceneEnding || id == kSceneBattle ||
                              id == kSceneSelect || id == kSceneSelectScenario || network;
        EXPECT_EQ(scene != nullptr, expected) << id;
    }
    std::unique_ptr<IScene> logo(dorna::CreateScene(kSceneLogo));
    EXPECT_NE(dynamic_cast<dorna::CLogo*>(logo.get()), nullptr);
}

TEST_F(EarlierScenes, TheLogoStaysWhileLoadingThenGoesToTheOpening) {
    dorna::CLogo logo;
    for (int i = 1; i < dorna::CLogo::kMinimumUpdates; ++i)
        ASSERT_EQ(logo.Update(), kSceneLogo) << i;
    EXPECT_EQ(logo.Update(), kSceneOpening);

    // A job still running after 180 updates holds the logo until it ends.
    static std::atomic<bool> release{false};
    SetLoaderJobWork([](int32_t) {
        while (!release.load()) platform::SleepMs(1);
    });
    dorna::CLogo held;
    ASSERT_TRUE(StartLoaderJob(1));
    for (int i = 0; i < dorna::CLogo::kMinimumUpdates + 20; ++i)
        ASSERT_EQ(held.Update(), kSceneLogo);
    release = true;
    JoinLoaderThread();
    EXPECT_EQ(held.Update(), kSceneOpening);
}

TEST_F(EarlierScenes, TheLoadingPictureBlinks) {
    EXPECT_EQ(dorna::CLoading::PictureAlpha(0), 254u);
    EXPECT_EQ(dorna::CLoading::PictureAlpha(18), 127u);
    EXPECT_EQ(dorna::CLoading::PictureAlpha(36), 0u);
    EXPECT_EQ(dorna::CLoading::PictureAlpha(72), 254u);
    dorna::CLoading loading;
    JoinLoaderThread();
    EXPECT_EQ(loading.Update(), kSceneBattle);
    EXPECT_EQ(loading.counter, 1);
}

// The loading scene publishes the sides' profiles for the outside AI player
// while the match loads on the loader thread, whose fighters read the
// players' input slots: publishing only looks the slots up (a write there
// is a race ThreadSanitizer reports).
TEST_F(EarlierScenes, PublishingTheProfilesLeavesTheLoadingMatchsSlotsAlone) {
    static std::atomic<int> reads{0};
    reads = 0;
    dorna::BattleSetup* setup = dorna::GetBattleSetup();
    const dorna::BattleSetup before = *setup;
    setup->players[0].input = dorna::GetPlayerProfile(0)->Slot();
    SetLoaderJobWork([](int32_t) {
        for (int i = 0; i < 1000; ++i) {
            const dorna::InputSlot* slot = dorna::GetBattleSetup()->players[0].input;
            if (slot->manager && slot->option < 255) ++reads;
        }
    });
    {
        dorna::CLoading loading;
        loading.Update();
        JoinLoaderThread();
        EXPECT_EQ(loading.counter, 1);
    }
    EXPECT_EQ(reads.load(), 1000);
    *setup = before;
}

// Only a press in this update skips the opening, to the title; holding does
// not.
TEST_F(EarlierScenes, TheConfirmPressSkipsTheOpening) {
    const std::string script = "bpm:0,120\nend:100\n";
    for (int32_t counter : {0, 1, 2}) {
        dorna::Opening opening;
        opening.animation.Clear();
        opening.animation.LoadFromText(script.data(), script.size());
        GetMenuInput()->buttons[0] = counter;
        EXPECT_EQ(opening.Update(), counter == 1 ? dorna::SceneAfterOpening() : kSceneOpening)
            << counter;
    }
    EXPECT_EQ(dorna::SceneAfterOpening(), kSceneTitle);
}

// The earlier game's opening turns the scene fade white when it plays to its
// end; skipped, or in the later game, the fade keeps its colour.
TEST_F(EarlierScenes, TheOpeningEndsWithAWhiteFade) {
    struct Case {
        bool earlier;
        bool skip;
        uint32_t colour;
    };
    for (const Case& c :
         {Case{true, false, 0xFFFFFF}, Case{true, true, 0}, Case{false, false, 0}}) {
        SCOPED_TRACE(testing::Message() << c.earlier << c.skip);
        CFade fade;
        fade.Init();
        std::unique_ptr<OpeningScene> opening;
        if (c.earlier)
            opening = std::make_unique<OpeningOnFade<dorna::Opening>>(&fade);
        else
            opening = std::make_unique<OpeningOnFade<LaterOpening>>(&fade);
        static uint32_t now;
        now = 1;
        opening->animation.Clear();
        opening->animation.SetClock([] { return now; });
        const std::string script = "bpm:0,120\nend:4\n";
        opening->animation.LoadFromText(script.data(), script.size());
        int32_t next = kSceneOpening;
        for (int update = 0; update < 100 && next == kSceneOpening; ++update) {
            GetMenuInput()->buttons[0] = c.skip && update == 0 ? 1 : 0;
            next = opening->Update();
            now += 100;
        }
        EXPECT_NE(next, kSceneOpening);
        EXPECT_EQ(fade.Colour(), c.colour);
    }
}

// The story runner and the menus as the ending sees them.
struct FakeStory {
    static inline int scenarioFrames = 0;  // frames until the scenario ends
    static inline bool menuOpen = false;
    static inline bool requested = false;
    static inline int menusOpened = 0;
    static void Install() {
        scenarioFrames = 3;
        menuOpen = requested = false;
        menusOpened = 0;
        dorna::g_endingSeam = {};
        dorna::g_endingSeam.updateScenario = [] { return --scenarioFrames <= 0; };
        dorna::g_endingSeam.isMenuOpen = [] { return menuOpen; };
        dorna::g_endingSeam.sceneRequested = [] { return requested; };
        dorna::g_endingSeam.openEndMenu = [] {
            ++menusOpened;
            menuOpen = true;
        };
    }
};

// A press while the scenario runs does nothing; after it the press opens
// the end menu once, the screen fades to black under it, and the menu's
// scene request goes to the title.
TEST_F(EarlierScenes, TheEndingWaitsForTheScenarioThenOpensTheEndMenu) {
    FakeStory::Install();
    dorna::Ending ending;
    GetMenuInput()->buttons[2] = 1;
    EXPECT_EQ(ending.Update(), kSceneEnding);
    EXPECT_EQ(ending.Update(), kSceneEnding);
    EXPECT_EQ(FakeStory::menusOpened, 0);
    EXPECT_EQ(ending.Update(), kSceneEnding);  // the scenario ends, the press counts
    EXPECT_EQ(FakeStory::menusOpened, 1);
    EXPECT_EQ(ending.fading, 1);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(ending.Update(), kSceneEnding);
    EXPECT_EQ(FakeStory::menusOpened, 1);
    EXPECT_EQ(ending.fadeAlpha, 255);  // 15 an update, 17 updates
    FakeStory::requested = true;
    EXPECT_EQ(ending.Update(), kSceneTitle);
    GetMenuInput()->buttons[2] = 0;
    dorna::g_endingSeam = {};
}

// Without the end menu (the seam unfilled), the press goes to the title.
TEST_F(EarlierScenes, WithoutItsMenusTheEndingGoesToTheTitleOnThePress) {
    dorna::g_endingSeam = {};
    dorna::Ending ending;
    EXPECT_EQ(ending.Update(), kSceneEnding);
    GetMenuInput()->buttons[2] = 1;
    EXPECT_EQ(ending.Update(), kSceneTitle);
    GetMenuInput()->buttons[2] = 0;
}

uint32_t g_endingClock = 1;
bool g_endMenuOpen = false;

// Bexla's sample ending played as the game plays it (the story runner, the
// staff roll on its own clock) by a new player who turns every page with
// button 1 (Z) and goes on pressing it on the last: that press never
// leaves, so once the scenario has ended the guide line (the sample's
// picture naming C or Esc) is up; the third button then opens the end
// menu. So whether the roll's word falls late (a full-speed game) or early
// (a slow one, while the page before the last is still shown), and also for
// a script whose last page waits for that word alone.
TEST_F(EarlierScenes, TheSampleEndingReachesTheEndMenuWhereverTheStaffRollsWordFalls) {
    std::string error;
    ASSERT_TRUE(fixtures::StartGraphicsOnLooseFiles(&error)) << error;
    fixtures::TempDir dir(true);
    std::string sample;
    for (const tools::ArchiveEntry& e : tools::SampleEarlierStoryEntries()) {
        fixtures::WriteBytes(e.name, e.data);
        if (e.name == "data/scenario/bexla/ed.txt") sample.assign(e.data.begin(), e.data.end());
    }
    const size_t timed = sample.find("Next:300\n");
    ASSERT_NE(timed, std::string::npos);
    std::string waitsForTheRoll = sample;
    waitsForTheRoll.replace(timed, 9, "Next:0\n");

    fixtures::ScopedSeam<dorna::EndingSeam> ending{dorna::g_endingSeam};
    fixtures::ScopedSeam<ScenarioHost> host{dorna::g_scenarioHost};
    fixtures::ScopedSeam<dorna::StoryShellSeam> shell{dorna::g_storyShellSeam};
    fixtures::ScopedSeam<dorna::StoryRunnerHooks> hooks{dorna::g_storyRunnerHooks};
    dorna::InstallStoryMode();
    dorna::g_storyShellSeam.setStoryProgress = nullptr;
    dorna::g_endingSeam.isMenuOpen = [] { return g_endMenuOpen; };
    dorna::g_endingSeam.sceneRequested = [] { return false; };
    dorna::g_endingSeam.openEndMenu = [] { g_endMenuOpen = true; };
    dorna::SetGameMode(dorna::kModeStory, dorna::kReplayNone);
    JoinLoaderThread();

    struct Case {
        const char* script;
        const std::string* text;
        uint32_t msPerUpdate;
    };
    const Case cases[] = {{"sample", &sample, 16},
                          {"sample", &sample, 60},
                          {"last page waits for the roll", &waitsForTheRoll, 16},
                          {"last page waits for the roll", &waitsForTheRoll, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.script) + ", " + std::to_string(c.msPerUpdate) + " ms");
        fixtures::WriteText("data/scenario/bexla/ed.txt", *c.text);
        CInputManager pager;
        dorna::NewStoryRunner()->Start(0, &pager, 0);
        g_endMenuOpen = false;
        g_endingClock = 1;
        dorna::Ending scene;
        scene.Enter(kSceneBattle);
        scene.staffRoll.SetClock([] { return g_endingClock; });
        bool sawRoll = false;
        int waited = 0;  // updates on the last page, after the scenario
        for (int update = 0; update < 3000 && waited < 60; ++update) {
            g_endingClock += c.msPerUpdate;
            pager.buttons[0] = GetMenuInput()->buttons[0] = update % 30 == 0 ? 1 : 0;
            EXPECT_FALSE(scene.guide.shown && scene.scenarioRunning);
            EXPECT_EQ(scene.Update(), kSceneEnding);
            sawRoll = sawRoll || scene.staffRollRunning;
            if (!scene.scenarioRunning) ++waited;
        }
        pager.buttons[0] = GetMenuInput()->buttons[0] = 0;
        EXPECT_TRUE(sawRoll);
        EXPECT_EQ(waited, 60);
        EXPECT_FALSE(g_endMenuOpen) << "Z left the ending";
        EXPECT_TRUE(scene.guide.shown);
        EXPECT_EQ(scene.guide.alpha, 255);
        EXPECT_GT(scene.guide.width, 0.0f)
            << "the sample has no guide picture " << dorna::Ending::kGuide;
        GetMenuInput()->buttons[2] = 1;
        EXPECT_EQ(scene.Update(), kSceneEnding);
        GetMenuInput()->buttons[2] = 0;
        EXPECT_TRUE(g_endMenuOpen) << "the ending still shows \""
                                   << dorna::GetStoryRunner()->Scenario().ShownText() << "\"";
        EXPECT_NE(dorna::GetStoryRunner()->Scenario().ShownText().find("The road goes on."),
                  std::string::npos);
        scene.Leave(kSceneTitle);
        dorna::EndStory();
    }
}

std::vector<std::string> g_music;
uint32_t g_now = 1000;

TEST(EarlierSceneScript, PlayTakesNoBeatAndTheMusicStartsWithTheAnimation) {
    SceneMusicSeam saved = g_sceneMusicSeam;
    g_sceneMusicSeam.prepareBgm = [](const char* p) {
        g_music.push_back(std::string("prepare:") + p);
    };
    g_sceneMusicSeam.playBgm = [](const char* p) { g_music.push_back(p ? p : "play"); };
    g_music.clear();
    SceneAnimation anim;
    anim.SetClock([] { return g_now; });
    anim.RegisterCommands(SceneScriptDialect::kEarlier);
    // "rect" is not the earlier game's: its track does not exist, so the
    // keyframe after it is skipped too.
    const std::string script =
        "bgm:data/bgm/op.ogg\nplay\nrect:1,64,64,0,0,1\nalpha:1,0,1,255,0\n"
        "bpm:8,60\nnotify:9\nend:10\n";
    anim.LoadFromText(script.data(), script.size());
    EXPECT_TRUE(anim.errors.empty());
    EXPECT_EQ(anim.FindTrack(1), nullptr);
    EXPECT_EQ(anim.PendingKeyframes(), 1u);  // the notify
    // Beat 8 at 120 a minute is 4,000 ms; beat 10 after 60 a minute 6,000.
    EXPECT_EQ(anim.endTime, 6000u);
    EXPECT_TRUE(anim.Update());
    EXPECT_EQ(g_music, (std::vector<std::string>{"prepare:data/bgm/op.ogg", "play"}));
    g_sceneMusicSeam = saved;
}

}  // namespace
