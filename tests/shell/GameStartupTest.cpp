#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "common/GameFiles.h"
#include "engine/App.h"
#include "engine/Bgm.h"
#include "engine/FrameClock.h"
#include "engine/Scene.h"
#include "engine/ShellServices.h"
#include "engine/Sound.h"
#include "platform/File.h"
#include "shell/Config.h"
#include "shell/GameState.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

namespace fs = std::filesystem;

size_t ThreadCount() {
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/task")) ++n;
    return n;
}

TEST(GameFiles, FoundWithoutRegardToCase) {
    fixtures::TempDir dir(true);
    fixtures::WriteText(dir.File("Profile/Player1.PF"), "x");
    fixtures::WriteText(dir.File("Profile/profile2p.pf"), "x");
    fixtures::WriteText(dir.File("replay/Story/a.rep"), "x");
    fixtures::WriteText(dir.File("both/abc"), "x");
    fixtures::WriteText(dir.File("both/ABC"), "x");
    struct Case {
        const char* asked;
        const char* found;
    };
    const Case cases[] = {
        {"profile/player1.pf", "Profile/Player1.PF"},
        {"PROFILE/PROFILE2P.PF", "Profile/profile2p.pf"},
        {"profile/new.pf", "Profile/new.pf"},  // a file yet to be made
        {"replay/story/A.REP", "replay/Story/a.rep"},
        {"both/abc", "both/abc"},  // an exact match wins
        {"both/Abc", "both/ABC"},  // several matches: the first by name
        {"nothere/Player1.PF", "nothere/Player1.PF"},
        {"profile", "Profile"},
        {"profile//player1.pf", "Profile/Player1.PF"},
    };
    for (const Case& c : cases) EXPECT_EQ(ResolveGameFile(c.asked), c.found) << c.asked;
}

class GameData : public ::testing::Test {
protected:
    void TearDown() override { ShutdownGameData(); }
    fixtures::TempDir dir_{true};
};

TEST_F(GameData, StartUpMakesTheFoldersItLacksAndSetsTheVolumes) {
    fs::create_directory("Replay");
    GetConfig()->musicVolume = 40;
    GetConfig()->soundVolume = 60;
    InitGameData();
    EXPECT_TRUE(platform::IsDirectory("profile"));
    EXPECT_TRUE(platform::IsDirectory("Replay"));
    EXPECT_FALSE(platform::PathExists("replay"));  // the folder in another case serves
    EXPECT_FLOAT_EQ(g_bgmManager.GetMasterVolume(), 0.3f);
    EXPECT_FLOAT_EQ(g_soundManager.GetMasterVolume(), 0.45f);
    *GetConfig() = Config();
}

TEST_F(GameData, AFolderThatCannotBeMadeIsFatal) {
    fixtures::WriteText(dir_.File("replay"), "a file in the folder's place");
    EXPECT_THROW(InitGameData(), int);
    EXPECT_TRUE(platform::IsDirectory("profile"));
}

std::mutex g_jobsLock;
std::vector<int32_t> g_jobs;

void RecordAndRun(int32_t job) {
    {
        std::lock_guard<std::mutex> lock(g_jobsLock);
        g_jobs.push_back(job);
    }
    RunDefaultLoaderJob(job);
}

// A first scene that walks the shell's road to a match and back, waiting
// for each loader job as scenes do, then ends the program.
class RoadScene : public IScene {
public:
    int32_t Update() override {
        if (GetLoaderJob() != 0) return kSceneLogo;
        switch (step_++) {
            case 0: SetGameMode(kModeVersus, kReplayRecord); return kSceneLogo;
            case 1:
                PrepareMatch();
                StartLoaderJob(3);
                return kSceneLogo;
            case 2: StartLoaderJob(5); return kSceneLogo;
            default: return kSceneEnd;
        }
    }
    bool Draw() override { return true; }

private:
    int step_ = 0;
};

// The whole game headless: start-up with loader job 1, a mode, a match
// loaded and unloaded, shut-down; every thread it started has ended.
TEST(WholeGame, StartsAndShutsDownLeavingNoThread) {
    fixtures::TempDir dir(true);
    shelltest::InstalledShell shell;
    g_shellServices.createScene = [](int32_t id) -> IScene* {
        return id == kSceneLogo ? new RoadScene() : nullptr;
    };
    SetLoaderJobWork(RecordAndRun);
    g_jobs.clear();
    const size_t threadsBefore = ThreadCount();
    {
        FrameClock fastClock(1);
        App app;
        app.SetFrameClock(&fastClock);
        AppParams params;
        params.graphicsOn = params.inputOn = params.soundOn = 0;
        params.sceneManager = new CSceneManager();
        params.fade = new CFade();
        ASSERT_TRUE(app.Init(params));
        for (int i = 0; i < 5000 && app.IsRunning(); ++i) platform::SleepMs(2);
        EXPECT_FALSE(app.IsRunning());  // the scene ended the program
        app.Shutdown();
    }
    SetLoaderJobWork(nullptr);
    EXPECT_EQ(g_jobs, (std::vector<int32_t>{1, 2, 3, 5}));
    EXPECT_EQ(GetGameMode(), kModeVersus);
    EXPECT_EQ(GetLoaderJob(), 0);
    EXPECT_FALSE(IsLoaderThreadRunning());
    EXPECT_EQ(ThreadCount(), threadsBefore);
    EXPECT_TRUE(platform::IsDirectory(dir.File("profile")));
    EXPECT_TRUE(platform::IsDirectory(dir.File("replay")));
}

}  // namespace
