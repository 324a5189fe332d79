// The AI tool's settings: files read in order with later ones overriding,
// blanks kept only in the window-name section, malformed lines ending their
// file, numbers where 0 or a non-digit start give the default, names held by
// anything but a settings file; the name tables and the second copy's side.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "aitool/AiSettings.h"
#include "tests/fixtures/Fixtures.h"

namespace {

using aitool::AiSettings;

void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

TEST(AiSettings, LaterFilesOverrideAndWindowNamesKeepTheirBlanks) {
    fixtures::TempDir dir;
    Write(dir.File("VekAddr.ini"),
          "; addresses\n[addr]\nVEK_ADDR_LCHAROFS = 0\nVEK_ADDR_SCENEID=0x00700000\n"
          "[VekName]\nVEK_WINDOW_TEXT=my game  v2\n");
    Write(dir.File("dorna_ai.ini"), "# ai\nStartupAI = Bexla\nPlayer=2\n//x\n");
    Write(dir.File("dev.ini"), "StartupAI=tovik\n[other]\nVEK_WINDOW_CLASS = my class\n");
    AiSettings s;
    aitool::LoadSettings(s, dir.Path(), 1);
    EXPECT_EQ(s.Get("StartupAI"), "tovik");
    EXPECT_EQ(s.Get("VEK_WINDOW_TEXT"), "my game  v2");
    EXPECT_EQ(s.Get("VEK_WINDOW_CLASS"), "myclass");
    EXPECT_EQ(s.Number("VEK_ADDR_LCHAROFS", 0x0c), 0x0c);  // 0 gives the default
    EXPECT_EQ(s.Number("VEK_ADDR_SCENEID", 0), 0x00700000);
    EXPECT_EQ(s.Number("Player", 1), 2);
    // An overridden key keeps the default's section and place.
    EXPECT_EQ(s.Entries().front().key, "VEK_WINDOW_CLASS");
    EXPECT_EQ(s.Entries().front().section, "default");
    EXPECT_FALSE(s.Get("vek_window_class"));  // keys are case-sensitive

    // Two copies running: the second plays the other side.
    aitool::LoadSettings(s, dir.Path(), 2);
    EXPECT_EQ(s.Number("Player", 1), 1);
    aitool::LoadSettings(s, dir.Path(), 3);
    EXPECT_EQ(s.Number("Player", 1), 2);
}

TEST(AiSettings, MalformedLinesEndTheirFileAndKeepWhatCameBefore) {
    struct Case {
        const char* text;
        int result;
        const char* a;  // the value of key "a" afterwards
    };
    const Case cases[] = {
        {"a=1\n[broken\nb=2\n", -1, "1"},
        {"a=2\nnoequals\nb=3\n", -2, "2"},
        {"\n;c\na = 3 \n[s]\nb=\n", 2, "3"},
        {"a=x=y\r\n", 1, "x=y"},
    };
    for (const Case& c : cases) {
        AiSettings s;
        EXPECT_EQ(s.ReadText(c.text), c.result) << c.text;
        EXPECT_EQ(s.Get("a"), c.a) << c.text;
        EXPECT_FALSE(s.Get("b") && c.result < 0) << c.text;
    }
    AiSettings s;
    EXPECT_EQ(s.ReadFile("/nonexistent/dev.ini"), 0);
    // A line longer than 255 bytes is read in pieces, each a line.
    EXPECT_EQ(s.ReadText("k=" + std::string(300, 'v') + "\n"), -2);
    EXPECT_EQ(s.Get("k")->size(), 253u);
}

// A malformed line still ends its file's reading, and the line saying so
// names the file and the line (counted as the file's own lines, also where
// a long line was read in pieces); the next file is still read.
TEST(AiSettings, TheLineThatEndsAFilesReadingIsNamed) {
    struct Case {
        std::string text;
        const char* said;  // after "<path>: line "
    };
    const Case cases[] = {
        {"garbage\nStartupAI=script/t.ai\n", "1 has no \"=\""},
        {"Player=2\r\n\r\n; note\r\n[broken\r\nStartupAI=script/t.ai\r\n",
         "4 opens a section without \"]\""},
        {"Player=2\nk=" + std::string(300, 'v') + "\nStartupAI=script/t.ai\n", "2 has no \"=\""},
    };
    for (const Case& c : cases) {
        fixtures::TempDir dir;
        Write(dir.File("dorna_ai.ini"), c.text);
        Write(dir.File("dev.ini"), "GamePath=/games/dorna\n");
        AiSettings s;
        testing::internal::CaptureStderr();
        aitool::LoadSettings(s, dir.Path(), 1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  dir.File("dorna_ai.ini") + ": line " + c.said +
                      "; it and the lines after it are not read\n")
            << c.text;
        EXPECT_EQ(s.Get("StartupAI"), "dialog") << c.text;
        EXPECT_EQ(s.Get("GamePath"), "/games/dorna") << c.text;
    }
}

// A settings file read as the games read theirs: an editor's byte-order
// mark before the first line does not hide its key, and a CR alone ends a
// line as LF and CR LF do; only a mark at the very start is one.
TEST(AiSettings, AByteOrderMarkAndCrLineEndsAreReadAsTheGamesReadThem) {
    struct Case {
        std::string text;
        const char* startup;  // StartupAI afterwards
        const char* player;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBFStartupAI=script/calm.ai\n", "script/calm.ai", "1"},
        {"\xEF\xBB\xBF[ai]\r\nStartupAI=script/calm.ai\r\nPlayer=2\r\n", "script/calm.ai", "2"},
        {"StartupAI=script/calm.ai\rPlayer=2\r", "script/calm.ai", "2"},
        {"; note\rStartupAI=script/calm.ai\r\rPlayer=2", "script/calm.ai", "2"},
        {"Player=2\n\xEF\xBB\xBFStartupAI=script/calm.ai\n", "dialog", "2"},
    };
    for (const Case& c : cases) {
        fixtures::TempDir dir;
        Write(dir.File("dorna_ai.ini"), c.text);
        AiSettings s;
        testing::internal::CaptureStderr();
        aitool::LoadSettings(s, dir.Path(), 1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.text;
        EXPECT_EQ(s.Get("StartupAI"), c.startup) << c.text;
        EXPECT_EQ(s.Get("Player"), c.player) << c.text;
    }
    // A malformed line's number counts lines ended by a CR alone.
    int line = 0;
    AiSettings s;
    EXPECT_EQ(s.ReadText("a=1\rb=2\r\rnoequals\rc=3", &line), -2);
    EXPECT_EQ(line, 4);
    EXPECT_EQ(s.Get("b"), "2");
    EXPECT_FALSE(s.Get("c"));
}

// Each settings file is read only when it is a regular file of a settings
// file's size (a link to one is followed): anything else under the name is
// said in one line and never waited on or read from, and the other files
// still count.
TEST(AiSettings, ASettingsNameHeldByAnythingButASettingsFileIsNotRead) {
    struct Case {
        const char* kind;
        std::function<void(const std::string&)> make;
        const char* cause;  // empty: read
    };
    fixtures::TempDir store;
    Write(store.File("real.ini"), "StartupAI=linked\n");
    std::vector<Case> cases;
    for (const fixtures::NotAFile& n : fixtures::NotAFileKinds())
        cases.push_back({n.kind, n.plant, n.cause});
    cases.insert(
        cases.end(),
        {
            {"large file",
             [](const std::string& p) {
                 Write(p, "StartupAI=big\n" + std::string(64 * 1024, ';'));
             },
             "larger than 65536 bytes"},
            {"link to a file",
             [&](const std::string& p) {
                 std::filesystem::create_symlink(store.File("real.ini"), p);
             },
             ""},
            {"link to itself",
             [](const std::string& p) { std::filesystem::create_symlink("dorna_ai.ini", p); },
             "a link that loops back on itself"},
            {"link to nothing",
             [](const std::string& p) { std::filesystem::create_symlink("absent.ini", p); },
             "a link that leads to nothing"},
        });
    for (const Case& c : cases) {
        fixtures::TempDir dir;
        Write(dir.File("VekAddr.ini"), "Player=2\n");
        c.make(dir.File("dorna_ai.ini"));
        Write(dir.File("dev.ini"), "GamePath=/games/dorna\n");
        AiSettings s;
        testing::internal::CaptureStderr();
        aitool::LoadSettings(s, dir.Path(), 1);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, *c.cause ? dir.File("dorna_ai.ini") + ": not used (" + c.cause +
                                       "); its settings keep their defaults\n"
                                 : "")
            << c.kind;
        EXPECT_EQ(s.Get("StartupAI"), *c.cause ? "dialog" : "linked") << c.kind;
        EXPECT_EQ(s.Number("Player", 1), 2) << c.kind;
        EXPECT_EQ(s.Get("GamePath"), "/games/dorna") << c.kind;
    }
}

TEST(AiSettings, NumbersAndNames) {
    struct Case {
        const char* text;
        int64_t value;
    };
    const Case cases[] = {{"0x10", 16}, {"010", 8}, {"12", 12}, {"0", 99},  {"", 99},
                          {" 5", 99},   {"-5", 99}, {"x5", 99}, {"7abc", 7}};
    for (const Case& c : cases)
        EXPECT_EQ(aitool::ParseSettingNumber(c.text, 99), c.value) << c.text;
    EXPECT_EQ(aitool::ParseSettingNumber(nullptr, 4), 4);
    std::string blanks = " a\tb c ";
    EXPECT_EQ(aitool::RemoveBlanks(blanks), 4);
    EXPECT_EQ(blanks, "abc");
    EXPECT_STREQ(aitool::AsciiNameOf(14), "morvel");
    EXPECT_STREQ(aitool::AsciiNameOf(15), "");
    EXPECT_STREQ(aitool::AsciiNameOf(20), "bexla");
    EXPECT_STREQ(aitool::AsciiNameOf(-3), "bexla");
    EXPECT_STREQ(aitool::DisplayNameOf(20), aitool::DisplayNameOf(0));
}

}  // namespace
