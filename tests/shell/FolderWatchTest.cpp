#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/fixtures/Fixtures.h"
#include "tests/main/FolderWatch.h"

namespace {

namespace fs = std::filesystem;

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The test entries' watch over the folder a program runs in: what a test
// left there names the test; what it did not touch, or put in a folder of
// its own elsewhere, names nothing.
TEST(FolderWatch, NamesWhatATestLeftInTheFolderItRunsIn) {
    struct Case {
        const char* what;
        std::function<void(const fixtures::TempDir&)> during;
        std::string named;  // empty: nothing named
    };
    const Case cases[] = {
        {"nothing written", [](const fixtures::TempDir&) {}, ""},
        {"a new file", [](const fixtures::TempDir& d) { Write(d.File("configvlk.dat"), "x"); },
         " configvlk.dat"},
        {"a file rewritten", [](const fixtures::TempDir& d) { Write(d.File("old.dat"), "longer"); },
         " old.dat"},
        {"a file removed", [](const fixtures::TempDir& d) { fs::remove(d.File("old.dat")); },
         " old.dat (removed)"},
        {"a new folder", [](const fixtures::TempDir& d) { fs::create_directory(d.File("save")); },
         " save"},
        {"a test's own folder elsewhere",
         [](const fixtures::TempDir&) {
             fixtures::TempDir own(true);
             Write("a", "x");
         },
         ""},
    };
    const ::testing::TestInfo& info = *::testing::UnitTest::GetInstance()->current_test_info();
    for (const Case& c : cases) {
        fixtures::TempDir dir;
        Write(dir.File("old.dat"), "old");
        testentry::FolderWatch watch(dir.Path());
        watch.OnTestStart(info);
        c.during(dir);
        watch.OnTestEnd(info);
        if (c.named.empty()) {
            EXPECT_TRUE(watch.Failures().empty()) << c.what;
        } else {
            ASSERT_EQ(watch.Failures().size(), 1u) << c.what;
            EXPECT_EQ(watch.Failures()[0],
                      "FolderWatch.NamesWhatATestLeftInTheFolderItRunsIn wrote into " + dir.Path() +
                          ":" + c.named)
                << c.what;
        }
    }
}

}  // namespace
