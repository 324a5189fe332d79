// What every test program's entry does around its game's wiring: headless
// video and silent audio unless the caller chose drivers, then every test in
// a fresh empty folder of the program's own, none of which may write there.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/AppWindow.h"
#include "tests/main/FolderWatch.h"

namespace testentry {

// The program's own folder, for a death test's freshly started copy of the
// program (the thread-safe style starts it in the folder the program was
// started in) to work in as the test it runs would.
inline constexpr char kOwnFolderVariable[] = "VELKA_TEST_OWN_FOLDER";

// Makes a fresh empty folder in the temporary folder and works in it, so
// that the watch sees what this program writes and nothing that others
// write beside it (a build, another copy of the program, a log) where it
// was started. Relative paths the caller gave for that start keep their
// meaning: the tools folder (VELKA_TOOLS_DIR, else "tools") becomes
// absolute, and gtest reads its own paths against the start. Path() is
// empty when the folder could not be made or entered (the entry then fails)
// and in a death test's copy, which makes none.
class OwnFolder {
public:
    OwnFolder() {
        std::error_code ec;
        start_ = std::filesystem::current_path(ec);
        if (ec) return;
        const char* tools = std::getenv("VELKA_TOOLS_DIR");
        setenv("VELKA_TOOLS_DIR", (start_ / (tools ? tools : "tools")).lexically_normal().c_str(),
               1);
        // A death test's copy works in the folder of the program that
        // started it, which removes that folder at its end.
        if (!GTEST_FLAG_GET(internal_run_death_test).empty()) {
            const char* own = std::getenv(kOwnFolderVariable);
            if (own) std::filesystem::current_path(own, ec);
            return;
        }
        std::string name =
            (std::filesystem::temp_directory_path(ec) / "velka-tests-XXXXXX").string();
        if (ec || !mkdtemp(name.data())) return;
        std::filesystem::current_path(name, ec);
        if (ec) {
            std::filesystem::remove(name, ec);
            return;
        }
        path_ = name;
        setenv(kOwnFolderVariable, path_.c_str(), 1);
    }
    ~OwnFolder() {
        if (path_.empty()) return;
        std::error_code ec;
        std::filesystem::current_path(start_, ec);
        std::filesystem::remove_all(path_, ec);
        unsetenv(kOwnFolderVariable);
    }
    OwnFolder(const OwnFolder&) = delete;
    OwnFolder& operator=(const OwnFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path start_, path_;
};

inline int RunAllTests(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The software rasteriser starts a worker per core in every test program;
    // a few are plenty for 640x480 and keep parallel runs light.
    setenv("LP_NUM_THREADS", "2", 0);
    ::testing::InitGoogleTest(&argc, argv);
    const bool deathTestCopy = !GTEST_FLAG_GET(internal_run_death_test).empty();
    int result;
    {
        const OwnFolder own;
        FolderWatch* watch = nullptr;
        if (!deathTestCopy) {
            if (own.Path().empty()) {
                std::fprintf(stderr,
                             "[  FAILED  ] no folder of the program's own could be made in the "
                             "temporary folder (TMPDIR)\n");
                return 1;
            }
            watch = new FolderWatch(own.Path());
            ::testing::UnitTest::GetInstance()->listeners().Append(watch);  // gtest owns it
        }
        result = RUN_ALL_TESTS();
        if (watch) {
            for (const std::string& failure : watch->Failures()) {
                std::fprintf(stderr, "[  FAILED  ] %s\n", failure.c_str());
                result = 1;
            }
        }
    }
    // SDL and the GL driver end here, so the driver's worker threads are
    // joined before the process exits (the leak checker stops every thread).
    platform::ShutdownWindowSystem();
    return result;
}

}  // namespace testentry
