// The key configuration screen driven through the real per-turn input step
// with injected keyboard and controller states.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/FileAccess.h"
#include "engine/InputDevices.h"
#include "engine/Renderer.h"
#include "shell/BattleMenus.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/KeyConfig.h"
#include "shell/Menu.h"
#include "shell/PlayerProfile.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"
#include "tests/fixtures/Keys.h"
#include "tests/shell/ShellTestSupport.h"
#include "tools/Layout.h"

namespace {

using shelltest::kEsc;
using shelltest::kKeyboard;
using shelltest::kRight;
using shelltest::kZ;

platform::JoystickState Pad(std::initializer_list<int> buttons = {}, int32_t x = 0) {
    platform::JoystickState s{};
    for (int b : buttons) s.buttons[b] = 0x80;
    s.x = x;
    return s;
}

KeyConfig Keys(int8_t device, std::initializer_list<int32_t> codes) {
    KeyConfig k;
    std::memset(&k, 0, sizeof k);
    k.device = device;
    int32_t* slots[12] = {&k.up, &k.down, &k.left, &k.right};
    for (int i = 0; i < 8; ++i) slots[4 + i] = &k.buttons[i];
    int i = 0;
    for (int32_t c : codes) *slots[i++] = c;
    return k;
}

bool Same(const KeyConfig& a, const KeyConfig& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class KeyConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_useConvertedResources = false;
        pads_ = {Pad(), Pad()};
        g_inputDevices.InjectJoystickStates(pads_);
        g_inputDevices.InjectButtonCounts({12, 12});
        InitInputs();
        LoadMenuResources(GetMenuInput());
        // The eighth buttons tell which configuration a device switch
        // started from.
        stored_.keyboard =
            Keys(kDeviceKeyboard, {200, 208, 203, 205, 44, 45, 46, 30, 31, 32, 16, 57});
        stored_.controller = Keys(0, {0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 9});
        stored_.comboOption = 0;
        stored_.device = 0xFF;
        fixtures::WriteBytes(dir_.File("profile/keys.pf"), EncodeProfile(stored_));
        ASSERT_TRUE(profile_.Load("keys.pf"));
    }
    void TearDown() override {
        Turn({});
        CloseMenus();
        profile_.ReleaseNameTexture();
        ReleaseMenuResources();
        g_inputDevices.InjectJoystickStates({});
        g_inputDevices.InjectButtonCounts({});
        fixtures::HoldKeys({});
        InitInputs();
    }

    // One game-loop input step with only these keys down and the pads as set.
    void Turn(std::initializer_list<uint8_t> keys) {
        fixtures::HoldKeys(keys);
        g_inputDevices.InjectJoystickStates(pads_);
        UpdateInputsAndMenus();
    }
    void Tap(uint8_t key) {
        Turn({key});
        Turn({});
    }
    void TapPad(int pad, std::initializer_list<int> buttons, int32_t x = 0) {
        pads_[static_cast<size_t>(pad)] = Pad(buttons, x);
        Turn({});
        pads_[static_cast<size_t>(pad)] = Pad();
        Turn({});
    }
    // Opens the screen as the given device (keyboard or pad 0/1) would: the
    // opening press is still down on the first turn after.
    CProfileKeyConfig* Open(int device, int32_t side = CProfileKeyConfig::kNoSide,
                            PlayerProfile* profile = nullptr) {
        if (device == kKeyboard) {
            Turn({kZ});
        } else {
            pads_[static_cast<size_t>(device)] = Pad({0});
            Turn({});
        }
        auto* menu = new CProfileKeyConfig(profile ? profile : &profile_, side);
        OpenMenu(menu);
        return menu;
    }
    // Releases everything; from then on the screen takes codes.
    void ReleaseAll() {
        pads_ = {Pad(), Pad()};
        Turn({});
    }
    std::vector<int32_t> Codes(const CProfileKeyConfig* m) const {
        std::vector<int32_t> out;
        for (int i = 0; i < CProfileKeyConfig::kCodes; ++i) out.push_back(m->Code(i));
        return out;
    }
    ProfileContents OnDisk() const {
        const std::vector<uint8_t> bytes = fixtures::ReadBytes(dir_.File("profile/keys.pf"));
        auto c = DecodeProfile(bytes.data(), bytes.size());
        EXPECT_TRUE(c.has_value());
        return c ? std::move(*c) : ProfileContents{};
    }

    fixtures::TempDir dir_{true};
    std::vector<platform::JoystickState> pads_;
    ProfileContents stored_;
    PlayerProfile profile_;
};

TEST_F(KeyConfigTest, KeyboardRecordsElevenDistinctCodesInOrderThenStoresAndSaves) {
    CProfileKeyConfig* m = Open(kKeyboard);
    EXPECT_EQ(m->working.device, kDeviceKeyboard);
    // The key that opened the screen is still down: not taken.
    Turn({kZ});
    EXPECT_EQ(m->position, 0);
    Turn({});
    // Held over several turns: taken once.
    Turn({17});
    Turn({17});
    Turn({17});
    Turn({});
    // Twice the same key, and the key that is never taken: both refused.
    Tap(17);
    Tap(148);
    EXPECT_EQ(m->position, 1);
    // The arrows are recorded like any key; they toggle nothing yet.
    for (int k : {31, 30, 32, 36, 37, 38, 22, 23, int{kRight}, 19}) Tap(static_cast<uint8_t>(k));
    EXPECT_EQ(Codes(m), (std::vector<int32_t>{17, 31, 30, 32, 36, 37, 38, 22, 23, kRight, 19}));
    EXPECT_EQ(m->comboOption, 0);
    EXPECT_FALSE(m->IsRecording());
    // The profile is untouched until confirmed.
    EXPECT_TRUE(Same(profile_.keyboard, stored_.keyboard));

    Tap(kRight);
    EXPECT_EQ(m->comboOption, 1);
    Tap(kRight);
    Tap(kRight);
    EXPECT_EQ(m->comboOption, 1);
    Turn({kZ});  // confirm
    Turn({});
    EXPECT_EQ(GetMenuCount(), 0u);

    const KeyConfig expected =
        Keys(kDeviceKeyboard, {17, 31, 30, 32, 36, 37, 38, 22, 23, kRight, 19, 57});
    EXPECT_TRUE(Same(profile_.keyboard, expected));
    EXPECT_TRUE(Same(profile_.controller, stored_.controller));
    EXPECT_EQ(profile_.Binding()->comboOption, 1);
    EXPECT_EQ(profile_.GetInputDevice(), 0xFF);
    EXPECT_EQ(profile_.Input()->GetKeyConfig().up, 17);  // the player's manager follows
    const ProfileContents disk = OnDisk();
    EXPECT_TRUE(Same(disk.keyboard, expected));
    EXPECT_TRUE(Same(disk.controller, stored_.controller));
    EXPECT_EQ(disk.comboOption, 1);
    EXPECT_EQ(disk.device, 0xFF);
}

TEST_F(KeyConfigTest, KeysDownInOneTurnAreTakenInCodeOrderOnce) {
    CProfileKeyConfig* m = Open(kKeyboard);
    ReleaseAll();
    Turn({40, 20, 30});
    Turn({40, 20, 30});
    Turn({});
    EXPECT_EQ(m->position, 3);
    EXPECT_EQ(m->Code(0), 20);
    EXPECT_EQ(m->Code(1), 30);
    EXPECT_EQ(m->Code(2), 40);
    EXPECT_EQ(m->Code(3), 205);  // the old key still shows on the lines ahead
    Tap(30);                     // already taken
    EXPECT_EQ(m->position, 3);
}

TEST_F(KeyConfigTest, AControllerSkipsTheDirectionsAndEndsAfterItsLastButton) {
    g_inputDevices.InjectButtonCounts({4, 12});
    CProfileKeyConfig* m = Open(kKeyboard);
    ReleaseAll();
    Tap(20);
    Tap(21);
    // A button of pad 0: the keyboard codes go, the pad is chosen, and the
    // buttons follow at line 5; the press itself records nothing.
    TapPad(0, {3});
    EXPECT_EQ(m->working.device, 0);
    EXPECT_EQ(m->position, 4);
    EXPECT_EQ(Codes(m), (std::vector<int32_t>(11, -1)));
    TapPad(0, {3});
    TapPad(0, {3});  // refused
    TapPad(0, {1});
    TapPad(0, {0});
    EXPECT_TRUE(m->IsRecording());
    TapPad(0, {2});  // the fourth of four buttons
    EXPECT_FALSE(m->IsRecording());
    EXPECT_EQ(m->position, 11);
    EXPECT_EQ(Codes(m), (std::vector<int32_t>{-1, -1, -1, -1, 3, 1, 0, 2, -1, -1, -1}));

    // Confirmed on the pad: the controller keys change, the keyboard's not.
    TapPad(0, {0});
    EXPECT_EQ(GetMenuCount(), 0u);
    const KeyConfig expected = Keys(0, {-1, -1, -1, -1, 3, 1, 0, 2, -1, -1, -1, 9});
    EXPECT_TRUE(Same(profile_.controller, expected));
    EXPECT_TRUE(Same(profile_.keyboard, stored_.keyboard));
    EXPECT_EQ(profile_.GetInputDevice(), 0);
    EXPECT_TRUE(Same(OnDisk().controller, expected));
}

TEST_F(KeyConfigTest, DeviceSwitchesRestartOnTheNewDevice) {
    struct Step {
        int pad;        // -1: a keyboard key
        int button;     // the key code, a button, or -1 for a stick push
        int8_t device;  // afterwards
        int32_t position;
        std::vector<int32_t> codes;
    };
    const std::vector<int32_t> none(11, -1);
    // clang-format off
    const Step steps[] = {
        // Opened on pad 0: the working keys are the controller's.
        {0, -1, 0, 4, {0, 0, 0, 0, -1, -1, -1, -1, -1, -1, -1}},  // stick: directions skipped
        {0, 5, 0, 5, {0, 0, 0, 0, 5, -1, -1, -1, -1, -1, -1}},
        {0, -1, 0, 5, {0, 0, 0, 0, 5, -1, -1, -1, -1, -1, -1}},   // stick again: nothing
        // A key of the keyboard starts again there, and is taken.
        {-1, 50, kDeviceKeyboard, 1, {50, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        // A stick push goes back to the pad with the buttons cleared.
        {1, -1, 1, 4, {0, 0, 0, 0, -1, -1, -1, -1, -1, -1, -1}},
        {1, 7, 1, 5, {0, 0, 0, 0, 7, -1, -1, -1, -1, -1, -1}},
        // Another pad's button starts again on that pad rather than being
        // taken as a button of this one.
        {0, 7, 0, 4, none},
        {0, 7, 0, 5, {-1, -1, -1, -1, 7, -1, -1, -1, -1, -1, -1}},
    };
    // clang-format on
    CProfileKeyConfig* m = Open(0);
    EXPECT_EQ(m->working.device, 0);
    ReleaseAll();
    for (const Step& s : steps) {
        SCOPED_TRACE("pad " + std::to_string(s.pad) + " button " + std::to_string(s.button));
        if (s.pad < 0)
            Tap(static_cast<uint8_t>(s.button));
        else if (s.button < 0)
            TapPad(s.pad, {}, 900);
        else
            TapPad(s.pad, {s.button});
        EXPECT_EQ(m->working.device, s.device);
        EXPECT_EQ(m->position, s.position);
        EXPECT_EQ(Codes(m), s.codes);
        // The eighth button is the one of the configuration of that kind.
        EXPECT_EQ(m->working.buttons[7], s.device == kDeviceKeyboard ? 57 : 9);
    }
}

// A save that fails is told on the screen, which stays until the message is
// confirmed; the keys still hold for this run.
TEST_F(KeyConfigTest, AFailedSaveIsShownBeforeTheScreenCloses) {
    CProfileKeyConfig* m = Open(kKeyboard);
    ReleaseAll();
    for (int k : {17, 31, 30, 32, 36, 37, 38, 22, 23, 24, 19}) Tap(static_cast<uint8_t>(k));
    ASSERT_FALSE(m->IsRecording());
    ASSERT_EQ(std::remove(dir_.File("profile/keys.pf").c_str()), 0);
    ASSERT_EQ(mkdir(dir_.File("profile/keys.pf").c_str(), 0755), 0);
    testing::internal::CaptureStderr();
    Turn({kZ});
    EXPECT_NE(testing::internal::GetCapturedStderr().find("a folder has its name"),
              std::string::npos);
    Turn({});
    EXPECT_EQ(GetMenuCount(), 1u);
    EXPECT_TRUE(IsDialogShown());
    EXPECT_EQ(profile_.keyboard.up, 17);
    Tap(kZ);
    EXPECT_EQ(GetMenuCount(), 0u);
    EXPECT_FALSE(IsDialogShown());
    rmdir(dir_.File("profile/keys.pf").c_str());
}

TEST_F(KeyConfigTest, EscapeLeavesTheProfileAndItsFileAsTheyWere) {
    const std::vector<uint8_t> before = fixtures::ReadBytes(dir_.File("profile/keys.pf"));
    for (int recorded : {11, 3}) {
        SCOPED_TRACE(recorded);
        CProfileKeyConfig* m = Open(kKeyboard, 0);
        ReleaseAll();
        for (int i = 0; i < recorded; ++i) Tap(static_cast<uint8_t>(16 + i));
        EXPECT_EQ(m->IsRecording(), recorded < 11);
        Tap(kRight);
        Turn({kEsc});
        Turn({});
        EXPECT_EQ(GetMenuCount(), 0u);
        EXPECT_TRUE(Same(profile_.keyboard, stored_.keyboard));
        EXPECT_EQ(profile_.Binding()->comboOption, 0);
        EXPECT_EQ(fixtures::ReadBytes(dir_.File("profile/keys.pf")), before);
        EXPECT_EQ(GetPlayerInputDevice(0), kDeviceByteNone);  // nobody rebound
    }
}

TEST_F(KeyConfigTest, ConfirmRebindsOnlyAPlayerSide) {
    struct Case {
        int32_t side;
        uint8_t before0, before1;  // the sides' devices before
        uint8_t after0, after1;
    };
    constexpr uint8_t kKb = kDeviceByteKeyboard, kNone = kDeviceByteNone;
    // clang-format off
    const Case cases[] = {
        {0, kNone, kNone, kKb, kNone},
        {0, 0, kKb, kKb, kNone},     // player 1 takes the keyboard it configured on
        {1, kNone, 0, kNone, kKb},
        {1, kKb, 0, kKb, kNone},     // player 2 does not take player 1's device
        {CProfileKeyConfig::kNoSide, 0, kNone, 0, kNone},  // nobody's binding changes
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE("side " + std::to_string(c.side));
        SetPlayerInputDevice(0, c.before0);
        SetPlayerInputDevice(1, c.before1);
        CProfileKeyConfig* m = Open(kKeyboard, c.side);
        ReleaseAll();
        for (int i = 0; i < 11; ++i) Tap(static_cast<uint8_t>(16 + i));
        ASSERT_FALSE(m->IsRecording());
        Tap(kZ);
        EXPECT_EQ(GetMenuCount(), 0u);
        EXPECT_EQ(profile_.keyboard.up, 16);  // stored in every case
        EXPECT_EQ(GetPlayerInputDevice(0), c.after0);
        EXPECT_EQ(GetPlayerInputDevice(1), c.after1);
    }
}

TEST_F(KeyConfigTest, TheShellOpensItForTheRightProfileAndSide) {
    const KeyConfigMenuFactory saved = g_keyConfigMenuFactory;
    {
        shelltest::InstalledShell shell;
        ASSERT_EQ(g_keyConfigMenuFactory, &MakeKeyConfigMenu);
    }
    g_keyConfigMenuFactory = saved;
    struct Case {
        int profileSide;
        int32_t argument;
        int32_t side;
    };
    // The pause menu's items give 0/0 and 1/1; the select menu 0/0, and
    // 1/1 or 1/255 outside two-player versus.
    const Case cases[] = {{0, 0, 0}, {1, 1, 1}, {1, 255, CProfileKeyConfig::kNoSide}};
    for (const Case& c : cases) {
        Menu* menu = MakeKeyConfigMenu(c.profileSide, c.argument);
        auto* k = dynamic_cast<CProfileKeyConfig*>(menu);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->profile, GetPlayerProfile(c.profileSide));
        EXPECT_EQ(k->side, c.side);
        delete menu;
    }
}

// ---- drawing ------------------------------------------------------------------

class KeyConfigDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(fixtures::StartGraphics(&error)) << error;
        g_useConvertedResources = false;
        tools::Layout l;
        l.objects.push_back(tools::LayoutObject::Anchor(103, 40, 60));
        fixtures::WriteBytes(dir_.File("data/profile/keyconfig/keyconfig.dat"),
                             tools::EncodeLayout(l));
        fixtures::WritePicture32(dir_.File("data/profile/keyconfig/010_KeyConfig_moji1.bmp"), 512,
                                 512, std::vector<uint32_t>(512 * 512, 0xFFFFFFFFu));
        fixtures::WritePicture32(dir_.File("data/profile/keyconfig/011_KeyConfig_moji2.bmp"), 256,
                                 80, std::vector<uint32_t>(256 * 80, 0xFFFFFFFFu));
        LoadMenuResources(nullptr);
        profile_.SetDefaults();
    }
    void TearDown() override {
        profile_.ReleaseNameTexture();
        ReleaseMenuResources();
    }

    struct Cell {
        int line, column, row;
        bool operator==(const Cell&) const = default;
    };
    // The 64 x 16 name cells the screen draws: their line (from the
    // position) and their cell (from the texture coordinates).
    std::vector<Cell> DrawnCells(CProfileKeyConfig& m, float sheetW, float sheetH) {
        EXPECT_TRUE(g_renderer.BeginScene());
        std::vector<Cell> cells;
        {
            fixtures::CallLog log;
            m.Draw();
            for (const auto& d : log.draws) {
                if (d.vertices.size() < 4) continue;
                const auto& v = d.vertices;
                if (std::abs(v[3].x - v[0].x - 64.0f) > 0.01f ||
                    std::abs(v[3].y - v[0].y - 16.0f) > 0.01f)
                    continue;
                const int line = static_cast<int>(std::lround((v[0].y + 0.5f - 60.0f) / 20.0f));
                EXPECT_NEAR(v[0].x + 0.5f, 40.0f + 176.0f + 16.0f * line, 0.01f);
                cells.push_back({line, static_cast<int>(std::lround(v[0].u * sheetW / 64.0f)),
                                 static_cast<int>(std::lround(v[0].v * sheetH / 16.0f))});
            }
        }
        g_renderer.EndScene();
        return cells;
    }

    fixtures::TempDir dir_{true};
    PlayerProfile profile_;
};

TEST_F(KeyConfigDrawTest, EachLineShowsItsCodeAndCodesWithoutACellAreSkipped) {
    CProfileKeyConfig m(&profile_, CProfileKeyConfig::kNoSide);
    // Keyboard codes as a damaged profile file might hold them.
    m.working = Keys(kDeviceKeyboard, {17, -1, 255, 300, 0, -7, 44, 45, 46, 30, 31, 16});
    EXPECT_EQ(DrawnCells(m, 512, 512), (std::vector<Cell>{{0, 1, 2},
                                                          {2, 7, 31},
                                                          {4, 0, 0},
                                                          {6, 4, 5},
                                                          {7, 5, 5},
                                                          {8, 6, 5},
                                                          {9, 6, 3},
                                                          {10, 7, 3}}));
    // A controller: the stick's four directions, then its buttons.
    m.working = Keys(0, {-1, -1, -1, -1, 5, 15, 16, -1, 0, 99, 2, 3});
    EXPECT_EQ(DrawnCells(m, 256, 80), (std::vector<Cell>{{0, 0, 0},
                                                         {1, 1, 0},
                                                         {2, 2, 0},
                                                         {3, 3, 0},
                                                         {4, 1, 2},
                                                         {5, 3, 4},
                                                         {8, 0, 1},
                                                         {10, 2, 1}}));
    // No device: nothing.
    m.working.device = kDeviceNone;
    EXPECT_TRUE(DrawnCells(m, 256, 80).empty());
}

}  // namespace
