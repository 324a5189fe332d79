#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/ShellServices.h"
#include "platform/File.h"
#include "shell/Config.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/shell/SaveFileTestSupport.h"

namespace {

using fixtures::Bytes;

// A file laid out by hand: every field different from its default.
Bytes HandMadeConfig() {
    Bytes b;
    b.U32(0x100C8).U32(6).Str("ann.pf").U32(6).Str("bob.pf").U32(7000);
    b.U16(10).U16(0).U16(0).U16(7).U32(7001);
    b.U32(3).U32(11).Str("host.a:7002").U32(0).U32(4).Str("b:99");
    b.U8(9).U8(8).U8(7).U32(77).U32(2).U32(35).U32(55);
    b.U8(1).U8(1).U8(0).U8(2);
    return b;
}

void ExpectHandMadeValues(const Config& c) {
    EXPECT_EQ(c.profileNames[0], "ann.pf");
    EXPECT_EQ(c.profileNames[1], "bob.pf");
    EXPECT_EQ(c.hostPort, 7000u);
    EXPECT_EQ(c.lastAddress[0], 10);
    EXPECT_EQ(c.lastAddress[3], 7);
    EXPECT_EQ(c.connectPort, 7001u);
    // A length of 0 is skipped, not kept as an empty entry.
    EXPECT_EQ(c.hostHistory, (std::vector<std::string>{"host.a:7002", "b:99"}));
    EXPECT_EQ(c.reserved[0], 9);
    EXPECT_EQ(c.reserved[2], 7);
    EXPECT_EQ(c.reservedWord, 77u);
    EXPECT_EQ(c.difficulty, 2u);
    EXPECT_EQ(c.musicVolume, 35u);
    EXPECT_EQ(c.soundVolume, 55u);
    EXPECT_EQ(c.fullScreen, 1);
    EXPECT_EQ(c.everyOtherFrame, 1);
    EXPECT_EQ(c.showFrameRate, 0);
    EXPECT_EQ(c.replaySaving, 2);
}

TEST(ConfigFile, HandMadeLayoutReadsFieldByField) {
    const std::vector<uint8_t> bytes = HandMadeConfig();
    std::optional<Config> c = DecodeConfig(bytes.data(), bytes.size());
    ASSERT_TRUE(c);
    ExpectHandMadeValues(*c);
}

TEST(ConfigFile, WriterProducesTheLayoutByteForByte) {
    Config c;
    c.profileNames[0] = "ann.pf";
    c.profileNames[1] = "bob.pf";
    c.hostPort = 7000;
    c.lastAddress[0] = 10, c.lastAddress[1] = 0, c.lastAddress[2] = 0, c.lastAddress[3] = 7;
    c.connectPort = 7001;
    c.hostHistory = {"host.a:7002", "b:99"};
    c.reserved[0] = 9, c.reserved[1] = 8, c.reserved[2] = 7;
    c.reservedWord = 77;
    c.difficulty = 2, c.musicVolume = 35, c.soundVolume = 55;
    c.fullScreen = 1, c.everyOtherFrame = 1, c.showFrameRate = 0, c.replaySaving = 2;
    Bytes expected;
    expected.U32(200).U32(6).Str("ann.pf").U32(6).Str("bob.pf").U32(7000);
    expected.U16(10).U16(0).U16(0).U16(7).U32(7001);
    expected.U32(2).U32(11).Str("host.a:7002").U32(4).Str("b:99");
    expected.U8(9).U8(8).U8(7).U32(77).U32(2).U32(35).U32(55).U8(1).U8(1).U8(0).U8(2);
    EXPECT_EQ(EncodeConfig(c, 200), expected.Get());
}

TEST(ConfigFile, WriterCutsNamesAndHistoryToTheirLimits) {
    Config c;
    c.profileNames[0] = std::string(300, 'n');
    for (int i = 0; i < 12; ++i) c.hostHistory.push_back("h" + std::to_string(i) + ":1");
    c.hostHistory[0] = std::string(1100, 'x');
    const std::vector<uint8_t> bytes = EncodeConfig(c, 200);
    fixtures::Bytes head;
    head.U32(200).U32(260);
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8), head.Get());
    std::optional<Config> back = DecodeConfig(bytes.data(), bytes.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->profileNames[0], std::string(260, 'n'));
    ASSERT_EQ(back->hostHistory.size(), 10u);
    EXPECT_EQ(back->hostHistory[0], std::string(1024, 'x'));
    EXPECT_EQ(back->hostHistory[9], "h9:1");
}

TEST(ConfigFile, NameLengthsOfZeroKeepTheDefaultsAndZeroBytesEndAName) {
    Bytes b;
    b.U32(200).U32(0).U32(5).Str(std::string("ab\0cd", 5)).U32(1).U16(1).U16(2).U16(3).U16(4);
    b.U32(2).U32(0).U8(1).U8(1).U8(1).U32(1).U32(1).U32(100).U32(100).U8(0).U8(0).U8(0).U8(4);
    std::optional<Config> c = DecodeConfig(b.Get().data(), b.Get().size());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->profileNames[0], "Profile1P.dat");
    EXPECT_EQ(c->profileNames[1], "ab");
}

TEST(ConfigFile, OutOfRangeValuesAreBroughtIntoRange) {
    Config c;
    c.difficulty = 9, c.musicVolume = 250, c.soundVolume = 101, c.replaySaving = 7;
    c.hostPort = 0, c.connectPort = 70000;
    const std::vector<uint8_t> bytes = EncodeConfig(c, 200);
    std::optional<Config> back = DecodeConfig(bytes.data(), bytes.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->difficulty, 3u);
    EXPECT_EQ(back->musicVolume, 100u);
    EXPECT_EQ(back->soundVolume, 100u);
    EXPECT_EQ(back->replaySaving, 4);
    EXPECT_EQ(back->hostPort, 10800u);
    EXPECT_EQ(back->connectPort, 10800u);
}

TEST(ConfigFile, DamagedFilesAreRefusedWhole) {
    const std::vector<uint8_t> good = HandMadeConfig();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    for (size_t cut : {size_t{0}, size_t{3}, size_t{9}, good.size() - 1})
        cases.push_back({"truncated", std::vector<uint8_t>(good.begin(), good.begin() + cut)});
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    cases.push_back({"a byte after the last field", longer});
    std::vector<uint8_t> name = good;
    name[4] = 0x05, name[5] = 0x01;  // first name 261 bytes long
    cases.push_back({"name over 260", name});
    std::vector<uint8_t> huge = good;
    huge[7] = 0x80;  // a length of 2 GiB
    cases.push_back({"name past the end", huge});
    // The history count sits after the version, two names, port, address, port.
    const size_t countAt = 4 + 10 + 10 + 4 + 8 + 4;
    std::vector<uint8_t> count = good;
    count[countAt] = 11;
    cases.push_back({"11 history entries", count});
    std::vector<uint8_t> flipped = good;
    flipped[countAt + 4] ^= 0x04;  // first entry's length 11 -> 15: the rest misaligns
    cases.push_back({"bit-flipped length", flipped});
    for (const Case& c : cases)
        EXPECT_FALSE(DecodeConfig(c.bytes.data(), c.bytes.size())) << c.what;
}

class ConfigFiles : public ::testing::Test {
protected:
    fixtures::TempDir dir_{true};
};

TEST_F(ConfigFiles, SavedRecordLoadsBackAndAMissingFileKeepsTheDefaults) {
    Config c;
    EXPECT_FALSE(LoadConfig(c));
    EXPECT_EQ(c.profileNames[0], "Profile1P.dat");
    EXPECT_EQ(c.replaySaving, 4);

    c.musicVolume = 35;
    c.replaySaving = 2;
    c.hostHistory = {"x:1"};
    SaveConfig(c);
    Config back;
    ASSERT_TRUE(LoadConfig(back));
    EXPECT_EQ(back.musicVolume, 35u);
    EXPECT_EQ(back.replaySaving, 2);
    EXPECT_EQ(back.hostHistory, c.hostHistory);
    // Nothing of the save is left beside the file.
    for (const auto& e : std::filesystem::directory_iterator("."))
        EXPECT_EQ(e.path().filename(), "configvlk.dat");
}

TEST_F(ConfigFiles, TheVersionWordIsWrittenFromTheDataInUseAndNotCompared) {
    SetEarlierGameDataMissing(true);
    SaveConfig(Config());
    SetEarlierGameDataMissing(false);
    std::vector<uint8_t> bytes = fixtures::ReadBytes("configvlk.dat");
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4),
              (std::vector<uint8_t>{0xC8, 0x00, 0x01, 0x00}));
    Config c;
    EXPECT_TRUE(LoadConfig(c));
}

// A file that is there but cannot be used is kept aside before anything can
// replace it, and the log line says which it was; the record stays as it was
// and the next save writes a fresh file.
TEST_F(ConfigFiles, AnUnusableFileIsKeptAsideAndTheRecordStays) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool readable;
        const char* said;
    };
    std::vector<uint8_t> random(79);
    for (size_t i = 0; i < random.size(); ++i) random[i] = static_cast<uint8_t>(i * 151 + 7);
    std::vector<Case> cases = {
        {"79 random bytes", random, true, "not a valid configuration"},
        {"too short", {1, 2, 3, 4, 5}, true, "not a valid configuration"},
        {"too large", std::vector<uint8_t>(65 * 1024, 0), true, "unreadable (larger than"},
    };
    // Permissions do not hold for the superuser.
    if (geteuid() != 0) cases.push_back({"no permission", random, false, "unreadable (Permission"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::WriteBytes("configvlk.dat", c.bytes);
        if (!c.readable) {
            ASSERT_EQ(chmod("configvlk.dat", 0), 0);
        }
        Config record;
        record.musicVolume = 45;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(LoadConfig(record));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(c.said), std::string::npos) << log;
        EXPECT_NE(log.find("configvlk.dat.bad"), std::string::npos) << log;
        EXPECT_EQ(record.musicVolume, 45u);
        EXPECT_FALSE(platform::PathExists("configvlk.dat"));
        chmod("configvlk.dat.bad", 0644);
        EXPECT_EQ(fixtures::ReadBytes("configvlk.dat.bad"), c.bytes);
        ASSERT_TRUE(SaveConfig(Config()));
        EXPECT_EQ(fixtures::ReadBytes("configvlk.dat.bad"), c.bytes);
        ASSERT_EQ(std::remove("configvlk.dat.bad"), 0);
    }
}

// A name held by a FIFO or a folder is not read (a FIFO would hold the game
// until something wrote to it) nor moved aside: one line says so, the
// record keeps its values and the name keeps what held it.
TEST_F(ConfigFiles, ANameHeldByAFifoOrFolderIsNotReadNorMoved) {
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* said;
        std::filesystem::file_type type;
    };
    const Case cases[] = {
        {"FIFO", [] { fixtures::MakeFifo("configvlk.dat"); }, "a FIFO",
         std::filesystem::file_type::fifo},
        {"folder", [] { ASSERT_EQ(mkdir("configvlk.dat", 0755), 0); }, "a folder",
         std::filesystem::file_type::directory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        Config record;
        record.musicVolume = 45;
        bool loaded = true;
        testing::internal::CaptureStderr();
        EXPECT_TRUE(fixtures::ReturnsWithoutWaitingOn("configvlk.dat",
                                                      [&] { loaded = LoadConfig(record); }));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(loaded);
        EXPECT_EQ(record.musicVolume, 45u);
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_EQ(log.rfind("configvlk.dat: ", 0), 0u) << log;
        EXPECT_NE(log.find(std::string(c.said) + ", not a regular file"), std::string::npos) << log;
        EXPECT_EQ(std::filesystem::status("configvlk.dat").type(), c.type);
        EXPECT_FALSE(platform::PathExists("configvlk.dat.bad"));
        std::filesystem::remove_all("configvlk.dat");
    }
}

// A save that fails says why, to the log and to the caller for the player;
// "the old file is kept" only when there was one. A failed write (a full
// disk's) is one in a process whose files are capped.
TEST_F(ConfigFiles, AFailedSaveNamesItsCause) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool hadOld;
        const char* cause;
        bool capped = false;
    };
    std::vector<Case> cases = {
        {"name taken by a folder", [] { ASSERT_EQ(mkdir("configvlk.dat", 0755), 0); }, false,
         "a folder has its name"},
        {"name taken by a FIFO", [] { fixtures::MakeFifo("configvlk.dat"); }, false,
         "a FIFO has its name"},
        {"failed write", [] { ASSERT_TRUE(SaveConfig(Config())); }, true, "File too large", true},
    };
    if (geteuid() != 0)
        cases.push_back({"no permission",
                         [] {
                             ASSERT_TRUE(SaveConfig(Config()));
                             ASSERT_EQ(chmod(".", 0555), 0);
                         },
                         true, "no new file can be made in its folder (Permission denied)"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        const bool file = platform::IsRegularFile("configvlk.dat");
        const std::vector<uint8_t> before =
            file ? fixtures::ReadBytes("configvlk.dat") : std::vector<uint8_t>();
        Config next;
        next.musicVolume = 5;
        std::string cause;
        std::string log;
        if (c.capped) {
            cause = savetest::SaveWithFilesCapped(
                [&](std::string* why) { return SaveConfig(next, why); }, &log);
        } else {
            testing::internal::CaptureStderr();
            EXPECT_FALSE(SaveConfig(next, &cause));
            log = testing::internal::GetCapturedStderr();
        }
        chmod(".", 0755);
        EXPECT_EQ(cause, c.cause);
        EXPECT_NE(log.find(c.cause), std::string::npos) << log;
        EXPECT_EQ(log.find("the old file is kept") != std::string::npos, c.hadOld) << log;
        EXPECT_EQ(platform::IsRegularFile("configvlk.dat"), file);
        if (file) {
            EXPECT_EQ(fixtures::ReadBytes("configvlk.dat"), before);
        }
        std::filesystem::remove_all("configvlk.dat");
        // Nothing of the failed save is left beside it.
        for (const auto& e : std::filesystem::directory_iterator("."))
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    }
}

TEST_F(ConfigFiles, ACrashWhileSavingLeavesTheOldFileWhole) {
    Config old;
    old.musicVolume = 15;
    SaveConfig(old);
    const std::vector<uint8_t> before = fixtures::ReadBytes("configvlk.dat");
    Config next;
    next.musicVolume = 85;
    EXPECT_TRUE(savetest::CrashWhileSaving([&] { SaveConfig(next); }));
    EXPECT_EQ(fixtures::ReadBytes("configvlk.dat"), before);
    Config back;
    ASSERT_TRUE(LoadConfig(back));
    EXPECT_EQ(back.musicVolume, 15u);
    // The next save goes through although the crash left its temporary
    // file, and removes it: its process is gone.
    auto temporaries = [] {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator("."))
            n += e.path().filename().string().rfind("configvlk.dat.", 0) == 0 &&
                 e.path().extension() == ".tmp";
        return n;
    };
    EXPECT_EQ(temporaries(), 1);
    SaveConfig(next);
    ASSERT_TRUE(LoadConfig(back));
    EXPECT_EQ(back.musicVolume, 85u);
    EXPECT_EQ(temporaries(), 0);
}

// A settings file that cannot be used is said once, in one line; its keys
// read as missing.
TEST_F(ConfigFiles, AnUnusableSettingsFileIsSaidOnce) {
    ASSERT_EQ(mkdir("configexvlk.ini", 0755), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ReadEarlierGameFolder(), "");
    EXPECT_EQ(ReadClientPort(), 0);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("configexvlk.ini: not used (a folder has its name)"), std::string::npos)
        << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    rmdir("configexvlk.ini");
}

TEST_F(ConfigFiles, SettingsFileKeys) {
    EXPECT_EQ(ReadEarlierGameFolder(), "");
    EXPECT_EQ(ReadReplayNameTemplate(false), "");
    EXPECT_EQ(ReadClientPort(), 0);  // no settings file: any port

    struct Case {
        const char* value;  // nullptr: no key
        uint16_t port;
    };
    const Case cases[] = {
        {nullptr, 0}, {"", 0},   {"1", 1},     {"65535", 65535},  {"10800", 10800},
        {"0", 0},     {"-1", 0}, {"65536", 0}, {"0x2A30", 10800}, {"port", 0},
    };
    for (const Case& c : cases) {
        std::string text = "[DornaPath]\npath=" + std::string(300, 'p') +
                           "\n[replay]\nFILE_VS=%d_%t\nfile_story=s_%t\n[network]\n";
        if (c.value) text += std::string("clientport=") + c.value + "\n";
        fixtures::WriteText("configexvlk.ini", text);
        EXPECT_EQ(ReadClientPort(), c.port) << (c.value ? c.value : "(none)");
    }
    EXPECT_EQ(ReadEarlierGameFolder(), std::string(300, 'p'));  // whole, not cut at 259
    EXPECT_EQ(ReadReplayNameTemplate(false), "%d_%t");
    EXPECT_EQ(ReadReplayNameTemplate(true), "s_%t");
}

}  // namespace
