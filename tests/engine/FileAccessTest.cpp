#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/FileAccess.h"
#include "engine/Package.h"
#include "platform/Ini.h"
#include "tests/fixtures/Fixtures.h"

namespace {

namespace fs = std::filesystem;

// Every name in the folder, sorted.
std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Text(const std::string& path) {
    const std::vector<uint8_t> bytes = fixtures::ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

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
    EXPECT_EQ(Text(path), "new");
    EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"config.dat"});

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
    }
    EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{"config.dat", "folder", "plain"}));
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

enum class Planted { kLink, kFifo, kFolder, kFile };

void Plant(Planted kind, const std::string& path, const std::string& linkTarget) {
    switch (kind) {
        case Planted::kLink: fs::create_symlink(linkTarget, path); break;
        case Planted::kFifo: fixtures::MakeFifo(path); break;
        case Planted::kFolder: fixtures::WriteText(path + "/inside", "kept"); break;
        case Planted::kFile: fixtures::WriteText(path, "left over"); break;
    }
}

fs::file_type TypeOf(Planted kind) {
    switch (kind) {
        case Planted::kLink: return fs::file_type::symlink;
        case Planted::kFifo: return fs::file_type::fifo;
        case Planted::kFolder: return fs::file_type::directory;
        case Planted::kFile: break;
    }
    return fs::file_type::regular;
}

// Whatever is planted where a save's temporary goes, under the fixed name
// saves used before or under the next names this process would take, neither
// receives the bytes nor holds the save, which lands in a regular file. A
// link there is a save's leftover and goes (the file it leads to stays); a
// FIFO or folder stays as it was.
TEST(FileWriter, WhatIsPlantedAtTheTemporarysNameNeitherReceivesNorHoldsTheSave) {
    struct Case {
        const char* what;
        Planted kind;
        bool fixedName;
    };
    const Case cases[] = {
        {"link at the fixed name", Planted::kLink, true},
        {"FIFO at the fixed name", Planted::kFifo, true},
        {"folder at the fixed name", Planted::kFolder, true},
        {"links at the next names", Planted::kLink, false},
        {"FIFOs at the next names", Planted::kFifo, false},
        {"folders at the next names", Planted::kFolder, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::TempDir dir;
        const std::string target = dir.File("config.dat");
        const std::string other = dir.File("elsewhere/other.txt");
        fixtures::WriteText(target, "old");
        fixtures::WriteText(other, "precious");
        std::vector<std::string> planted;
        if (c.fixedName) {
            planted.push_back(target + ".tmp");
        } else {
            // The serial this process is at, from a temporary of its own.
            platform::SaveTemporary probe;
            ASSERT_TRUE(probe.Create(dir.File("probe"), 0644));
            const unsigned long long serial =
                std::stoull(probe.Name().substr(probe.Name().rfind('-') + 1));
            for (unsigned long long n = serial + 1; n <= serial + 4; ++n)
                planted.push_back(target + "." + std::to_string(getpid()) + "-" +
                                  std::to_string(n) + ".tmp");
        }
        for (const std::string& p : planted) Plant(c.kind, p, other);
        bool saved = false;
        EXPECT_TRUE(fixtures::ReturnsWithoutWaitingOn(planted[0], [&] {
            CFileWriter w(target.c_str());
            w.Write("new", 3);
            saved = w.Close();
        }));
        EXPECT_TRUE(saved);
        EXPECT_EQ(fs::symlink_status(target).type(), fs::file_type::regular);
        EXPECT_EQ(Text(target), "new");
        EXPECT_EQ(Text(other), "precious");
        for (const std::string& p : planted)
            EXPECT_EQ(fs::symlink_status(p).type(),
                      c.kind == Planted::kLink ? fs::file_type::not_found : TypeOf(c.kind))
                << p;
        if (c.kind == Planted::kFolder) {
            EXPECT_EQ(Text(planted[0] + "/inside"), "kept");
        }
        // Nothing of the save's own is left beside the target.
        const size_t temporaries = static_cast<size_t>(
            std::count_if(planted.begin(), planted.end(),
                          [](const std::string& p) { return fs::exists(fs::symlink_status(p)); }));
        EXPECT_EQ(NamesIn(dir.Path()).size(), 2 + temporaries);
    }

    // A link under the target's own name is replaced by the saved file; the
    // file it led to keeps its bytes.
    fixtures::TempDir dir;
    fixtures::WriteText(dir.File("other.txt"), "precious");
    fs::create_symlink(dir.File("other.txt"), dir.File("config.dat"));
    {
        CFileWriter w(dir.File("config.dat").c_str());
        ASSERT_TRUE(w.Write("new", 3));
        ASSERT_TRUE(w.Close());
    }
    EXPECT_EQ(fs::symlink_status(dir.File("config.dat")).type(), fs::file_type::regular);
    EXPECT_EQ(Text(dir.File("config.dat")), "new");
    EXPECT_EQ(Text(dir.File("other.txt")), "precious");
}

// A save of a file removes the temporaries its earlier saves left when they
// were cut short: the fixed name saves used before and those whose process
// is gone (one that had this process's number included). Only files and
// links go, never through the link: a FIFO or folder stays, and so do a
// live process's temporary, another file's, and every name of another form.
TEST(FileWriter, ASaveRemovesItsOwnLeftoversOnly) {
    fixtures::TempDir dir;
    fixtures::LiveProcess live;
    const std::string ended = std::to_string(fixtures::EndedProcessId());
    const std::string alive = std::to_string(live.Id());
    const std::string self = std::to_string(getpid());
    struct Case {
        std::string name;
        Planted kind;
        bool removed;
    };
    const Case cases[] = {
        {"config.dat.tmp", Planted::kFile, true},
        {"config.dat." + ended + "-0.tmp", Planted::kFile, true},
        {"config.dat." + ended + "-1.tmp", Planted::kLink, true},
        {"config.dat." + self + "-99999999999.tmp", Planted::kFile, true},
        {"config.dat." + ended + "-2.tmp", Planted::kFifo, false},
        {"config.dat." + ended + "-3.tmp", Planted::kFolder, false},
        {"config.dat." + alive + "-0.tmp", Planted::kFile, false},
        {"score.dat." + ended + "-0.tmp", Planted::kFile, false},
        {"score.dat.tmp", Planted::kFile, false},
        {"config.dat.0" + ended + "-0.tmp", Planted::kFile, false},
        {"config.dat." + ended + "-00.tmp", Planted::kFile, false},
        {"config.dat." + ended + "-x.tmp", Planted::kFile, false},
        {"config.dat." + ended + ".tmp", Planted::kFile, false},
        {"config.dat." + ended + "-0.tmp.old", Planted::kFile, false},
        {"xconfig.dat." + ended + "-0.tmp", Planted::kFile, false},
        {"config.dat.bad", Planted::kFile, false},
    };
    const std::string other = dir.File("elsewhere/other.txt");
    fixtures::WriteText(other, "precious");
    for (const Case& c : cases) Plant(c.kind, dir.File(c.name), other);

    const std::string target = dir.File("config.dat");
    CFileWriter first(target.c_str());
    ASSERT_TRUE(first.Write("one", 3));
    // The first save, still being written, is no leftover to a second.
    {
        CFileWriter second(target.c_str());
        ASSERT_TRUE(second.Write("two", 3));
        EXPECT_TRUE(second.Close());
    }
    EXPECT_TRUE(first.Close());
    EXPECT_EQ(Text(target), "one");

    for (const Case& c : cases)
        EXPECT_EQ(fs::symlink_status(dir.File(c.name)).type(),
                  c.removed ? fs::file_type::not_found : TypeOf(c.kind))
            << c.name;
    EXPECT_EQ(Text(other), "precious");
    const size_t kept = static_cast<size_t>(std::count_if(
        std::begin(cases), std::end(cases), [](const Case& c) { return !c.removed; }));
    EXPECT_EQ(NamesIn(dir.Path()).size(), kept + 2);  // the target and the folder "elsewhere"
}

// Only a folder's first save in a process reads the folder's names; later
// saves look only at the names that appeared in it since, so a folder of
// many files costs them nothing. What appears between two saves (made there
// or moved in) is sorted as a first save sorts it, and a live writer's
// temporary goes at the first save after its writer has ended.
TEST(FileWriter, LaterSavesFindNewLeftoversWithoutReadingTheFolder) {
    fixtures::TempDir dir;
    const std::string target = dir.File("config.dat");
    for (int i = 0; i < 200; ++i) fixtures::WriteText(dir.File("other" + std::to_string(i)), "");
    int version = 0;
    const auto save = [&] {
        return fixtures::FolderListingsDuring([&] {
            const std::string text = std::to_string(++version);
            CFileWriter w(target.c_str());
            w.Write(text.data(), static_cast<uint32_t>(text.size()));
            EXPECT_TRUE(w.Close());
        });
    };
    const int first = save();
    if (first < 0) GTEST_SKIP() << "no seccomp trap on this processor";
    EXPECT_EQ(first, 1);

    std::optional<fixtures::LiveProcess> live(std::in_place);
    const std::string ended = std::to_string(fixtures::EndedProcessId());
    const std::string alive = std::to_string(live->Id());
    const std::string self = std::to_string(getpid());
    const std::string liveWriters = "config.dat." + alive + "-0.tmp";
    struct Case {
        std::string name;
        Planted kind;
        bool movedIn;
        bool removed;  // by the next save
    };
    const Case cases[] = {
        {"config.dat.tmp", Planted::kFile, false, true},
        {"config.dat." + ended + "-0.tmp", Planted::kFile, false, true},
        {"config.dat." + ended + "-1.tmp", Planted::kLink, false, true},
        {"config.dat." + ended + "-2.tmp", Planted::kFile, true, true},
        {"config.dat." + self + "-99999999999.tmp", Planted::kFile, false, true},
        {"config.dat." + ended + "-3.tmp", Planted::kFifo, false, false},
        {"config.dat." + ended + "-4.tmp", Planted::kFolder, false, false},
        {liveWriters, Planted::kFile, false, false},
        {"score.dat." + ended + "-0.tmp", Planted::kFile, false, false},
        {"config.dat." + ended + "-0.tmp.old", Planted::kFile, false, false},
    };
    const std::string other = dir.File("elsewhere/other.txt");
    fixtures::WriteText(other, "precious");
    for (const Case& c : cases) {
        if (c.movedIn) {
            Plant(c.kind, dir.File("elsewhere/" + c.name), other);
            fs::rename(dir.File("elsewhere/" + c.name), dir.File(c.name));
        } else {
            Plant(c.kind, dir.File(c.name), other);
        }
    }
    EXPECT_EQ(save(), 0);
    for (const Case& c : cases)
        EXPECT_EQ(fs::symlink_status(dir.File(c.name)).type(),
                  c.removed ? fs::file_type::not_found : TypeOf(c.kind))
            << c.name;

    // The live writer ends without a word to the folder.
    live.reset();
    EXPECT_EQ(save(), 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.File(liveWriters))));
    for (const Case& c : cases)
        if (!c.removed && c.name != liveWriters) {
            EXPECT_EQ(fs::symlink_status(dir.File(c.name)).type(), TypeOf(c.kind)) << c.name;
        }

    // A child's save (here of another file) watches on its own: it takes
    // none of the notices this process's next save needs.
    const std::string beforeFork = "config.dat." + ended + "-5.tmp";
    fixtures::WriteText(dir.File(beforeFork), "left over");
    const pid_t child = fork();
    if (child == 0) {
        CFileWriter w(dir.File("score.dat").c_str());
        w.Write("s", 1);
        _exit(w.Close() ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(fs::exists(dir.File(beforeFork)));
    EXPECT_EQ(save(), 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.File(beforeFork))));
    EXPECT_EQ(Text(target), std::to_string(version));
    EXPECT_EQ(Text(other), "precious");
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
// the very start is one. A CR alone ends a line, as LF and CR LF do.
TEST(IniFile, ALeadingByteOrderMarkIsSkippedAndACrAloneEndsALine) {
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
        {"[a]\rj=0\rk=1\r[b]\rk=2\r",                               "b",         "k",    "2"},
        {"\xEF\xBB\xBF[a]\rk=1",                                      "a",         "k",    "1"},
        {"[a]\r\n\rk=1\r\n",                                         "a",         "k",    "1"},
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
