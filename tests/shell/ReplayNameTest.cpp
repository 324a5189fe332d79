#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/InputManager.h"
#include "shell/GameState.h"
#include "shell/Network.h"
#include "shell/ReplayName.h"
#include "shell/ReplayRecorder.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/shell/ReplayTestSupport.h"

namespace {

namespace fs = std::filesystem;
using replaytest::FixedTime;
using replaytest::ReplayEnvironment;

ReplayNameParts Parts(int32_t mode, std::string p1, std::string p2) {
    ReplayNameParts parts;
    parts.mode = mode;
    parts.player[0] = std::move(p1);
    parts.player[1] = std::move(p2);
    parts.fighter[0] = "bexla";
    parts.fighter[1] = "jandra";
    return parts;
}

// Every file below the folder, relative to it.
std::vector<std::string> FilesUnder(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) files.push_back(fs::relative(e.path(), folder).string());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(ReplayName, TemplatesAndTheBuiltInPattern) {
    struct Case {
        int32_t mode;
        const char* pattern;
        const char* p1;
        const char* p2;
        const char* base;
    };
    // clang-format off
    const Case cases[] = {
        {3, "", "A", "B", "replay/260307_0905_bexla_jandra"},
        {0, "", "A", "B", "replay/story/260307_0905_bexla_story"},
        {7, "", "A", "B", "replay/story/260307_0905_bexla_story"},
        {3, "%y%m%d_%h%min%sec", "", "", "replay/260307_090502"},
        {3, "%min-%m", "", "", "replay/05-03"},  // the minute, not the month and "in"
        {2, "%p1_vs_%p2_%c1_%c2", "A", "B", "replay/A_vs_B_bexla_jandra"},
        {2, "%p1%p1", "A", "B", "replay/AA"},  // every occurrence
        {2, "%p1_%p2", "", "B", "replay/%p1_B"},  // a name not given leaves its placeholder
        {0, "%p1_%p2_%c1_%c2", "A", "B", "replay/A_%p2_bexla_story_%c2"},  // story keeps these
        {3, "%x_%", "", "", "replay/%x_%"},
        {3, "vs\\%d\\%p1", "A", "", "replay/vs/07/A"},  // a template may make folders
        {3, "vs//.\\x", "", "", "replay/vs/x"},
        // Unusable templates fall back to the built-in pattern.
        {3, "..\\%p1", "A", "", "replay/260307_0905_bexla_jandra"},
        {3, "a/../../b", "A", "", "replay/260307_0905_bexla_jandra"},
        {3, "/tmp/x", "A", "", "replay/260307_0905_bexla_jandra"},
        {3, "\\x", "A", "", "replay/260307_0905_bexla_jandra"},
        {3, "C:x", "A", "", "replay/260307_0905_bexla_jandra"},
        {3, "a\tb", "A", "", "replay/260307_0905_bexla_jandra"},
        {0, "\\", "A", "", "replay/story/260307_0905_bexla_story"},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(BuildReplayBaseName(c.pattern, FixedTime(), Parts(c.mode, c.p1, c.p2)), c.base)
            << c.pattern;
}

// Names (the other player's in network play) never add a folder step, a
// parent step or a control character; double-byte characters stay whole,
// also those whose second byte is 0x5C.
TEST(ReplayName, HostileNamePartsAreMadeHarmless) {
    struct Case {
        std::string name;
        std::string part;
    };
    const Case cases[] = {
        {"plain name", "plain name"},
        {"../../etc/passwd", "______etc_passwd"},
        {"..", "__"},
        {"a.b...c", "a.b___c"},
        {"a\\b", "a_b"},
        {"/abs", "_abs"},
        {"x\ny\x7f", "x_y_"},
        {"\x83\x5C\x95\x5C", "\x83\x5C\x95\x5C"},  // two characters with 0x5C trail bytes
        {"ab\x83", "ab_"},                         // a lead byte cut off at the end
        {"\x83/", "__"},                           // '/' is never a trail byte
    };
    for (const Case& c : cases) EXPECT_EQ(SanitiseReplayNamePart(c.name), c.part) << c.name;

    for (const char* pattern : {"%p1", "%p2\\%p1", "x_%p1_%c1", ""}) {
        for (const Case& c : cases) {
            ReplayNameParts parts = Parts(3, c.name, c.name);
            parts.fighter[0] = c.name;
            const std::string base = BuildReplayBaseName(pattern, FixedTime(), parts);
            const fs::path p = fs::path(base).lexically_normal();
            EXPECT_EQ(*p.begin(), "replay") << pattern << " " << c.name;
            for (const auto& step : p) EXPECT_NE(step, "..") << base;
        }
    }
}

class ReplaySaving : public ::testing::Test {
protected:
    void Record(int32_t mode, int32_t p2Character = 15) {
        rec_.BeginRecording(1, mode);
        BattleSetup s;
        s.players[0].character = 0;
        s.players[1].character = p2Character;
        s.players[0].input = &binding_;
        rec_.StoreMatchSetup(0, s);
        rec_.RecordFrameInputs();
    }

    ReplayEnvironment env_;
    fixtures::TempDir dir_{true};
    CInputManagerEx input_;
    InputBinding binding_{&input_, 0};
    ReplayRecorder rec_;
};

// Saving twice in one minute: ".rep" and then "_0.rep"; an existing replay
// keeps its bytes.
TEST_F(ReplaySaving, NoReplayIsOverwritten) {
    Record(kModeVersus);
    fixtures::WriteText(dir_.File("replay/260307_0905_bexla_elvask_1.rep"), "keep");
    std::vector<std::string> saved;
    for (int i = 0; i < 3; ++i) {
        std::string name = rec_.MakeReplayFileName("A", "B");
        std::string path;
        ASSERT_TRUE(rec_.SaveReplayFile(name, &path));
        EXPECT_EQ(path, name);
        saved.push_back(path);
    }
    EXPECT_EQ(saved, (std::vector<std::string>{"replay/260307_0905_bexla_elvask.rep",
                                               "replay/260307_0905_bexla_elvask_0.rep",
                                               "replay/260307_0905_bexla_elvask_2.rep"}));
    EXPECT_EQ(fixtures::ReadBytes(dir_.File("replay/260307_0905_bexla_elvask_1.rep")),
              (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));

    // A file that appears between naming and saving is not replaced: the
    // replay takes the next free ending instead.
    std::string name = rec_.MakeReplayFileName("A", "B");
    EXPECT_EQ(name, "replay/260307_0905_bexla_elvask_3.rep");
    fixtures::WriteText(dir_.File(name), "other");
    std::string path;
    ASSERT_TRUE(rec_.SaveReplayFile(name, &path));
    EXPECT_EQ(path, "replay/260307_0905_bexla_elvask_3_0.rep");
    EXPECT_EQ(fixtures::ReadBytes(dir_.File(name)),
              (std::vector<uint8_t>{'o', 't', 'h', 'e', 'r'}));
    // A name that differs only in case is the same file for the game.
    fixtures::WriteText(dir_.File("replay/UPPER.rep"), "up");
    ASSERT_TRUE(rec_.SaveReplayFile("replay/upper.rep", &path));
    EXPECT_EQ(path, "replay/upper_0.rep");
    for (const std::string& f : FilesUnder(dir_.Path()))
        EXPECT_EQ(f.find(".tmp"), std::string::npos);
}

#if defined(__x86_64__) || defined(__aarch64__)
#define KILL_AT_FSYNC 1

volatile sig_atomic_t g_fsyncsLeft = 0;

// Every fsync traps here: the n-th kills the process as a power cut would
// end it; the ones before pass as done.
void OnFsync(int, siginfo_t*, void* context) {
    g_fsyncsLeft = g_fsyncsLeft - 1;
    if (g_fsyncsLeft == 0) kill(getpid(), SIGKILL);
    auto* uc = static_cast<ucontext_t*>(context);
#if defined(__x86_64__)
    uc->uc_mcontext.gregs[REG_RAX] = 0;
#else
    uc->uc_mcontext.regs[0] = 0;
#endif
}

// In a child: saves with the n-th fsync killing it. True when the child
// was killed, false when the save ran to its end.
bool SaveKilledAtFsync(ReplayRecorder& rec, const std::string& name, int n) {
    const pid_t child = fork();
    if (child == 0) {
        struct sigaction sa {};
        sa.sa_sigaction = OnFsync;
        sa.sa_flags = SA_SIGINFO;
        sigaction(SIGSYS, &sa, nullptr);
        g_fsyncsLeft = n;
        if (!fixtures::TrapSystemCall(__NR_fsync)) _exit(3);
        _exit(rec.SaveReplayFile(name) ? 0 : 4);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
        << "status " << status;
    return WIFSIGNALED(status);
}
#endif

// A save killed at any of its fsyncs leaves no replay or a whole one under
// the name asked for, never a part: a list would show the part and its
// playback would be refused.
TEST_F(ReplaySaving, AKillDuringTheSaveLeavesNoReplayOrAWholeOne) {
#ifndef KILL_AT_FSYNC
    GTEST_SKIP() << "no seccomp trap set up for this processor";
#else
    Record(kModeVersus);
    ASSERT_TRUE(rec_.SaveReplayFile("replay/whole.rep"));
    const std::vector<uint8_t> whole = fixtures::ReadBytes(dir_.File("replay/whole.rep"));
    ASSERT_GT(whole.size(), 14u);
    int killed = 0, completed = 0;
    for (int n = 1; n <= 4; ++n) {
        const std::string name = "replay/kill" + std::to_string(n) + ".rep";
        (SaveKilledAtFsync(rec_, name, n) ? killed : completed) += 1;
        if (fs::exists(dir_.File(name))) {
            EXPECT_EQ(fixtures::ReadBytes(dir_.File(name)), whole) << name;
        } else {
            EXPECT_FALSE(fs::exists(dir_.File("replay/kill" + std::to_string(n) + "_0.rep")));
        }
    }
    // The file's fsync and the folder's: a kill at each, then a whole save.
    EXPECT_GE(killed, 1);
    EXPECT_GE(completed, 1);
    EXPECT_TRUE(fs::exists(dir_.File("replay/kill4.rep")));
    // Each save removed the temporary a killed one left before it.
    for (const std::string& f : FilesUnder(dir_.Path())) {
        EXPECT_TRUE(f.size() >= 4 && f.compare(f.size() - 4, 4, ".rep") == 0) << f;
        EXPECT_EQ(fixtures::ReadBytes(dir_.File(f)), whole) << f;
    }
#endif
}

// A replay save removes the temporaries that replay saves cut short left in
// its folder, when their process is gone: files and links (never what a link
// leads to). A live process's, a FIFO or folder, names of another form and
// other folders' stay.
TEST_F(ReplaySaving, LeftoversOfReplaySavesCutShortAreRemovedFromTheFolder) {
    fixtures::LiveProcess live;
    const std::string ended = std::to_string(fixtures::EndedProcessId());
    const std::string alive = std::to_string(live.Id());
    enum class Kind { kFile, kLink, kFifo, kFolder };
    struct Case {
        std::string name;
        Kind kind;
        bool removed;
    };
    const Case cases[] = {
        {"replay/a.rep." + ended + "-0.tmp", Kind::kFile, true},
        {"replay/260307_0905_bexla_elvask.rep." + ended + "-7.tmp", Kind::kFile, true},
        {"replay/b.rep." + ended + "-1.tmp", Kind::kLink, true},
        {"replay/c.rep." + alive + "-0.tmp", Kind::kFile, false},
        {"replay/d.rep." + ended + "-2.tmp", Kind::kFifo, false},
        {"replay/e.rep." + ended + "-3.tmp", Kind::kFolder, false},
        {"replay/f.rep.tmp", Kind::kFile, false},
        {"replay/notes.txt." + ended + "-0.tmp", Kind::kFile, false},
        {"replay/g.rep", Kind::kFile, false},
        {"replay/story/h.rep." + ended + "-0.tmp", Kind::kFile, false},
    };
    const std::string other = dir_.File("other.txt");
    fixtures::WriteText(other, "precious");
    for (const Case& c : cases) {
        const std::string path = dir_.File(c.name);
        fs::create_directories(fs::path(path).parent_path());
        switch (c.kind) {
            case Kind::kFile: fixtures::WriteText(path, "left over"); break;
            case Kind::kLink: fs::create_symlink(other, path); break;
            case Kind::kFifo: fixtures::MakeFifo(path); break;
            case Kind::kFolder: fs::create_directory(path); break;
        }
    }
    Record(kModeVersus);
    std::string saved;
    ASSERT_TRUE(rec_.SaveReplayFile("replay/new.rep", &saved));
    EXPECT_EQ(saved, "replay/new.rep");
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(fs::symlink_status(dir_.File(c.name))), !c.removed) << c.name;
    EXPECT_EQ(fs::status(dir_.File("replay/d.rep." + ended + "-2.tmp")).type(),
              fs::file_type::fifo);
    EXPECT_TRUE(fs::is_directory(dir_.File("replay/e.rep." + ended + "-3.tmp")));
    EXPECT_EQ(fixtures::ReadBytes(other),
              (std::vector<uint8_t>{'p', 'r', 'e', 'c', 'i', 'o', 'u', 's'}));
}

// A replay saved as the game saves one reads its folder's names once to
// choose the name and once to save under it, however many replays are there
// and whatever case the taken names have: the save's one pass finds the free
// name and the leftovers of saves cut short together.
TEST_F(ReplaySaving, ChoosingAndSavingAReplayReadTheFolderOnceEach) {
    Record(kModeVersus);
    for (int i = 0; i < 300; ++i)
        fixtures::WriteText(dir_.File("replay/r" + std::to_string(i) + ".rep"), "");
    fixtures::WriteText(dir_.File("replay/260307_0905_BEXLA_elvask.rep"), "taken");
    fixtures::WriteText(dir_.File("replay/260307_0905_bexla_elvask_0.REP"), "taken");
    fixtures::WriteText(dir_.File("replay/260307_0905_bexla_elvask_01.rep"), "not an ending");
    const std::string leftover =
        "replay/r7.rep." + std::to_string(fixtures::EndedProcessId()) + "-0.tmp";
    fixtures::WriteText(dir_.File(leftover), "left over");

    std::string name;
    const int choosing =
        fixtures::FolderListingsDuring([&] { name = rec_.MakeReplayFileName("A", "B"); });
    if (choosing < 0) GTEST_SKIP() << "no seccomp trap on this processor";
    EXPECT_EQ(choosing, 1);
    EXPECT_EQ(name, "replay/260307_0905_bexla_elvask_1.rep");
    std::string saved;
    bool ok = false;
    EXPECT_EQ(fixtures::FolderListingsDuring([&] { ok = rec_.SaveReplayFile(name, &saved); }), 1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(saved, name);
    EXPECT_FALSE(fs::exists(dir_.File(leftover)));
    // A name asked for whose first endings are taken, in any case.
    EXPECT_EQ(fixtures::FolderListingsDuring(
                  [&] { ok = rec_.SaveReplayFile("replay/260307_0905_Bexla_Elvask.rep", &saved); }),
              1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(saved, "replay/260307_0905_Bexla_Elvask_2.rep");
    EXPECT_EQ(fixtures::ReadBytes(dir_.File("replay/260307_0905_BEXLA_elvask.rep")),
              (std::vector<uint8_t>{'t', 'a', 'k', 'e', 'n'}));
}

TEST_F(ReplaySaving, TemplateFromTheSettingsFile) {
    fixtures::WriteText(dir_.File("configexvlk.ini"),
                        "[replay]\nfile_vs=%p1 vs %p2\nfile_story=story_%c1\n");
    Record(kModeVersus);
    EXPECT_EQ(rec_.MakeReplayFileName("A", "B"), "replay/A vs B.rep");
    Record(kModeStory);
    EXPECT_EQ(rec_.MakeReplayFileName("A", "B"), "replay/story_bexla_story.rep");
}

// The whole way a network match is saved, with names the other player
// chose: every file lands inside the replay folder.
TEST_F(ReplaySaving, HostileNetworkNamesStayInsideTheReplayFolder) {
    fixtures::WriteText(dir_.File("configexvlk.ini"), "[replay]\nfile_vs=%p1\\%p2\n");
    const char* hostile[] = {"../../../../tmp/x", "..", "/etc/passwd", "..\\..\\evil",
                             "abcdefghijklmnopqrstuvwxyz012345"};  // 32 bytes, no end
    const int32_t modeBefore = GetGameMode();
    for (const char* name : hostile) {
        auto* network = new CNetworkBase;
        std::memcpy(network->playerNames[0], name, std::min<size_t>(32, std::strlen(name)));
        std::memcpy(network->playerNames[1], name, std::min<size_t>(32, std::strlen(name)));
        SetNetwork(network);
        SetReplayState(kReplayRecord);
        replaytest::RecordMatch(*GetReplayRecorder(), kModeNetworkHost);
        SaveCurrentReplay();
        DeleteNetwork();
    }
    SetReplayState(kReplayNone);
    EXPECT_EQ(GetGameMode(), modeBefore);
    std::vector<std::string> files = FilesUnder(dir_.Path());
    EXPECT_EQ(files.size(), 1 + std::size(hostile));  // the settings file and one per match
    for (const std::string& f : files) {
        if (f == "configexvlk.ini") continue;
        EXPECT_EQ(f.rfind("replay/", 0), 0u) << f;
    }
    EXPECT_TRUE(fs::exists(
        dir_.File("replay/abcdefghijklmnopqrstuvwxyz012345/abcdefghijklmnopqrstuvwxyz012345.rep")));
}

TEST_F(ReplaySaving, PathsThatLeaveTheGameFolderAreNotWritten) {
    Record(kModeVersus);
    for (const char* path : {"../x.rep", "replay/../../x.rep", "replay\\..\\..\\x.rep",
                             "/tmp/velka-replay-test.rep", ""}) {
        EXPECT_FALSE(rec_.SaveReplayFile(path)) << path;
    }
    EXPECT_FALSE(fs::exists("/tmp/velka-replay-test.rep"));
    EXPECT_TRUE(FilesUnder(dir_.Path()).empty());
    // Inside the folder, separators either way make the folders.
    EXPECT_TRUE(rec_.SaveReplayFile("replay\\sub\\x.rep"));
    EXPECT_TRUE(fs::exists(dir_.File("replay/sub/x.rep")));

    ReplayRecorder empty;  // nothing recorded: nothing written, no name
    EXPECT_EQ(empty.MakeReplayFileName("A", "B"), "");
    EXPECT_FALSE(empty.SaveReplayFile("replay/none.rep"));
    EXPECT_FALSE(fs::exists(dir_.File("replay/none.rep")));
}

}  // namespace
