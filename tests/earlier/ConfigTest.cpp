// The earlier game's "config.dat" against its layout, and the keys it reads
// from "configex.ini".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "earlier/shell/Config.h"
#include "tests/fixtures/Fixtures.h"

namespace {

using fixtures::Bytes;

// Every field off its default, laid out by hand: version, names, ports,
// address, history (an entry of length 0 among them), reserved bytes and
// word, level, volumes, full screen, automatic replay saving.
Bytes HandMadeConfig() {
    Bytes b;
    b.U32(106).U32(6).Str("a1.dat").U32(6).Str("b2.dat").U32(7000);
    b.U16(10).U16(0).U16(0).U16(7).U32(7001);
    b.U32(3).U32(6).Str("host.a").U32(0).U32(4).Str("b:99");
    b.U8(9).U8(8).U8(7).U32(77).U32(2).U32(35).U32(55);
    b.U8(1).U8(1);
    return b;
}

TEST(EarlierConfig, ReadsAndWritesTheLayout) {
    std::optional<dorna::Config> c =
        dorna::DecodeConfig(HandMadeConfig().Get().data(), HandMadeConfig().Get().size());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->profileNames[0], "a1.dat");
    EXPECT_EQ(c->profileNames[1], "b2.dat");
    EXPECT_EQ(c->hostPort, 7000u);
    EXPECT_EQ(c->lastAddress[3], 7);
    EXPECT_EQ(c->connectPort, 7001u);
    EXPECT_EQ(c->hostHistory, (std::vector<std::string>{"host.a", "b:99"}));
    EXPECT_EQ(c->reserved[2], 7);
    EXPECT_EQ(c->reservedWord, 77u);
    EXPECT_EQ(c->difficulty, 2u);
    EXPECT_EQ(c->musicVolume, 35u);
    EXPECT_EQ(c->soundVolume, 55u);
    EXPECT_EQ(c->fullScreen, 1);
    EXPECT_EQ(c->autoSaveReplay, 1);

    // Written back: the same bytes but for the dropped empty entry.
    Bytes expected;
    expected.U32(106).U32(6).Str("a1.dat").U32(6).Str("b2.dat").U32(7000);
    expected.U16(10).U16(0).U16(0).U16(7).U32(7001);
    expected.U32(2).U32(6).Str("host.a").U32(4).Str("b:99");
    expected.U8(9).U8(8).U8(7).U32(77).U32(2).U32(35).U32(55).U8(1).U8(1);
    EXPECT_EQ(dorna::EncodeConfig(*c), expected.Get());

    // The defaults: 106, the two default names, 192.168.0.1, ports 10800.
    Bytes defaults;
    defaults.U32(106).U32(13).Str("Profile1P.dat").U32(13).Str("Profile2P.dat").U32(10800);
    defaults.U16(192).U16(168).U16(0).U16(1).U32(10800).U32(0);
    defaults.U8(1).U8(1).U8(1).U32(1).U32(1).U32(100).U32(100).U8(0).U8(0);
    EXPECT_EQ(dorna::EncodeConfig(dorna::Config{}), defaults.Get());
}

TEST(EarlierConfig, WritesAtMostTenHistoryEntriesAndCutsLongNames) {
    dorna::Config c;
    for (int i = 0; i < 12; ++i) c.hostHistory.push_back("h" + std::to_string(i));
    c.profileNames[0] = std::string(300, 'x');
    std::optional<dorna::Config> back = [&] {
        const std::vector<uint8_t> bytes = dorna::EncodeConfig(c);
        return dorna::DecodeConfig(bytes.data(), bytes.size());
    }();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->hostHistory.size(), 10u);
    EXPECT_EQ(back->hostHistory.back(), "h9");
    EXPECT_EQ(back->profileNames[0], std::string(260, 'x'));
}

// A damaged file is refused whole and kept aside, never overwritten.
TEST(EarlierConfig, ADamagedFileKeepsTheDefaultsAndIsKeptAside) {
    const std::vector<uint8_t> good = HandMadeConfig().Get();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> longName = good;
    longName[4] = 0x05, longName[5] = 0x01;  // a name of 261 bytes
    std::vector<uint8_t> manyEntries;
    {
        Bytes b;
        b.U32(106).U32(1).Str("a").U32(1).Str("b").U32(1).U16(1).U16(1).U16(1).U16(1).U32(1);
        b.U32(0x7FFFFFFF);
        manyEntries = b.Get();
    }
    const Case cases[] = {
        {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 3)},
        {"a byte too many",
         [&] {
             auto b = good;
             b.push_back(0);
             return b;
         }()},
        {"a name over 260 bytes", longName},
        {"a history count past the file", manyEntries},
    };
    for (const Case& c : cases) {
        fixtures::TempDir dir(true);
        fixtures::WriteBytes("config.dat", c.bytes);
        dorna::Config config;
        config.musicVolume = 42;
        EXPECT_FALSE(dorna::LoadConfig(config)) << c.what;
        EXPECT_EQ(config.musicVolume, 42u) << c.what;
        EXPECT_FALSE(std::filesystem::exists("config.dat")) << c.what;
        EXPECT_EQ(fixtures::ReadBytes("config.dat.bad"), c.bytes) << c.what;
    }
    fixtures::TempDir dir(true);
    fixtures::WriteBytes("config.dat", good);
    dorna::Config config;
    EXPECT_TRUE(dorna::LoadConfig(config));
    EXPECT_EQ(config.musicVolume, 35u);
    config.musicVolume = 60;
    EXPECT_TRUE(dorna::SaveConfig(config));
    dorna::Config again;
    EXPECT_TRUE(dorna::LoadConfig(again));
    EXPECT_EQ(again.musicVolume, 60u);
}

TEST(EarlierConfig, SettingsFileKeys) {
    struct Case {
        const char* what;
        const char* ini;  // null: no file
        bool saveReplay;
        uint16_t clientPort;
        const char* vsTemplate;
    };
    const Case cases[] = {
        {"no file", nullptr, false, 0, ""},
        {"no keys", "[network]\n", true, 0, ""},
        {"saving off", "[network]\nsavereplay=0\nclientport=7500\n", false, 7500, ""},
        {"saving on", "[network]\nsavereplay=1\n[replay]\nfile_vs=%y%m%d\n", true, 0, "%y%m%d"},
        {"not a port", "[network]\nclientport=70000\n", true, 0, ""},
    };
    for (const Case& c : cases) {
        fixtures::TempDir dir(true);
        if (c.ini) fixtures::WriteText("configex.ini", c.ini);
        EXPECT_EQ(dorna::ReadSaveNetworkReplay(), c.saveReplay) << c.what;
        EXPECT_EQ(dorna::ReadClientPort(), c.clientPort) << c.what;
        EXPECT_EQ(dorna::ReadReplayNameTemplate(false), c.vsTemplate) << c.what;
        EXPECT_EQ(dorna::ReadReplayFolderTemplate(), "") << c.what;
    }
}

}  // namespace
