#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "platform/File.h"
#include "platform/Process.h"
#include "platform/ProcessAccess.h"
#include "platform/Text.h"
#include "platform/Threads.h"
#include "tests/fixtures/Fixtures.h"

namespace {

TEST(Event, AutoResetReleasesOneWaitManualStaysSet) {
    platform::Event autoEvent;
    EXPECT_FALSE(autoEvent.Wait(0));
    autoEvent.Set();
    EXPECT_TRUE(autoEvent.Wait(0));
    EXPECT_FALSE(autoEvent.Wait(0));  // consumed

    platform::Event manual(true);
    manual.Set();
    EXPECT_TRUE(manual.Wait(0));
    EXPECT_TRUE(manual.Wait(0));
    manual.Reset();
    EXPECT_FALSE(manual.Wait(1));

    platform::Event cross;
    std::thread t([&] { cross.Set(); });
    EXPECT_TRUE(cross.Wait());
    t.join();
}

uint32_t Routine(void* p) { return *static_cast<uint32_t*>(p); }

TEST(Thread, ExitCodeAndPriorities) {
    uint32_t value = 42;
    platform::Thread t;
    t.SetPriority(platform::kPriorityIdle);  // no thread: ignored
    ASSERT_TRUE(t.Start(Routine, &value));
    t.SetPriority(platform::kPriorityIdle);
    while (t.IsRunning()) platform::SleepMs(1);
    EXPECT_EQ(t.ExitCode(), 42u);
    t.Join();
    EXPECT_FALSE(t.HasThread());
}

// The one-copy lock: per title, in the user's private runtime folder only.
TEST(InstanceLock, OneHolderPerTitleInThePrivateRuntimeFolder) {
    using Result = platform::InstanceLock::Result;
    fixtures::TempDir dir;
    std::string run = dir.File("run"), open = dir.File("open");
    ASSERT_EQ(mkdir(run.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(open.c_str(), 0700), 0);
    ASSERT_EQ(chmod(open.c_str(), 0777), 0);
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    std::string savedValue = saved ? saved : "";

    setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    EXPECT_EQ(platform::UserRuntimeDir(), run);
    {
        platform::InstanceLock first, second, other;
        EXPECT_EQ(first.Acquire("game"), Result::kAcquired);
        EXPECT_TRUE(platform::PathExists(run + "/game.lock"));
        EXPECT_EQ(second.Acquire("game"), Result::kHeldElsewhere);
        EXPECT_EQ(other.Acquire("other game"), Result::kAcquired);
        // A later copy asks the holder to show itself; the holder takes each
        // request once. ("other game" was taken last: its file is watched.)
        EXPECT_FALSE(platform::TakeShowRequest());
        EXPECT_TRUE(platform::InstanceLock::AskRunningCopyToShow("other game"));
        EXPECT_TRUE(platform::InstanceLock::AskRunningCopyToShow("other game"));
        EXPECT_TRUE(platform::TakeShowRequest());
        EXPECT_FALSE(platform::TakeShowRequest());
        EXPECT_FALSE(platform::InstanceLock::AskRunningCopyToShow("no such game"));
        first.Release();
        EXPECT_EQ(second.Acquire("game"), Result::kAcquired);
    }
    // A folder others may write, or none: the checked folder under /tmp.
    std::string fallback = "/tmp/velka-" + std::to_string(geteuid());
    for (const char* value : {open.c_str(), "relative/run", ""}) {
        setenv("XDG_RUNTIME_DIR", value, 1);
        EXPECT_EQ(platform::UserRuntimeDir(), fallback) << value;
    }
    struct stat st {};
    ASSERT_EQ(lstat(fallback.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 077, 0u);

    if (saved)
        setenv("XDG_RUNTIME_DIR", savedValue.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
}

// exit() from any thread while the guard is armed ends the process with that
// status, without the static destructors that would wait for running threads.
// The check runs in a freshly started copy of this program (the thread-safe
// death-test style re-executes it): a forked copy of a process that already
// has threads (the frame clock starts one at load) may inherit a lock held
// at the fork and block in its first allocation, which is not the guard.
TEST(ExitGuard, ExitFromAThreadDoesNotWaitForStaticsInUse) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // An exit that blocks ends by the alarm's signal instead.
            alarm(20);
            // Made before the guard is armed, like the program's own statics:
            // its destructor would join a thread that never ends.
            struct Holder {
                platform::Event never;
                platform::Thread waiter;
            };
            static Holder holder;
            platform::ArmExitGuard();
            holder.waiter.Start(
                [](void* p) -> uint32_t {
                    static_cast<platform::Event*>(p)->Wait();
                    return 0;
                },
                &holder.never);
            std::thread([] { std::exit(3); }).detach();
            for (;;) pause();
        },
        ::testing::ExitedWithCode(3), "ended by a library's exit\\(3\\)");
}

// A program started in its own folder, and collected once it has ended.
TEST(Process, AStartedProgramRunsInItsFolderAndIsCollectedWhenEnded) {
    fixtures::TempDir dir;
    const std::string script = dir.File("run.sh");
    {
        std::ofstream out(script);
        out << "#!/bin/sh\npwd > where.txt\n";
    }
    chmod(script.c_str(), 0700);
    const int pid = platform::StartProgram(script);
    ASSERT_GT(pid, 0);
    const std::string stat = "/proc/" + std::to_string(pid) + "/stat";
    auto state = [&] {
        std::ifstream in(stat);
        std::string text;
        std::getline(in, text);
        const size_t close = text.rfind(')');
        return close == std::string::npos || close + 2 >= text.size() ? '?' : text[close + 2];
    };
    for (int i = 0; i < 400 && state() != 'Z'; ++i) usleep(25000);
    ASSERT_EQ(state(), 'Z');  // ended, not yet collected
    std::ifstream where(dir.File("where.txt"));
    std::string folder;
    std::getline(where, folder);
    EXPECT_EQ(std::filesystem::path(folder), std::filesystem::canonical(dir.Path()));
    platform::ReapEndedPrograms();
    EXPECT_EQ(state(), '?');  // gone
}

// Copies of a program count as players of this desktop only on its display.
TEST(Process, CopiesCountOnlyOnTheirOwnDisplay) {
    fixtures::TempDir dir;
    // A name of this process's own: copies of this test running at once on
    // the machine would count each other's.
    const std::string name = "countedcopy" + std::to_string(getpid());
    const std::string copy = dir.File(name);
    std::filesystem::copy_file("/bin/sleep", copy);
    auto start = [&](const char* display) {
        const pid_t pid = fork();
        if (pid == 0) {
            char* argv[] = {const_cast<char*>(copy.c_str()), const_cast<char*>("30"), nullptr};
            std::string entry = std::string("DISPLAY=") + display;
            char* env[] = {entry.data(), nullptr};
            execve(copy.c_str(), argv, env);
            _exit(127);
        }
        return pid;
    };
    const char* old = std::getenv("DISPLAY");
    const std::string saved = old ? old : "";
    setenv("DISPLAY", ":98", 1);
    const pid_t here = start(":98"), elsewhere = start(":99");
    ASSERT_GT(here, 0);
    ASSERT_GT(elsewhere, 0);
    // Both run the copy once exec has happened; the program link changes a moment
    // before the new environment is readable, so wait for both.
    auto ready = [&](pid_t pid) {
        return platform::ProcessProgramPath(pid) == copy && !platform::ProcessDisplay(pid).empty();
    };
    for (int i = 0; i < 400 && !(ready(here) && ready(elsewhere)); ++i) usleep(5000);
    ASSERT_EQ(platform::ProcessProgramPath(here), copy);
    ASSERT_EQ(platform::ProcessProgramPath(elsewhere), copy);
    EXPECT_EQ(platform::ProcessDisplay(elsewhere), ":99");
    EXPECT_EQ(platform::CountProcesses(name), 1);
    kill(here, SIGKILL);
    kill(elsewhere, SIGKILL);
    waitpid(here, nullptr, 0);
    waitpid(elsewhere, nullptr, 0);
    if (old)
        setenv("DISPLAY", saved.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

// Whether a process has gone: no such process, or one ended and not yet
// collected by whoever took it over.
bool ProcessGone(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(in, text)) return true;
    const size_t close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z';
}

pid_t PidIn(const std::string& path) {
    std::ifstream in(path);
    pid_t pid = 0;
    return in >> pid ? pid : 0;
}

// A command's status is the one system() gives for it: an exit status, a
// signal, a shell asked whether it is there. The command runs in a group of
// its own, which the console's Ctrl+C does not reach.
TEST(Process, AShellCommandGivesWhatSystemGives) {
    fixtures::TempDir dir;
    const std::string group = dir.File("group");
    const std::string ownGroup = "cut -d' ' -f5 /proc/$$/stat > " + group;
    for (const std::string& command : std::vector<std::string>{
             "true", "exit 3", "kill -9 $$", "exit 255", "no-such-command-here 2>/dev/null",
             "echo \"out\" > " + dir.File("o") + "; test -s " + dir.File("o")}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(platform::RunShellCommand(command.c_str(), [] { return false; }),
                  std::system(command.c_str()));
    }
    EXPECT_EQ(platform::RunShellCommand(nullptr, nullptr) != 0, std::system(nullptr) != 0);
    ASSERT_EQ(platform::RunShellCommand(("echo $$ > " + dir.File("pid") + "; " + ownGroup).c_str(),
                                        nullptr),
              0);
    EXPECT_EQ(PidIn(group), PidIn(dir.File("pid")));  // the shell leads its own group
    EXPECT_NE(PidIn(group), getpgrp());
}

// A stop while the command runs ends every process of it within a fraction
// of a second, one that ignores TERM too, and the call gives the status it
// ended with.
TEST(Process, AStopEndsTheWholeCommand) {
    fixtures::TempDir dir;
    const std::string shell = dir.File("sh.pid"), child = dir.File("child.pid");
    const std::string command =
        "echo $$ > " + shell + "; (trap '' TERM; sleep 30) & echo $! > " + child + "; wait";
    std::atomic<bool> stop{false};
    std::thread asker([&] {
        for (int i = 0; i < 400 && PidIn(child) == 0; ++i) platform::SleepMs(10);
        platform::SleepMs(100);
        stop = true;
    });
    const uint32_t start = platform::GetTickMs();
    const int status = platform::RunShellCommand(command.c_str(), [&] { return stop.load(); });
    const uint32_t took = platform::GetTickMs() - start;
    asker.join();
    ASSERT_NE(PidIn(child), 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_LT(took, 2000u);
    for (int i = 0; i < 100 && !ProcessGone(PidIn(child)); ++i) platform::SleepMs(10);
    EXPECT_TRUE(ProcessGone(PidIn(shell)));
    EXPECT_TRUE(ProcessGone(PidIn(child)));
}

// A process that ends at once (the stop's deadline, a library's exit) while
// a command runs takes the command with it. The process is a fresh copy of
// this program, told by the environment where the command leaves its pid;
// only the test makes the folder for it: the copy ends without destructors.
TEST(Process, ACommandEndsWithAProcessEndedAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::optional<fixtures::TempDir> dir;
    if (!std::getenv("VELKA_TEST_COMMAND_PID")) {
        dir.emplace();
        setenv("VELKA_TEST_COMMAND_PID", dir->File("pid").c_str(), 1);
    }
    const std::string pidFile = std::getenv("VELKA_TEST_COMMAND_PID");
    EXPECT_EXIT(
        {
            alarm(20);
            // The command keeps none of the death test's pipes: the test
            // would wait for their end, the command's.
            for (int fd = 3; fd < 1024; ++fd) fcntl(fd, F_SETFD, FD_CLOEXEC);
            const std::string command = "echo $$ > " + pidFile + "; exec sleep 30 >/dev/null 2>&1";
            std::thread([command] {
                platform::RunShellCommand(command.c_str(), nullptr);
            }).detach();
            for (int i = 0; i < 2000 && PidIn(pidFile) == 0; ++i) platform::SleepMs(10);
            platform::EndProcessNow(7, "");
        },
        ::testing::ExitedWithCode(7), "");
    const pid_t command = PidIn(pidFile);
    unsetenv("VELKA_TEST_COMMAND_PID");
    ASSERT_NE(command, 0);
    for (int i = 0; i < 200 && !ProcessGone(command); ++i) platform::SleepMs(10);
    EXPECT_TRUE(ProcessGone(command));
    if (!ProcessGone(command)) kill(command, SIGKILL);
}

TEST(Clock, MonotonicMilliseconds) {
    uint32_t a = platform::GetTickMs();
    platform::SleepMs(20);
    uint32_t b = platform::GetTickMs();
    EXPECT_GE(b - a, 19u);
}

TEST(Text, Cp932RoundTrip) {
    const std::string utf8 = "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88 abc";  // katakana "te su to"
    std::string sjis = platform::Utf8ToCp932(utf8);
    EXPECT_EQ(sjis, "\x83\x65\x83\x58\x83\x67 abc");
    EXPECT_EQ(platform::Cp932ToUtf8(sjis), utf8);
    EXPECT_EQ(platform::Cp932ToUtf8("\x83"), "?");  // cut character
}

TEST(Files, DirectoryCreationAndAtomicRename) {
    fixtures::TempDir dir;
    std::string deep = dir.File("a/b/c/file.txt");
    ASSERT_TRUE(platform::MakeSureDirectoryPathExists(deep));
    EXPECT_TRUE(platform::IsDirectory(dir.File("a/b/c")));
    EXPECT_FALSE(platform::PathExists(deep));
    fixtures::WriteText(dir.File("x"), "1");
    fixtures::WriteText(dir.File("y"), "2");
    ASSERT_TRUE(platform::RenameReplace(dir.File("x"), dir.File("y")));
    EXPECT_FALSE(platform::PathExists(dir.File("x")));
    EXPECT_EQ(fixtures::ReadBytes(dir.File("y")), std::vector<uint8_t>{'1'});
}

// The bounded whole read the games and the AI tool open their own files
// with: a regular file (a link is followed) of at most the limit; anything
// else is named, never waited on. A file is removed only while the name is
// still that file itself.
TEST(Files, AWholeReadTakesOnlyARegularFileWithinTheLimit) {
    fixtures::TempDir dir;
    fixtures::WriteText(dir.File("four"), "abcd");
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.File("folder"));
    std::filesystem::create_symlink("/dev/zero", dir.File("zero"));
    std::filesystem::create_symlink(dir.File("four"), dir.File("link"));
    std::filesystem::create_symlink(dir.File("nowhere"), dir.File("dangling"));
    using R = platform::RegularFileRead;
    struct Case {
        const char* name;
        size_t limit;
        R result;
        const char* text;  // or the cause
    };
    for (const Case& c :
         {Case{"four", 4, R::kOk, "abcd"}, Case{"link", 4, R::kOk, "abcd"},
          Case{"four", 3, R::kUnreadable, "larger than 3 bytes"},
          Case{"fifo", 4, R::kUnreadable, "a FIFO has its name"},
          Case{"folder", 4, R::kUnreadable, "a folder has its name"},
          Case{"zero", 4, R::kUnreadable, "a device has its name"},
          Case{"missing", 4, R::kMissing, ""}, Case{"dangling", 4, R::kMissing, ""}}) {
        std::string out = "old", cause;
        EXPECT_EQ(platform::ReadRegularFile(dir.File(c.name), c.limit, out, &cause), c.result)
            << c.name;
        EXPECT_EQ(c.result == R::kOk ? out : cause, c.text) << c.name;
        if (c.result != R::kOk) {
            EXPECT_EQ(out, "") << c.name;
        }
    }
    std::string empty;
    EXPECT_EQ(platform::ReadRegularFile(dir.File("four"), 0, empty), R::kUnreadable);

    // Read through the link, the file is not removed under the link's name;
    // a file put in its place since the read is not removed either.
    platform::FileIdentity read;
    std::string text;
    ASSERT_EQ(platform::ReadRegularFile(dir.File("link"), 4, text, nullptr, &read), R::kOk);
    EXPECT_FALSE(platform::RemoveFileIfSame(dir.File("link"), read));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link")));
    fixtures::WriteText(dir.File("new"), "efgh");
    ASSERT_TRUE(platform::RenameReplace(dir.File("new"), dir.File("four")));
    EXPECT_FALSE(platform::RemoveFileIfSame(dir.File("four"), read));
    ASSERT_EQ(platform::ReadRegularFile(dir.File("four"), 4, text, nullptr, &read), R::kOk);
    EXPECT_TRUE(platform::RemoveFileIfSame(dir.File("four"), read));
    EXPECT_FALSE(platform::PathExists(dir.File("four")));
}

}  // namespace
