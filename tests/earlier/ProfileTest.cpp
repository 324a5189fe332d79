// The earlier game's profile files: the layout (decks from byte 106), the
// defaults, the display name, and damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "earlier/shell/PlayerProfile.h"
#include "tests/fixtures/Fixtures.h"

namespace {

using fixtures::Bytes;

Bytes Keys(uint8_t device, std::initializer_list<uint32_t> codes) {
    Bytes b;
    b.U8(device).U8(0).U8(0).U8(0);
    for (uint32_t c : codes) b.U32(c);
    return b;
}

TEST(EarlierProfile, ReadsAndWritesTheLayout) {
    fixtures::TempDir dir(true);
    std::filesystem::create_directory("profile");
    Bytes file;
    file.Raw(Keys(0xFF, {1, 2, 3, 4, 10, 11, 12, 13, 14, 15, 16, 17}));
    file.Raw(Keys(1, {0, 0, 0, 0, 7, 6, 5, 4, 3, 2, 1, 0}));
    file.U8(1).U8(2);
    for (int d = 0; d < 20; ++d) {
        if (d == 4)
            file.U8(2).U16(100).U16(201);
        else
            file.U8(0);
    }
    fixtures::WriteBytes("profile/mine.dat", file);
    dorna::PlayerProfile p;
    ASSERT_TRUE(p.Load("mine.dat"));
    EXPECT_EQ(p.keyboard.buttons[7], 17);
    EXPECT_EQ(p.controller.device, 1);
    EXPECT_EQ(p.comboOption, 1);
    EXPECT_EQ(p.device, 2);
    ProfileDeck deck;
    ASSERT_NE(p.GetDeck(4, &deck), nullptr);
    EXPECT_EQ(deck, (ProfileDeck{100, 201}));
    EXPECT_EQ(p.GetDeck(20, nullptr), nullptr);
    EXPECT_EQ(p.DisplayName(), "mine");
    ASSERT_TRUE(p.Save(nullptr));
    EXPECT_EQ(fixtures::ReadBytes("profile/mine.dat"), file.Get());
}

TEST(EarlierProfile, DefaultsAndSavingWithoutAName) {
    fixtures::TempDir dir(true);
    std::filesystem::create_directory("profile");
    dorna::PlayerProfile p;
    p.SetDefaults();
    EXPECT_FALSE(p.Save(nullptr));  // no name yet: nothing is written
    EXPECT_TRUE(std::filesystem::is_empty("profile"));
    const std::string name = "Profile1P.dat";
    ASSERT_TRUE(p.Save(&name));
    // Every default deck holds 20 cards (zeros without the fighters' tables);
    // decks 15 to 19 are empty.
    const std::vector<uint8_t> bytes = fixtures::ReadBytes("profile/Profile1P.dat");
    EXPECT_EQ(bytes.size(), 106u + 15 * (1 + 2 * 20) + 5);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[4], 200);  // up
    EXPECT_EQ(bytes[44], 16);  // button 7
    EXPECT_EQ(bytes[104], 0);  // the option
    EXPECT_EQ(bytes[105], 0xFF);
    EXPECT_EQ(bytes[106], 20);  // the first deck's count
}

TEST(EarlierProfile, DisplayNameKeepsSixteenBytesWithoutSplittingACharacter) {
    struct Case {
        std::string file, shown;
    };
    const std::string kanji = "\x88\x9f";  // one two-byte character
    const Case cases[] = {
        {"abcdefghijklmnopqrstu.dat", "abcdefghijklmnop"},
        {"short.dat", "short"},
        {"abcdefghijklmno" + kanji + "xyz.dat", "abcdefghijklmno" + kanji},
        {".dat", ""},
    };
    for (const Case& c : cases) {
        fixtures::TempDir dir(true);
        std::filesystem::create_directory("profile");
        dorna::PlayerProfile p;
        p.SetDefaults();
        ASSERT_TRUE(p.Save(&c.file));
        EXPECT_EQ(p.DisplayName(), c.shown) << c.file;
    }
}

TEST(EarlierProfile, ADamagedFileChangesNothingAndIsKeptAside) {
    fixtures::TempDir dir(true);
    std::filesystem::create_directory("profile");
    Bytes file;
    file.Raw(Keys(0xFF, {1, 2, 3, 4, 10, 11, 12, 13, 14, 15, 16, 17}));
    file.Raw(Keys(0, {0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 0}));
    file.U8(0).U8(0xFF).U8(30).U16(1);  // 30 cards announced, one there
    fixtures::WriteBytes("profile/bad.dat", file);
    dorna::PlayerProfile p;
    p.SetDefaults();
    EXPECT_FALSE(p.Load("bad.dat"));
    EXPECT_EQ(p.keyboard.up, 200);
    EXPECT_TRUE(p.FileName().empty());
    EXPECT_EQ(fixtures::ReadBytes("profile/bad.dat.bad"), file.Get());
    EXPECT_FALSE(p.Load("missing.dat"));
    EXPECT_FALSE(std::filesystem::exists("profile/missing.dat.bad"));
}

// The game makes no profile folder: the first save makes it.
TEST(EarlierProfile, TheFirstSaveMakesTheProfileFolder) {
    fixtures::TempDir dir(true);
    dorna::PlayerProfile p;
    p.SetDefaults();
    const std::string name = "Profile2P.dat";
    ASSERT_TRUE(p.Save(&name));
    EXPECT_TRUE(std::filesystem::is_regular_file("profile/Profile2P.dat"));
    dorna::PlayerProfile back;
    EXPECT_TRUE(back.Load(name));
}

}  // namespace
