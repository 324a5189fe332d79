#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Package.h"
#include "engine/TextureManager.h"
#include "platform/File.h"
#include "shell/Config.h"
#include "shell/GameState.h"
#include "shell/PlayerProfile.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"
#include "tests/shell/SaveFileTestSupport.h"

namespace {

using fixtures::Bytes;

void PutKeys(Bytes& b, uint8_t device, std::vector<uint32_t> codes) {
    b.U8(device).U8(0).U8(0).U8(0);
    for (uint32_t c : codes) b.U32(c);
}

// Keys, option and device, then deck 0 of fighter 0 with 20 ids, deck 1
// empty, and every later deck one id (its index).
std::vector<uint8_t> HandMadeProfile() {
    Bytes b;
    PutKeys(b, 0xFF, {17, 31, 30, 32, 36, 37, 38, 22, 23, 24, 25, 0});
    PutKeys(b, 1, {0, 0, 0, 0, 9, 8, 7, 6, 5, 4, 3, 2});
    b.U8(1).U8(1);
    b.U8(20);
    for (uint32_t i = 0; i < 20; ++i) b.U16(200 + i);
    b.U8(0);
    for (uint32_t d = 2; d < 80; ++d) b.U8(1).U16(d);
    return b.Get();
}

class ProfileFiles : public ::testing::Test {
protected:
    void SetUp() override {
        g_packageIndex.Clear();
        std::filesystem::create_directory("profile");
    }
    fixtures::TempDir dir_{true};
};

TEST_F(ProfileFiles, HandMadeFileLoadsAndSavesBackByteForByte) {
    const std::vector<uint8_t> bytes = HandMadeProfile();
    fixtures::WriteBytes("profile/ann.pf", bytes);
    PlayerProfile p;
    ASSERT_TRUE(p.Load("ann.pf"));
    EXPECT_EQ(p.FileName(), "ann.pf");
    EXPECT_EQ(p.DisplayName(), "ann");
    EXPECT_EQ(p.keyboard.device, -1);
    EXPECT_EQ(p.keyboard.up, 17);
    EXPECT_EQ(p.keyboard.buttons[6], 25);
    EXPECT_EQ(p.controller.device, 1);
    EXPECT_EQ(p.controller.buttons[7], 2);
    EXPECT_EQ(p.Binding()->comboOption, 1);
    EXPECT_EQ(p.GetInputDevice(), 1);
    const CardDeck& first = p.GetDeck(nullptr, 0, 0);
    ASSERT_EQ(first.size(), 20u);
    EXPECT_EQ(first.front(), 200);
    EXPECT_EQ(first.back(), 219);
    EXPECT_TRUE(p.GetDeck(nullptr, 0, 1).empty());
    EXPECT_EQ(p.GetDeck(nullptr, 19, 3), CardDeck{79});

    ASSERT_TRUE(p.Save());
    EXPECT_EQ(fixtures::ReadBytes("profile/ann.pf"), bytes);
    std::string other = "copy.pf";
    ASSERT_TRUE(p.Save(&other));
    EXPECT_EQ(fixtures::ReadBytes("profile/copy.pf"), bytes);
    EXPECT_EQ(p.DisplayName(), "copy");
}

TEST_F(ProfileFiles, FullDefaultProfileIs3386Bytes) {
    fixtures::WriteText("data/csv/bexla/deck.csv", "200,201,202\n");
    PlayerProfile p;
    p.SetDefaults();
    std::string name = "profile1p.pf";
    ASSERT_TRUE(p.Save(&name));
    const std::vector<uint8_t> bytes = fixtures::ReadBytes("profile/profile1p.pf");
    ASSERT_EQ(bytes.size(), 3386u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[4], 200);  // up
    EXPECT_EQ(bytes[106], 20);
    EXPECT_EQ(bytes[107], 200);  // fighter 0's default deck from its table
    EXPECT_EQ(bytes[111], 202);
    EXPECT_EQ(bytes[113], 0);  // cells the table lacks read 0
}

TEST(ProfileNames, DisplayNameKeepsWholeCharactersBeginningBeforeByte24) {
    fixtures::TempDir dir(true);
    std::filesystem::create_directory("profile");
    struct Case {
        std::string file;
        std::string shown;
    };
    const std::string sjis = "\x83\x5C";  // a two-byte character whose second byte is '\'
    const Case cases[] = {
        {"abc.pf", "abc"},
        {std::string(30, 'a') + ".pf", std::string(24, 'a')},
        {std::string(23, 'a') + sjis + "b.pf", std::string(23, 'a') + sjis},
        {std::string(22, 'a') + sjis + "b.pf", std::string(22, 'a') + sjis},
        {sjis + sjis + ".pf", sjis + sjis},
    };
    for (const Case& c : cases) {
        PlayerProfile p;
        std::string name = c.file;
        ASSERT_TRUE(p.Save(&name)) << c.file;
        EXPECT_EQ(p.DisplayName(), c.shown) << c.file;
    }
}

TEST(ProfileNames, OnlyNamesOfAFileInsideTheFolderAreTaken) {
    struct Case {
        std::string name;
        bool valid;
    };
    const Case cases[] = {
        {"ann.pf", true},     {"\x83\x5C.pf", true},  // '\' as a second byte is part of a character
        {"", false},          {"../config.pf", false},
        {"..", false},        {"a/b.pf", false},
        {"/etc/x.pf", false}, {"a\\b.pf", false},
        {"a\nb.pf", false},   {std::string("a\0b.pf", 6), false},
        {"tab\t.pf", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayerProfile::IsValidFileName(c.name), c.valid) << c.name;

    fixtures::TempDir dir(true);
    std::filesystem::create_directory("profile");
    fixtures::WriteBytes("outside.pf", HandMadeProfile());
    PlayerProfile p;
    EXPECT_FALSE(p.Load("../outside.pf"));
    std::string escape = "../escape.pf";
    EXPECT_FALSE(p.Save(&escape));
    EXPECT_FALSE(platform::PathExists("escape.pf"));
    EXPECT_FALSE(p.Save());  // no file name yet
}

TEST_F(ProfileFiles, DamagedFilesAreKeptAsideAndTheProfileStaysAsItWas) {
    const std::vector<uint8_t> good = HandMadeProfile();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"keys only", std::vector<uint8_t>(good.begin(), good.begin() + 106)});
    cases.push_back({"last id cut", std::vector<uint8_t>(good.begin(), good.end() - 1)});
    std::vector<uint8_t> longer = good;
    longer.push_back(7);
    cases.push_back({"a byte after the last deck", longer});
    std::vector<uint8_t> flipped = good;
    flipped[106] ^= 0x10;  // 20 ids -> 4: the rest of the decks misaligns
    cases.push_back({"bit-flipped deck count", flipped});
    int n = 0;
    for (const Case& c : cases) {
        fixtures::WriteBytes("profile/bad.pf", c.bytes);
        PlayerProfile p;
        p.keyboard.up = 99;
        EXPECT_FALSE(p.Load("bad.pf")) << c.what;
        EXPECT_EQ(p.keyboard.up, 99) << c.what;
        EXPECT_EQ(p.FileName(), "") << c.what;
        EXPECT_FALSE(platform::PathExists("profile/bad.pf")) << c.what;
        // Each kept under its own name: none replaces one kept before.
        const std::string kept = "profile/bad.pf.bad" + (n ? std::to_string(n) : std::string());
        EXPECT_EQ(fixtures::ReadBytes(kept), c.bytes) << c.what;
        ++n;
    }
}

TEST_F(ProfileFiles, StartUpFallsBackToTheDefaultFilesAndKeepsABrokenOneAside) {
    const std::vector<uint8_t> good = HandMadeProfile();
    fixtures::WriteBytes("profile/profile1p.pf", good);
    const std::vector<uint8_t> broken(good.begin(), good.begin() + 200);
    fixtures::WriteBytes("profile/profile2p.pf", broken);
    Config* config = GetConfig();
    config->profileNames[0] = "../../etc/passwd";
    config->profileNames[1] = "missing.pf";
    LoadConfigAndProfiles();
    EXPECT_EQ(GetPlayerProfile(0)->FileName(), "profile1p.pf");
    EXPECT_EQ(GetPlayerProfile(0)->keyboard.up, 17);
    // Side 2: its default file is unreadable, so it is kept and defaults written.
    EXPECT_EQ(GetPlayerProfile(1)->FileName(), "profile2p.pf");
    EXPECT_EQ(GetPlayerProfile(1)->keyboard.up, 200);
    EXPECT_EQ(fixtures::ReadBytes("profile/profile2p.pf.bad"), broken);
    EXPECT_EQ(fixtures::ReadBytes("profile/profile2p.pf").size(), 106u + 80u * 41u);
    *config = Config();
}

TEST_F(ProfileFiles, ACrashWhileSavingLeavesTheOldFileWhole) {
    const std::vector<uint8_t> good = HandMadeProfile();
    fixtures::WriteBytes("profile/ann.pf", good);
    PlayerProfile p;
    ASSERT_TRUE(p.Load("ann.pf"));
    p.keyboard.up = 5;
    EXPECT_TRUE(savetest::CrashWhileSaving([&] { p.Save(); }));
    EXPECT_EQ(fixtures::ReadBytes("profile/ann.pf"), good);
    PlayerProfile back;
    ASSERT_TRUE(back.Load("ann.pf"));
    EXPECT_EQ(back.keyboard.up, 17);
}

TEST(ProfileName, StyleShrinksLongNames) {
    struct Case {
        size_t length;
        int32_t height;
        int32_t top;
    };
    const Case cases[] = {{0, 14, 0},  {14, 14, 0}, {15, 13, 1}, {16, 13, 1},
                          {17, 13, 1}, {18, 12, 2}, {21, 11, 3}, {23, 10, 4}};
    for (const Case& c : cases) {
        TextStyle s = PlayerProfile::NameStyle(c.length, 160, 160, 255);
        EXPECT_EQ(s.height, c.height) << c.length;
        EXPECT_EQ(s.offsetY, c.top) << c.length;
    }
    TextStyle s = PlayerProfile::NameStyle(3, 255, 128, 128);
    EXPECT_EQ(s.weight, 300);
    EXPECT_EQ(s.outline, 1);
    EXPECT_EQ(s.lineSpacing, 2);
    EXPECT_EQ(s.topRed, 255);
    EXPECT_EQ(s.topBlue, 255);
    EXPECT_EQ(s.bottomGreen, 128);
    EXPECT_EQ(s.bottomBlue, 128);
}

TEST(ProfileName, RenderedIntoItsOwnTextureWhichTheNextRenderReplaces) {
    std::string error;
    ASSERT_TRUE(fixtures::StartGraphics(&error)) << error;
    fixtures::TempDir dir(true);
    std::filesystem::create_directory("profile");
    PlayerProfile p;
    std::string name = "player.pf";
    ASSERT_TRUE(p.Save(&name));
    p.RenderName(160, 160, 255);
    const ManagedHandle first = p.NameTexture();
    ASSERT_NE(first, 0u);
    int32_t w = 0, h = 0;
    g_textureManager.GetSize(first, &w, &h);
    EXPECT_EQ(w, 256);
    EXPECT_EQ(h, 64);
    EXPECT_EQ(p.NameSprite().m_texture, first);
    EXPECT_EQ(p.NameSprite().m_width, 256.0f);
    EXPECT_EQ(p.NameSprite().m_height, 32.0f);
    p.RenderName(255, 128, 128);
    EXPECT_NE(p.NameTexture(), 0u);
    EXPECT_FALSE(g_textureManager.Release(first));  // already released
    p.ReleaseNameTexture();
    EXPECT_EQ(p.NameTexture(), 0u);
}

TEST(ProfileInput, AControllerDeviceGoesIntoTheControllerKeysOnly) {
    fixtures::TempDir dir(true);
    PlayerProfile p;
    p.SetDefaults();
    const KeyConfig keyboard = p.keyboard;
    p.SetInputDevice(2);
    EXPECT_EQ(p.controller.device, 2);
    EXPECT_EQ(std::memcmp(&p.keyboard, &keyboard, sizeof keyboard), 0);
    EXPECT_EQ(p.GetInputDevice(), 2);
}

}  // namespace
