// The application object (start-up, the game loop's scene changes, the
// window messages, shut-down) and the mounting of the game's archives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/App.h"
#include "engine/Package.h"
#include "engine/Scene.h"
#include "engine/ShellServices.h"
#include "platform/Threads.h"
#include "tests/fixtures/Fixtures.h"
#include "tools/Archive.h"

namespace {

// A log of what the game loop did to the scenes, by turn.
struct Log {
    std::mutex m;
    std::vector<std::string> events;
    int turn = 0;
    std::thread::id gameThread;
    bool deletedOnGameThread = false;

    void Add(const std::string& e) {
        std::lock_guard<std::mutex> lock(m);
        events.push_back(std::to_string(turn) + ":" + e);
    }
    int TurnOf(const std::string& e) {
        std::lock_guard<std::mutex> lock(m);
        for (const auto& x : events)
            if (x.substr(x.find(':') + 1) == e) return std::stoi(x);
        return -1;
    }
    std::vector<int> TurnsOf(const std::string& e) {
        std::lock_guard<std::mutex> lock(m);
        std::vector<int> turns;
        for (const auto& x : events)
            if (x.substr(x.find(':') + 1) == e) turns.push_back(std::stoi(x));
        return turns;
    }
};

class FakeScene : public IScene {
public:
    FakeScene(Log& log, int32_t id, int stayFor, int32_t next)
        : log_(log), id_(id), stayFor_(stayFor), next_(next) {}
    ~FakeScene() override {
        {
            std::lock_guard<std::mutex> lock(log_.m);
            if (std::this_thread::get_id() == log_.gameThread) log_.deletedOnGameThread = true;
        }
        log_.Add("delete" + std::to_string(id_));
    }
    int32_t Update() override {
        {
            std::lock_guard<std::mutex> lock(log_.m);
            log_.gameThread = std::this_thread::get_id();
        }
        if (std::fegetround() != FE_UPWARD) log_.Add("not-rounding-up");
        log_.Add("update" + std::to_string(id_));
        return ++updates_ > stayFor_ ? next_ : id_;
    }
    bool Draw() override {
        log_.Add("draw" + std::to_string(id_));
        return true;
    }
    void Enter(int32_t previous) override {
        log_.Add("enter" + std::to_string(id_) + "(" + std::to_string(previous) + ")");
    }
    void Leave(int32_t next) override {
        log_.Add("leave" + std::to_string(id_) + "(" + std::to_string(next) + ")");
    }

private:
    Log& log_;
    int32_t id_;
    int stayFor_;
    int32_t next_;
    int updates_ = 0;
};

class FakeManager : public ISceneManager {
public:
    explicit FakeManager(Log& log) : log_(log) {}
    bool Init() override { return true; }
    void Shutdown() override {}
    void Update() override {
        std::lock_guard<std::mutex> lock(log_.m);
        ++log_.turn;
    }
    bool Draw() override { return true; }
    IScene* Create(int32_t id) override {
        if (id == 0) return new FakeScene(log_, 0, 3, 2);   // three stays, then the title
        if (id == 2) return new FakeScene(log_, 2, 1, -1);  // one stay, then the end
        return nullptr;
    }

private:
    Log& log_;
};

// Runs the program headless on a 1 ms clock until it stops by itself (or
// ten seconds pass), then shuts it down.
void RunUntilStopped(ISceneManager* manager) {
    FrameClock fastClock(1);
    App app;
    app.SetFrameClock(&fastClock);
    AppParams params;
    params.graphicsOn = params.inputOn = params.soundOn = 0;
    params.sceneManager = manager;
    params.fade = new CFade();
    ASSERT_TRUE(app.Init(params));
    for (int i = 0; i < 5000 && app.IsRunning(); ++i) platform::SleepMs(2);
    EXPECT_FALSE(app.IsRunning());
    app.Shutdown();
}

TEST(App, SceneChangeProtocol) {
    Log log;
    RunUntilStopped(new FakeManager(log));  // scene 2 returns -1

    // Start-up swaps the first scene in on the first turn: there is nothing
    // to fade out, and the scene fades in from black.
    EXPECT_EQ(log.TurnOf("enter0(-1)"), 1);
    EXPECT_EQ(log.TurnOf("not-rounding-up"), -1);  // game logic computes rounding up
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    std::vector<int> u0 = log.TurnsOf("update0");
    ASSERT_EQ(u0.size(), 4u);
    EXPECT_EQ(u0.front(), 2);
    EXPECT_EQ(u0.back(), 5);  // the fourth update asks for scene 2
    // A change during the fade-in resumes from the same darkness (counter 64
    // mirrors to 56), so the fade-out takes 4 more turns; the swap follows
    // as soon as the build thread has made the scene.
    int swap = log.TurnOf("leave0(2)");
    EXPECT_GE(swap, 10);
    EXPECT_EQ(log.TurnOf("enter2(0)"), swap);
    EXPECT_EQ(log.TurnsOf("draw0").back(),
              swap - 1);  // the old scene is drawn, not updated, while fading
    std::vector<int> u2 = log.TurnsOf("update2");
    ASSERT_EQ(u2.size(), 2u);
    EXPECT_EQ(u2.front(), swap + 1);
    EXPECT_EQ(log.TurnsOf("draw2").back(), u2.back());  // the last turn still draws
    EXPECT_GE(log.TurnOf("delete0"), swap);
    EXPECT_FALSE(log.deletedOnGameThread);
    EXPECT_EQ(log.TurnOf("leave2(-1)"), -1);  // the last scene is deleted, never left
    EXPECT_NE(log.TurnOf("delete2"), -1);
}

// A fatal error in game logic (the int that FatalError throws) ends the
// program in order: the loop stops, and shut-down still deletes the scene.
TEST(App, FatalErrorInTheGameLoopEndsTheProgramInOrder) {
    class Failing : public FakeScene {
    public:
        explicit Failing(Log& log) : FakeScene(log, 0, 1000, 0) {}
        int32_t Update() override {
            int32_t next = FakeScene::Update();
            if (++turns_ == 3) throw 0;
            return next;
        }

    private:
        int turns_ = 0;
    };
    class Manager : public FakeManager {
    public:
        explicit Manager(Log& log) : FakeManager(log), log_(log) {}
        IScene* Create(int32_t id) override { return id == 0 ? new Failing(log_) : nullptr; }

    private:
        Log& log_;
    };

    Log log;
    RunUntilStopped(new Manager(log));
    EXPECT_EQ(log.TurnsOf("update0").size(), 3u);  // no turn after the error
    EXPECT_NE(log.TurnOf("delete0"), -1);
}

std::string ReadEntry(const char* name) {
    ResourceFile f;
    if (!f.Open(name)) return "<none>";
    char buf[64];
    f->Read(buf, sizeof buf);
    return std::string(buf, f->GetBytesRead());
}

TEST(MountGameArchives, OrderAndReducedForm) {
    fixtures::TempDir dir(true);
    auto archive = [&](const std::string& path, const std::string& value) {
        fixtures::WriteBytes(dir.File(path),
                             tools::BuildArchive({{"data/who.txt", {value.begin(), value.end()}},
                                                  {"data/" + value + ".txt", {'1'}}}));
    };
    archive("velkaa.dat", "velkaa");
    archive("velkab.dat", "velkab");
    archive("velkac.dat", "velkac");

    g_packageIndex.Clear();
    EXPECT_TRUE(MountGameArchives());  // no settings file: reduced form
    EXPECT_TRUE(IsEarlierGameDataMissing());
    EXPECT_EQ(g_packageIndex.MountedCount(), 3u);
    EXPECT_EQ(ReadEntry("data/who.txt"), "velkac");

    fixtures::WriteText(dir.File("configexvlk.ini"), "[dornapath]\npath=" + dir.File("old") + "\n");
    g_packageIndex.Clear();
    archive("old/dornab.dat", "dornab");
    MountGameArchives();  // only one of the two earlier archives
    EXPECT_TRUE(IsEarlierGameDataMissing());
    EXPECT_EQ(g_packageIndex.MountedCount(), 4u);  // the one mounted stays

    archive("old/dornaa.dat", "dornaa");
    g_packageIndex.Clear();
    MountGameArchives();
    EXPECT_FALSE(IsEarlierGameDataMissing());
    EXPECT_EQ(g_packageIndex.MountedCount(), 5u);
    EXPECT_EQ(g_packageIndex.ArchivePath(0), dir.File("old") + "/dornab.dat");
    EXPECT_EQ(g_packageIndex.ArchivePath(1), dir.File("old") + "/dornaa.dat");
    EXPECT_EQ(ReadEntry("data/who.txt"), "velkac");  // ours replace theirs
    EXPECT_EQ(ReadEntry("data/dornaa.txt"), "1");

    // A folder path longer than any fixed buffer is taken whole.
    std::string deep = "old";
    while (deep.size() < 1200) deep += "/" + std::string(150, 'd');
    archive(deep + "/dornab.dat", "dornab");
    archive(deep + "/dornaa.dat", "dornaa");
    fixtures::WriteText(dir.File("configexvlk.ini"), "[dornapath]\npath=" + dir.File(deep) + "\n");
    g_packageIndex.Clear();
    MountGameArchives();
    EXPECT_FALSE(IsEarlierGameDataMissing());
    EXPECT_EQ(g_packageIndex.ArchivePath(0), dir.File(deep) + "/dornab.dat");
    g_packageIndex.Clear();
}

// A damaged archive counts as a missing one: the earlier game's gives the
// reduced form, one of ours fails the mount and says which and why.
TEST(MountGameArchives, ADamagedArchiveCountsAsAMissingOne) {
    fixtures::TempDir dir(true);
    for (const char* name : {"velkaa.dat", "velkab.dat", "velkac.dat", "old/dornab.dat"})
        fixtures::WriteBytes(dir.File(name), tools::BuildArchive({{"data/x.txt", {'x'}}}));
    fixtures::WriteBytes(dir.File("old/dornaa.dat"), {1, 0, 9});
    fixtures::WriteText(dir.File("configexvlk.ini"), "[dornapath]\npath=" + dir.File("old") + "\n");
    g_packageIndex.Clear();
    std::string failure;
    EXPECT_TRUE(MountGameArchives(&failure)) << failure;
    EXPECT_TRUE(IsEarlierGameDataMissing());

    fixtures::WriteBytes(dir.File("velkac.dat"), {1, 0, 9});
    g_packageIndex.Clear();
    EXPECT_FALSE(MountGameArchives(&failure));
    EXPECT_EQ(failure, "cannot load the game data velkac.dat: truncated header");
    std::filesystem::remove(dir.File("velkaa.dat"));
    g_packageIndex.Clear();
    EXPECT_FALSE(MountGameArchives(&failure));
    EXPECT_EQ(failure, "cannot load the game data velkaa.dat: cannot open the file");
    g_packageIndex.Clear();
}

// An archive holding no entry is a damaged one: the earlier game's is said
// and gives the reduced form, without being mounted.
TEST(MountGameArchives, AnEarlierArchiveHoldingNothingGivesTheReducedForm) {
    fixtures::TempDir dir(true);
    for (const char* name : {"velkaa.dat", "velkab.dat", "velkac.dat", "old/dornab.dat"})
        fixtures::WriteBytes(dir.File(name), tools::BuildArchive({{"data/x.txt", {'x'}}}));
    fixtures::WriteBytes(dir.File("old/dornaa.dat"), std::vector<uint8_t>(64, 0));
    fixtures::WriteText(dir.File("configexvlk.ini"), "[dornapath]\npath=" + dir.File("old") + "\n");
    g_packageIndex.Clear();
    std::string failure;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(MountGameArchives(&failure)) << failure;
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "archive " + dir.File("old") + "/dornaa.dat: holds no entries\n");
    EXPECT_TRUE(IsEarlierGameDataMissing());
    EXPECT_EQ(g_packageIndex.MountedCount(), 4u);  // dornab and ours
    g_packageIndex.Clear();
}

// Closing the window (or Alt+F4) ends the program through the destroy message.
TEST(App, CloseAndAltF4EndTheProgramThroughDestroy) {
    for (uint32_t first : {uint32_t{platform::kWmClose}, uint32_t{platform::kWmSysKeyDown}}) {
        App app;
        AppParams params;
        params.graphicsOn = params.inputOn = params.soundOn = 0;
        app.Init(params);  // no scene manager: nothing to show
        platform::Message m;
        while (platform::PeekMessage(&m)) {
        }
        platform::Message close;
        close.message = first;
        close.wParam = first == platform::kWmSysKeyDown ? uintptr_t{platform::kVkF4} : uintptr_t{0};
        app.WindowProc(close);
        std::vector<uint32_t> seen;
        while (platform::PeekMessage(&m) && m.message != platform::kWmQuit) {
            seen.push_back(m.message);
            app.WindowProc(m);
        }
        EXPECT_EQ(m.message, platform::kWmQuit);
        EXPECT_FALSE(app.IsRunning());
        EXPECT_NE(std::find(seen.begin(), seen.end(), platform::kWmDestroy), seen.end());
        app.Shutdown();
    }
}

// Other system keys (Alt, F10) never open a system menu and change nothing.
TEST(App, OtherSystemKeysAreSwallowed) {
    App app;
    platform::Message key;
    key.message = platform::kWmSysKeyDown;
    key.wParam = platform::kVkF10;
    EXPECT_EQ(app.WindowProc(key), 0);
    platform::Message m;
    EXPECT_FALSE(platform::PeekMessage(&m));
    EXPECT_TRUE(app.IsRunning());
}

}  // namespace
