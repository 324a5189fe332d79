// The earlier game's program started as a player's machine starts it: its
// sample archives, the logo and the opening, one copy per user, and the
// archives it cannot run without.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/apps/ProgramRun.h"
#include "tests/fixtures/Fixtures.h"

namespace {

using namespace programrun;

// The earlier game's folder as `sampledata DIR --earlier-game` writes it,
// with the program in it; its path, or "" when it could not be made.
std::string PrepareDornaFolder(const fixtures::TempDir& dir) {
    const std::string build = BuildDir();
    if (!fixtures::WriteEarlierSampleGame(dir.Path(), build + "/tools")) return "";
    const std::string folder = dir.File("dorna");
    fs::copy_file(build + "/apps/dorna", folder + "/dorna");
    return folder;
}

const EnvChanges kHeadless = {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}};

bool WaitForText(const std::string& path, const std::string& text) {
    for (int i = 0; i < kGenerousSeconds * 20; ++i) {
        if (ReadText(path).find(text) != std::string::npos) return true;
        usleep(50 * 1000);
    }
    return false;
}

// Starts the folder's dorna with its start-up trace written to `log`, and
// waits until it has entered scene 1; its process (not above 0 when it could
// not start).
pid_t StartTraced(const std::string& folder, const std::string& log) {
    EnvChanges env = kHeadless;
    env["VELKA_STARTUP_TRACE"] = "1";
    const pid_t game = Spawn({folder + "/dorna"}, env, log);
    if (game > 0) {
        EXPECT_TRUE(WaitForText(log, "scene 1 entered")) << ReadText(log);
    }
    return game;
}

// Starts the folder's dorna traced, ends it with TERM once it has entered
// scene 1 (expecting status 0), and gives what it wrote.
std::string RunToFirstScene(const std::string& folder, const std::string& log) {
    const pid_t game = StartTraced(folder, log);
    EXPECT_GT(game, 0);
    if (game <= 0) return {};
    kill(game, SIGTERM);
    EXPECT_EQ(WaitForExit(game), 0);
    return ReadText(log);
}

// The logo first, then the opening; a request to close (the close box's
// path) ends the game with 0, and the lock goes with it.
TEST(Dorna, StartsOnTheSampleArchivesWithTheLogoThenTheOpening) {
    RuntimeDir run("dorna");
    fixtures::TempDir dir;
    const std::string folder = PrepareDornaFolder(dir);
    ASSERT_FALSE(folder.empty());
    const std::string log = run.Path() + "/trace.txt";
    pid_t game = StartTraced(folder, log);
    ASSERT_GT(game, 0);
    const std::string text = ReadText(log);
    EXPECT_LT(text.find("first frame shown (scene 0)"), text.find("scene 1 entered")) << text;

    // A second copy, from the same folder, says so and ends with 1.
    const std::string second = run.Path() + "/second.txt";
    pid_t copy = Spawn({folder + "/dorna"}, kHeadless, second);
    ASSERT_GT(copy, 0);
    EXPECT_EQ(WaitForExit(copy), 1);
    EXPECT_EQ(ReadText(second).rfind("dorna: already running", 0), 0u) << ReadText(second);

    kill(game, SIGTERM);
    EXPECT_EQ(WaitForExit(game), 0) << ReadText(log);
    EXPECT_FALSE(run.GameHoldsLock());
}

// Without either required archive the game does not end silently: one line
// names the archive and the exit status is 2. The optional third may be
// missing.
TEST(Dorna, AMissingArchiveEndsStartUpSayingWhich) {
    RuntimeDir run("dorna");
    fixtures::TempDir dir;
    const std::string folder = PrepareDornaFolder(dir);
    ASSERT_FALSE(folder.empty());
    const std::string log = run.Path() + "/stderr.txt";
    for (const char* name : {"dornab.dat", "dornaa.dat"}) {
        const std::string path = folder + "/" + name;
        fs::rename(path, path + ".away");
        pid_t game = Spawn({folder + "/dorna"}, kHeadless, log);
        ASSERT_GT(game, 0);
        EXPECT_EQ(WaitForExit(game), 2) << name;
        const std::string text = ReadText(log);
        EXPECT_EQ(text, "dorna: cannot load the game data " + std::string(name) +
                            ": cannot open the file\n")
            << name;
        EXPECT_FALSE(run.GameHoldsLock()) << name;
        fs::rename(path + ".away", path);
    }
    // The battle's archive is optional: without it the game starts.
    fs::remove(folder + "/dornac.dat");
    pid_t game = Spawn({folder + "/dorna"}, kHeadless, log);
    ASSERT_GT(game, 0);
    ASSERT_TRUE(run.WaitUntilHeld(game));
    usleep(500 * 1000);
    kill(game, SIGTERM);
    EXPECT_EQ(WaitForExit(game), 0) << ReadText(log);
}

// A name the game reads that is held by a FIFO is never waited on: the
// game comes to its first scene saying which it left unread, or, for a
// required archive, ends start-up saying so. The FIFOs stay as they were.
TEST(Dorna, NamesHeldByAFifoAreRefusedWithoutWaiting) {
    RuntimeDir run("dorna");
    fixtures::TempDir dir;
    const std::string folder = PrepareDornaFolder(dir);
    ASSERT_FALSE(folder.empty());
    auto replaceByFifo = [&](const std::string& name) {
        const std::string path = folder + "/" + name;
        if (fs::exists(path)) fs::rename(path, path + ".away");
        fixtures::MakeFifo(path);
    };
    auto restore = [&](const std::string& name) {
        const std::string path = folder + "/" + name;
        EXPECT_EQ(fs::status(path).type(), fs::file_type::fifo) << name;
        EXPECT_FALSE(fs::exists(path + ".tmp")) << name;
        fs::remove(path);
        if (fs::exists(path + ".away")) fs::rename(path + ".away", path);
    };
    const std::string log = run.Path() + "/stderr.txt";

    // All the files it reads on its way to the first scene at once.
    const std::vector<std::string> readOnTheWay = {"config.dat", "score.dat",
                                                   "profile/Profile1P.dat", "dornac.dat"};
    for (const std::string& name : readOnTheWay) replaceByFifo(name);
    const std::string text = RunToFirstScene(folder, log);
    for (const std::string& name : readOnTheWay) {
        // Named as the game names it, relative to its folder.
        EXPECT_NE(text.find(name + ": "), std::string::npos) << name << ":\n" << text;
        restore(name);
    }
    EXPECT_NE(text.find("a FIFO"), std::string::npos) << text;

    for (const char* name : {"dornab.dat", "dornaa.dat"}) {
        replaceByFifo(name);
        const pid_t game = Spawn({folder + "/dorna"}, kHeadless, log);
        ASSERT_GT(game, 0);
        EXPECT_EQ(WaitForExit(game), 2) << name;
        EXPECT_EQ(ReadText(log), "dorna: cannot load the game data " + std::string(name) +
                                     ": not a regular file (a FIFO)\n");
        restore(name);
    }
}

// What is planted where saves once put their temporary file (a link to
// another file, a FIFO, a folder) neither receives the game's saves nor
// holds them: they land in regular files, the other file keeps its bytes,
// the link (a save's leftover) goes and the FIFO and the folder stay.
TEST(Dorna, NamesPlantedBesideItsSavesNeitherReceiveNorHoldThem) {
    RuntimeDir run("dorna");
    fixtures::TempDir dir;
    const std::string folder = PrepareDornaFolder(dir);
    ASSERT_FALSE(folder.empty());
    const std::string other = dir.File("other.txt");
    fixtures::WriteText(other, "precious");
    fs::create_symlink(other, folder + "/config.dat.tmp");
    fixtures::MakeFifo(folder + "/score.dat.tmp");
    fs::create_directories(folder + "/profile/Profile1P.dat.tmp");
    const std::string text = RunToFirstScene(folder, run.Path() + "/trace.txt");
    EXPECT_EQ(text.find("not saved"), std::string::npos) << text;
    EXPECT_EQ(ReadText(other), "precious");
    for (const char* name : {"config.dat", "score.dat", "profile/Profile1P.dat"})
        EXPECT_EQ(fs::symlink_status(folder + "/" + name).type(), fs::file_type::regular) << name;
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder + "/config.dat.tmp")));
    EXPECT_EQ(fs::symlink_status(folder + "/score.dat.tmp").type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_directory(folder + "/profile/Profile1P.dat.tmp"));
}

// A folder under a default profile's name stays for the run, and start-up
// meets it three times (making the default profiles, then the configured
// name, then the default name): one line says so, no save is tried over it,
// and the folder stays.
TEST(Dorna, AProfileNameHeldByAFolderIsSaidOnce) {
    RuntimeDir run("dorna");
    fixtures::TempDir dir;
    const std::string folder = PrepareDornaFolder(dir);
    ASSERT_FALSE(folder.empty());
    const std::string profile = folder + "/profile/Profile1P.dat";
    fs::remove(profile);
    fs::create_directories(profile);
    const std::string text = RunToFirstScene(folder, run.Path() + "/trace.txt");
    std::vector<std::string> said;
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        if (text.compare(at, 22, "profile/Profile1P.dat:") == 0)
            said.push_back(text.substr(at, end - at));
    EXPECT_EQ(said, std::vector<std::string>{"profile/Profile1P.dat: not a readable profile; left "
                                             "where it is (a folder, not a regular file)"})
        << text;
    EXPECT_TRUE(fs::is_directory(profile));
    EXPECT_TRUE(fs::is_regular_file(folder + "/profile/Profile2P.dat"));
}

// A required archive holding no entry (all zero, or a bare header) ends
// start-up naming it, as a damaged one does; the optional third is said and
// left out.
TEST(Dorna, AnArchiveHoldingNothingIsNamed) {
    RuntimeDir run("dorna");
    fixtures::TempDir dir;
    const std::string folder = PrepareDornaFolder(dir);
    ASSERT_FALSE(folder.empty());
    const std::string log = run.Path() + "/stderr.txt";
    const std::vector<uint8_t> bareHeader(6, 0), allZero(4096, 0);
    for (const char* name : {"dornab.dat", "dornaa.dat", "dornac.dat"}) {
        for (const std::vector<uint8_t>* bytes : {&bareHeader, &allZero}) {
            SCOPED_TRACE(std::string(name) + ", " + std::to_string(bytes->size()) + " bytes");
            const std::string path = folder + "/" + name;
            fs::rename(path, path + ".away");
            fixtures::WriteBytes(path, *bytes);
            pid_t game = Spawn({folder + "/dorna"}, kHeadless, log);
            ASSERT_GT(game, 0);
            if (std::string(name) != "dornac.dat") {
                EXPECT_EQ(WaitForExit(game), 2);
                EXPECT_EQ(ReadText(log), "dorna: cannot load the game data " + std::string(name) +
                                             ": holds no entries\n");
            } else {
                ASSERT_TRUE(run.WaitUntilHeld(game));
                EXPECT_TRUE(WaitForText(log, "archive dornac.dat: holds no entries\n"))
                    << ReadText(log);
                kill(game, SIGTERM);
                EXPECT_EQ(WaitForExit(game), 0);
            }
            fs::rename(path + ".away", path);
        }
    }
}

}  // namespace
