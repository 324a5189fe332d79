// The earlier game's profile screens: names refused before any file is
// touched, copies that never replace a file, renames and deletions with
// their outcome in the dialog, and profiles that never leave their folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "common/Input.h"
#include "earlier/shell/Menu.h"
#include "earlier/shell/PlayerProfile.h"
#include "earlier/shell/ProfileScreens.h"
#include "engine/Ime.h"
#include "engine/InputDevices.h"
#include "engine/InputManager.h"
#include "platform/Events.h"
#include "platform/Text.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Keys.h"

namespace dorna {
namespace {

namespace fs = std::filesystem;

size_t FilesIn(const char* folder) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++n;
    return n;
}

void WriteProfile(const std::string& fileName, uint8_t device) {
    PlayerProfile p;
    p.SetDefaults();
    p.device = device;
    ASSERT_TRUE(p.Save(&fileName));
}

uint8_t DeviceOf(const std::string& fileName) {
    PlayerProfile p;
    return p.Load(fileName) ? p.device : 0;
}

class EarlierProfileScreens : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory("profile");
        InitMenuResources(&input_);
    }
    void TearDown() override {
        CloseMenus();
        ReleaseMenuResources();
    }

    fixtures::TempDir dir_{true};
    CInputManager input_;
};

// A name that could leave the folder or make a name the system cannot keep
// creates nothing and says why; a plain one makes "<name>.dat".
TEST_F(EarlierProfileScreens, TypedNamesAreCheckedBeforeAFileIsMade) {
    struct Case {
        std::string name;
        ProfileNameFault fault;
    };
    const Case cases[] = {
        {"a/b", ProfileNameFault::kBadCharacter},
        {"a\\b", ProfileNameFault::kBadCharacter},
        {"..", ProfileNameFault::kReserved},
        {"x..", ProfileNameFault::kReserved},
        {std::string("x\x01y"), ProfileNameFault::kBadCharacter},
        {"nul", ProfileNameFault::kReserved},
        {std::string(25, 'n'), ProfileNameFault::kTooLong},
        {"", ProfileNameFault::kEmpty},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckProfileName(c.name, kProfileExtension), c.fault) << c.name;
        EXPECT_FALSE(CreateProfileFile(c.name)) << c.name;
        // The player is told why, except for an empty name, which just leaves.
        if (c.fault != ProfileNameFault::kEmpty) {
            EXPECT_STRNE(ProfileNameFaultText(c.fault), "") << c.name;
        }
    }
    EXPECT_EQ(FilesIn("profile"), 0u);
    // The second byte of a two-byte character may be a backslash.
    const std::string twoByte = platform::Utf8ToCp932("ソ");
    ASSERT_EQ(twoByte[1], '\\');
    EXPECT_TRUE(CreateProfileFile("Player" + twoByte));
    EXPECT_TRUE(fs::is_regular_file("profile/Player" + twoByte + ".dat"));
}

// The copy goes to the first free "name_..._.dat" and never over a file.
TEST_F(EarlierProfileScreens, CopyingSkipsTakenNamesAndReportsTheOutcome) {
    WriteProfile("one.dat", 1);
    WriteProfile("one_.dat", 2);
    CProfileMenu menu;
    menu.chosenFileName = "one.dat";
    menu.chosenDisplayName = "one";
    EXPECT_TRUE(menu.CopyProfile());
    EXPECT_EQ(menu.message, platform::Utf8ToCp932("コピーしました"));
    EXPECT_TRUE(IsDialogShown());
    EXPECT_EQ(DeviceOf("one__.dat"), 1);
    EXPECT_EQ(DeviceOf("one_.dat"), 2);  // untouched
    EXPECT_TRUE(g_profileList.Contains("ONE__.DAT"));

    menu.chosenFileName = "gone.dat";
    menu.chosenDisplayName = "gone";
    EXPECT_FALSE(menu.CopyProfile());
    EXPECT_EQ(menu.message, platform::Utf8ToCp932("コピーに失敗しました"));
    EXPECT_EQ(FilesIn("profile"), 3u);
}

// Deleting the profile a player uses removes its file only: the player keeps
// the profile and a later save writes it again.
TEST_F(EarlierProfileScreens, DeletingTheProfileInUseKeepsThePlayersCopy) {
    PlayerProfile inUse;
    inUse.SetDefaults();
    inUse.device = 3;
    const std::string name = "Mine.dat";
    ASSERT_TRUE(inUse.Save(&name));
    CProfileMenu menu;
    menu.chosenFileName = name;
    EXPECT_TRUE(menu.DeleteProfile());
    EXPECT_EQ(menu.message, platform::Utf8ToCp932("削除しました"));
    EXPECT_FALSE(fs::exists("profile/Mine.dat"));
    EXPECT_EQ(inUse.FileName(), name);
    ASSERT_TRUE(inUse.Save(nullptr));
    EXPECT_EQ(DeviceOf(name), 3);

    menu.chosenFileName = "gone.dat";
    EXPECT_FALSE(menu.DeleteProfile());
    EXPECT_EQ(menu.message, platform::Utf8ToCp932("削除に失敗しました"));
    fs::create_directory("profile/dir.dat");
    menu.chosenFileName = "dir.dat";
    EXPECT_FALSE(menu.DeleteProfile());  // never a folder
    EXPECT_TRUE(fs::is_directory("profile/dir.dat"));
}

// A rename replaces the profile of the new name in one step; one that cannot
// happen leaves both files as they were.
TEST_F(EarlierProfileScreens, RenamingReplacesOnlyTheTargetAndFailsCleanly) {
    WriteProfile("a.dat", 1);
    WriteProfile("b.dat", 2);
    CProfileMenu menu;
    struct Case {
        const char* from;
        const char* to;
        bool ok;
    };
    const Case cases[] = {
        {"missing.dat", "c.dat", false},
        {"a.dat", "../a.dat", false},
        {"a.dat", "A.DAT", false},  // the same file under another spelling
        {"a.dat", "b.dat", true},
    };
    for (const Case& c : cases) {
        menu.chosenFileName = c.from;
        menu.newFileName = c.to;
        EXPECT_EQ(menu.RenameProfile(), c.ok) << c.from << " -> " << c.to;
        EXPECT_EQ(menu.message,
                  platform::Utf8ToCp932(c.ok ? "名前を変更しました" : "名前の変更に失敗しました"));
    }
    EXPECT_FALSE(fs::exists("profile/a.dat"));
    EXPECT_EQ(DeviceOf("b.dat"), 1);
    EXPECT_FALSE(fs::exists("a.dat"));
    EXPECT_EQ(FilesIn("profile"), 1u);
}

// Renaming as a player does: the entry starts with the chosen name and the
// caret after it, so typing continues the name and Backspace takes it away,
// as when creating.
class EarlierProfileRename : public ::testing::Test {
protected:
    static constexpr uint8_t kZ = 44, kDown = 208;
    void SetUp() override {
        fs::create_directory("profile");
        WriteProfile("ab.dat", 7);
        InitInputs();
        InitMenuResources(GetMenuInput());
    }
    void TearDown() override {
        Turn({});
        CloseMenus();
        g_imeInput.SetActive(false);
        ReleaseMenuResources();
        fixtures::HoldKeys({});
        InitInputs();
    }
    void Turn(std::initializer_list<uint8_t> keys) {
        fixtures::HoldKeys(keys);
        UpdateInputs();
        UpdateMenus();
    }
    void Tap(uint8_t key) {
        Turn({key});
        Turn({});
    }
    static void Send(uint32_t message, uintptr_t wParam) {
        g_imeInput.HandleMessage(nullptr, message, wParam, 0);
    }

    fixtures::TempDir dir_{true};
};

TEST_F(EarlierProfileRename, TheEntryContinuesTheOldName) {
    auto* menu = new CProfileMenu;
    OpenMenu(menu);
    Turn({});
    while (menu->cursor.position != 5) Tap(kDown);
    Tap(kZ);
    struct Case {
        const char* from;
        int backspaces;
        const char* typed;
        const char* to;
    };
    const Case cases[] = {
        {"ab", 0, "xy", "abxy.dat"},
        {"abxy", 3, "cd", "acd.dat"},
        {"acd", 3, "ef", "ef.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        ASSERT_EQ(menu->state, CProfileMenu::kRename);
        ASSERT_EQ(menu->step, CProfileMenu::kChoosing);
        Tap(kZ);  // the only profile
        ASSERT_EQ(menu->step, CProfileMenu::kNewName);
        EXPECT_EQ(g_imeInput.GetText(), c.from);
        for (int i = 0; i < c.backspaces; ++i) Send(platform::kWmKeyDown, platform::kVkBack);
        for (const char* p = c.typed; *p; ++p) Send(platform::kWmChar, static_cast<uint8_t>(*p));
        Turn({});  // Enter counts once the entry has shown the text
        Send(platform::kWmChar, platform::kVkReturn);
        Turn({});
        EXPECT_EQ(menu->message, platform::Utf8ToCp932("名前を変更しました"));
        EXPECT_EQ(DeviceOf(c.to), 7);
        EXPECT_EQ(FilesIn("profile"), 1u);
        Tap(kZ);  // the message
    }
}

// A profile name from the configuration or a peer never reaches outside
// "profile"; the refused save keeps the profile's own name.
TEST_F(EarlierProfileScreens, ProfilesNeverLeaveTheirFolder) {
    fixtures::WriteBytes("outside.dat", fixtures::Bytes().U8(0));
    PlayerProfile p;
    p.SetDefaults();
    for (const char* bad : {"../outside.dat", "a/b.dat", "..", ""})
        EXPECT_FALSE(p.Load(bad)) << bad;
    const std::string good = "good.dat";
    ASSERT_TRUE(p.Save(&good));
    const std::string bad = "../escaped.dat";
    EXPECT_FALSE(p.Save(&bad));
    EXPECT_FALSE(fs::exists("escaped.dat"));
    EXPECT_EQ(p.FileName(), good);
}

// The key configuration driven through the real input step: confirm keeps
// the captured keys in the profile's file, and only side 0 or 1 binds a
// player's input again (player 2's keys outside a two-player versus use 255).
class EarlierKeyConfig : public ::testing::Test {
protected:
    static constexpr uint8_t kZ = 44, kEsc = 1;
    void SetUp() override {
        fs::create_directory("profile");
        g_inputDevices.InjectJoystickStates({});
        InitInputs();
        InitMenuResources(GetMenuInput());
        profile_.SetDefaults();
        const std::string name = "keys.dat";
        ASSERT_TRUE(profile_.Save(&name));
    }
    void TearDown() override {
        Turn({});
        CloseMenus();
        profile_.ReleaseNameTexture();
        ReleaseMenuResources();
        fixtures::HoldKeys({});
        InitInputs();
    }
    void Turn(std::initializer_list<uint8_t> keys) {
        fixtures::HoldKeys(keys);
        UpdateInputs();
        UpdateMenus();
    }
    void Tap(uint8_t key) {
        Turn({key});
        Turn({});
    }
    // Opens the screen as a confirm on the keyboard would, captures eleven
    // keys and confirms.
    void ConfigureAndConfirm(int32_t side) {
        Turn({kZ});
        OpenMenu(new CProfileKeyConfig(&profile_, side));
        Turn({});
        for (uint8_t k : kCaptured) Tap(k);
        Tap(kZ);
    }

    static constexpr uint8_t kCaptured[11] = {17, 31, 30, 32, 36, 37, 38, 22, 23, 24, 25};
    fixtures::TempDir dir_{true};
    PlayerProfile profile_;
};

TEST_F(EarlierKeyConfig, ConfirmSavesTheKeysAndRebindsOnlyAPlayerSide) {
    struct Case {
        int32_t side;
        uint8_t player1, player2;  // device bytes afterwards
    };
    const Case cases[] = {
        {0, kDeviceByteKeyboard, kDeviceByteNone},
        {1, kDeviceByteNone, kDeviceByteKeyboard},
        {255, kDeviceByteNone, kDeviceByteNone},
        {-1, kDeviceByteNone, kDeviceByteNone},
    };
    for (const Case& c : cases) {
        ReleasePlayerInput(0);
        ReleasePlayerInput(1);
        ConfigureAndConfirm(c.side);
        EXPECT_FALSE(IsMenuOpen()) << c.side;
        PlayerProfile saved;
        ASSERT_TRUE(saved.Load("keys.dat"));
        EXPECT_EQ(saved.keyboard.up, 17) << c.side;
        EXPECT_EQ(saved.keyboard.buttons[6], 25) << c.side;
        EXPECT_EQ(saved.device, kDeviceByteKeyboard) << c.side;
        EXPECT_EQ(GetPlayerInputDevice(0), c.player1) << c.side;
        EXPECT_EQ(GetPlayerInputDevice(1), c.player2) << c.side;
    }
}

TEST_F(EarlierKeyConfig, EscLeavesWithoutSaving) {
    Turn({kZ});
    OpenMenu(new CProfileKeyConfig(&profile_, 0));
    Turn({});
    Tap(17);
    Tap(kEsc);
    EXPECT_FALSE(IsMenuOpen());
    PlayerProfile saved;
    ASSERT_TRUE(saved.Load("keys.dat"));
    EXPECT_EQ(saved.keyboard.up, 200);
}

}  // namespace
}  // namespace dorna
