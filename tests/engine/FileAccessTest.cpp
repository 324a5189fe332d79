#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "engine/FileAccess.h"
#include "engine/Package.h"
#include "platform/Ini.h"
#include "tests/fixtures/Fixtures.h"

namespace {

TEST(FileReader, ReadsSeeksAndReportsEndOfFile) {
    fixtures::TempDir dir(true);
    fixtures::WriteText(dir.File("f.bin"), "hello");
    g_packageIndex.Clear();
    ResourceFile f;
    ASSERT_TRUE(f.Open("f.bin"));  // relative to the working directory
    EXPECT_EQ(f->GetSize(), 5u);
    char buf[16];
    ASSERT_TRUE(f->Read(buf, sizeof buf));
    EXPECT_EQ(f->GetBytesRead(), 5u);
    EXPECT_TRUE(f->Read(buf, sizeof buf));  // end of file: success, nothing moved
    EXPECT_EQ(f->GetBytesRead(), 0u);
    EXPECT_EQ(f->Seek(-2, 2), 3u);
    EXPECT_EQ(f->Seek(1, 1), 4u);
    EXPECT_EQ(f->Seek(1, 0), 1u);

    fixtures::WriteText(dir.File("g.bin"), "x");
    ASSERT_TRUE(f.Open("g.bin"));  // the first reader is replaced
    EXPECT_EQ(f->GetSize(), 1u);
    ASSERT_TRUE(f->Read(buf, sizeof buf));
    EXPECT_EQ(std::string(buf, f->GetBytesRead()), "x");
    EXPECT_FALSE(f.Open("missing.bin"));  // a failed open still drops the held reader
    EXPECT_EQ(f.Get(), nullptr);
    EXPECT_FALSE(f.Open("."));  // a folder is not a file
}

TEST(FileWriter, ReplacesTheFileOnlyWhenClosed) {
    fixtures::TempDir dir;
    std::string path = dir.File("config.dat");
    fixtures::WriteText(path, "old contents");
    {
        CFileWriter w(path.c_str());
        ASSERT_TRUE(w.IsOpen());
        ASSERT_TRUE(w.Write("new", 3));
        EXPECT_EQ(w.GetBytesRead(), 3u);
        // Until the writer closes, the old file stands whole.
        auto mid = fixtures::ReadBytes(path);
        EXPECT_EQ(std::string(mid.begin(), mid.end()), "old contents");
    }
    auto after = fixtures::ReadBytes(path);
    EXPECT_EQ(std::string(after.begin(), after.end()), "new");
    EXPECT_TRUE(fixtures::ReadBytes(path + ".tmp").empty());

    CFileWriter bad(dir.File("no/such/folder/x").c_str());
    EXPECT_FALSE(bad.IsOpen());
    EXPECT_FALSE(bad.Write("x", 1));
}

// Anything but a regular file under a name is refused at once, whether read
// or saved over: a FIFO with no writer would hold the game for ever, and a
// save would put a file where the player's FIFO or folder was.
TEST(Files, OnlyRegularFilesAreOpenedOrReplaced) {
    fixtures::TempDir dir;
    const std::string fifo = dir.File("config.dat");
    fixtures::MakeFifo(fifo);
    struct Case {
        const char* what;
        std::string path;
        const char* kind;
    };
    const Case cases[] = {
        {"a FIFO", fifo, "a FIFO"},
        {"a folder", dir.Path(), "a folder"},
        {"a device", "/dev/null", "a device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_STREQ(platform::NotRegularFileKind(c.path), c.kind);
        bool opened = true;
        EXPECT_TRUE(fixtures::ReturnsWithoutWaitingOn(
            fifo, [&] { opened = platform::File::OpenRead(c.path).IsOpen(); }));
        EXPECT_FALSE(opened);
        CFileReader reader(c.path.c_str());
        EXPECT_FALSE(reader.IsOpen());
    }
    fixtures::WriteText(dir.File("plain"), "x");
    EXPECT_EQ(platform::NotRegularFileKind(dir.File("plain")), nullptr);
    EXPECT_EQ(platform::NotRegularFileKind(dir.File("missing")), nullptr);
    EXPECT_TRUE(platform::File::OpenRead(dir.File("plain")).IsOpen());

    // A save over the FIFO or a folder opens nothing and leaves them as they are.
    fixtures::MakeFifo(dir.File("folder/inside"));
    for (const std::string& target : {fifo, dir.File("folder")}) {
        SCOPED_TRACE(target);
        bool saved = true;
        EXPECT_TRUE(fixtures::ReturnsWithoutWaitingOn(fifo, [&] {
            CFileWriter w(target.c_str());
            w.Write("new", 3);
            saved = w.Close();
        }));
        EXPECT_FALSE(saved);
        EXPECT_FALSE(platform::PathExists(target + ".tmp"));
    }
    EXPECT_STREQ(platform::NotRegularFileKind(fifo), "a FIFO");
    EXPECT_STREQ(platform::NotRegularFileKind(dir.File("folder")), "a folder");

    // Nor does a FIFO in the temporary file's place hold a save.
    fixtures::MakeFifo(dir.File("other.dat.tmp"));
    bool created = true;
    EXPECT_TRUE(fixtures::ReturnsWithoutWaitingOn(dir.File("other.dat.tmp"), [&] {
        created = platform::File::Create(dir.File("other.dat.tmp")).IsOpen();
    }));
    EXPECT_FALSE(created);
}

TEST(ModulePaths, ProgramFolderCut) {
    struct Case {
        const char* path;
        const char* folder;
    } cases[] = {
        {"/opt/game/velka", "/opt/game/"},
        {"C:\\game\\sub/velka", "C:\\game\\sub/"},  // both: the last "/" wins
        {"C:/game\\sub\\velka", "C:/"},             // ... even when a "\" follows it
        {"C:\\game\\velka.exe", "C:\\game\\"},      // no "/": the last "\"
        {"velka", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ProgramFolderOf(c.path), c.folder) << c.path;
    InitModulePaths(nullptr, nullptr);
    ASSERT_FALSE(g_module.folder.empty());
    EXPECT_EQ(g_module.folder.back(), '/');
}

TEST(SplitPath, DirectoryAndName) {
    std::string d, n;
    SplitPath("replay/story/a.rep", &d, &n);
    EXPECT_EQ(d, "replay/story/");
    EXPECT_EQ(n, "a.rep");
    SplitPath("C:\\x\\y.pat", &d, nullptr);
    EXPECT_EQ(d, "\\x\\");
    SplitPath("plain", &d, &n);
    EXPECT_EQ(d, "");
    EXPECT_EQ(n, "plain");
}

TEST(Clipboard, TinyBuffersAndNoClipboard) {
    char buf[8];
    std::memset(buf, 'z', sizeof buf);
    GetClipboardText(buf, 1);
    EXPECT_EQ(buf[0], '\0');
    EXPECT_EQ(buf[1], 'z');
    GetClipboardText(nullptr, 5);  // nothing happens
    std::memset(buf, 'z', sizeof buf);
    GetClipboardText(buf, 0);
    EXPECT_EQ(buf[0], 'z');
}

TEST(ShiftJis, LeadByteRanges) {
    for (int b = 0; b < 256; ++b) {
        bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFE);
        EXPECT_EQ(IsShiftJisLeadByte(static_cast<uint8_t>(b)), lead) << b;
    }
    EXPECT_FALSE(IsShiftJisLeadByte(0x80));
    EXPECT_FALSE(IsShiftJisLeadByte(0xA0));
    EXPECT_FALSE(IsShiftJisLeadByte(0xDF));
    EXPECT_FALSE(IsShiftJisLeadByte(0xFF));
}

TEST(IniFile, ProfileStringSemantics) {
    fixtures::TempDir dir(true);
    fixtures::WriteText(dir.File("configexvlk.ini"),
                        "; settings\r\n[Network]\r\nclientport = 10800\r\n\r\n[dornapath]\r\n"
                        "path=\"/games/dorna\"\r\nempty=\r\nhex=0x10\r\nneg=-3\r\nword=abc\r\n");
    fixtures::WriteText(dir.File("folder.ini/x"), "");
    IniFile ini;
    EXPECT_FALSE(ini.Open("folder.ini"));
    EXPECT_FALSE(ini.Open("absent.ini"));
    EXPECT_EQ(ini.GetInt("network", "clientport"), -1);  // missing file
    ASSERT_TRUE(ini.Open("configexvlk.ini"));
    EXPECT_EQ(ini.GetInt("network", "CLIENTPORT"), 10800);
    EXPECT_EQ(ini.GetInt("network", "missing"), -1);
    EXPECT_EQ(ini.GetInt("nosection", "clientport"), -1);
    EXPECT_EQ(ini.GetInt("dornapath", "empty"), -1);
    EXPECT_EQ(ini.GetInt("dornapath", "hex"), 16);
    EXPECT_EQ(ini.GetInt("dornapath", "neg"), -3);
    EXPECT_EQ(ini.GetInt("dornapath", "word"), 0);
    char buf[8];
    EXPECT_EQ(ini.GetString("DornaPath", "path", buf, sizeof buf), 7u);  // truncated to size - 1
    EXPECT_STREQ(buf, "/games/");
    EXPECT_EQ(ini.GetString("dornapath", "nokey", buf, sizeof buf), 0u);
    EXPECT_STREQ(buf, "");
}

// An editor's UTF-8 byte-order mark before the first section; only a mark at
// the very start is one.
TEST(IniFile, LeadingByteOrderMarkIsSkipped) {
    struct Case {
        const char* text;
        const char* section;
        const char* key;
        const char* expected;  // null: not found
    };
    // clang-format off
    const Case cases[] = {
        {"\xEF\xBB\xBF[dornapath]\r\npath=/games/dorna\r\n", "dornapath", "path", "/games/dorna"},
        {"\xEF\xBB\xBF; note\n[a]\nk=1\n",                      "a",         "k",    "1"},
        {"\xEF\xBB\xBF",                                          "a",         "k",    nullptr},
        {"[a]\nk=\xEF\xBB\xBFv\n",                                "a",         "k",    "\xEF\xBB\xBFv"},
        {"\n\xEF\xBB\xBF[a]\nk=1\n",                              "a",         "k",    nullptr},
        {"\xEF\xBB[a]\nk=1\n",                                     "a",         "k",    nullptr},
    };
    // clang-format on
    fixtures::TempDir dir(true);
    for (const Case& c : cases) {
        fixtures::WriteText(dir.File("bom.ini"), c.text);
        std::optional<std::string> v = platform::ReadProfileValue("bom.ini", c.section, c.key);
        if (c.expected) {
            EXPECT_EQ(v.value_or("<none>"), c.expected) << c.text;
        } else {
            EXPECT_FALSE(v.has_value()) << c.text;
        }
    }
}

TEST(PeerId, ByteForByte) {
    uint8_t a[16] = {1, 2, 3};
    uint8_t b[16] = {1, 2, 3};
    EXPECT_EQ(EqualPeerId(a, b), 1);
    b[15] = 9;
    EXPECT_EQ(EqualPeerId(a, b), 0);
}

}  // namespace
