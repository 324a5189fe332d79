#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "engine/InputDevices.h"
#include "engine/Renderer.h"
#include "platform/Input.h"
#include "shell/Config.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/Menu.h"
#include "shell/Network.h"
#include "shell/ScreenOverlay.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"
#include "tests/fixtures/Keys.h"
#include "tests/shell/ShellTestSupport.h"
#include "tools/Formats.h"

namespace {

using shelltest::kKeyboard;

// One turn with only the given keys down and controller 0's buttons.
void Turn(std::initializer_list<uint8_t> keys, std::initializer_list<int> padButtons = {}) {
    platform::JoystickState pad{};
    for (int b : padButtons) pad.buttons[b] = 0x80;
    fixtures::HoldKeys(keys);
    g_inputDevices.InjectJoystickStates({pad});
    UpdateInputsAndMenus();
}

void MenuLastDrivenBy(int device) {
    Turn({}, {});
    if (device == kKeyboard)
        Turn({44});
    else
        Turn({}, {0});
}

uint8_t ByteOf(int device) {
    return device == kKeyboard ? kDeviceByteKeyboard : static_cast<uint8_t>(device);
}

class InputRouting : public ::testing::Test {
protected:
    void SetUp() override {
        g_inputDevices.InjectJoystickStates({platform::JoystickState{}});
        InitInputs();
    }
    void TearDown() override { g_inputDevices.InjectJoystickStates({}); }
};

TEST_F(InputRouting, StartupBuildsTheMenuInputOverEveryDevice) {
    EXPECT_EQ(GetJoystickCount(), 1);
    EXPECT_EQ(GetPlayerInput(0), nullptr);
    EXPECT_EQ(GetPlayerInputDevice(0), kDeviceByteNone);
    MenuLastDrivenBy(0);
    EXPECT_EQ(GetMenuInputDevice(), 0);
    EXPECT_EQ(GetMenuInputState()->buttons[0], 1);
    MenuLastDrivenBy(kKeyboard);
    EXPECT_EQ(GetMenuInputDevice(), kDeviceByteKeyboard);
    // Escape is the keyboard's button 7, so menus see it as cancel too.
    Turn({1});
    EXPECT_EQ(GetMenuInputState()->buttons[6], 1);

    g_inputDevices.InjectJoystickStates({});
    InitInputs();  // no controller attached
    EXPECT_EQ(GetJoystickCount(), 0);
    EXPECT_EQ(GetJoystickInput(0), nullptr);
    Turn({45});
    EXPECT_EQ(GetMenuInputState()->buttons[1], 1);
}

TEST_F(InputRouting, AssignPlayerInputSharesNoDevice) {
    struct Case {
        int otherDevice;  // the other side's device before; 254 none
        int menuDevice;
        bool refuseShared;
        int expectSide, expectOther;  // device bytes after; 254 none
    };
    // clang-format off
    const Case cases[] = {
        {kKeyboard, kKeyboard, false, kKeyboard, 254},        // the other side gives way
        {kKeyboard, kKeyboard, true,  254,       kKeyboard},  // this side stays without
        {kKeyboard, 0,         false, 0,         kKeyboard},  // different devices
        {0,         0,         false, 0,         254},
        {0,         kKeyboard, true,  kKeyboard, 0},
        {254,       kKeyboard, true,  kKeyboard, 254},
    };
    // clang-format on
    for (int side : {1, 0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("side " + std::to_string(side) + " other " +
                         std::to_string(c.otherDevice) + " menu " + std::to_string(c.menuDevice) +
                         (c.refuseShared ? " refuse" : ""));
            const int other = side ^ 1;
            ReleasePlayerInput(side);
            if (c.otherDevice == 254)
                ReleasePlayerInput(other);
            else
                SetPlayerInputDevice(other, ByteOf(c.otherDevice));
            MenuLastDrivenBy(c.menuDevice);

            AssignPlayerInput(side, c.refuseShared);

            auto managerOf = [](int device) -> CInputManager* {
                if (device == 254) return nullptr;
                return device == kKeyboard ? static_cast<CInputManager*>(GetKeyboardInput())
                                           : GetJoystickInput(device);
            };
            auto byteOf = [](int device) {
                return device == 254 ? kDeviceByteNone : ByteOf(device);
            };
            EXPECT_EQ(GetPlayerInputDevice(side), byteOf(c.expectSide));
            EXPECT_EQ(GetPlayerInput(side), managerOf(c.expectSide));
            EXPECT_EQ(GetPlayerInputDevice(other), byteOf(c.expectOther));
            EXPECT_EQ(GetPlayerInput(other), managerOf(c.expectOther));
        }
    }
    // A side that already has input keeps it.
    SetPlayerInputDevice(0, 0);
    MenuLastDrivenBy(kKeyboard);
    AssignPlayerInput(0, false);
    EXPECT_EQ(GetPlayerInputDevice(0), 0);
}

// A key pressed and released between two updates, however short the press,
// counts as one press; a press held over several updates is still one.
TEST_F(InputRouting, TapsShorterThanAnUpdateEachCount) {
    ASSERT_TRUE(g_inputDevices.InitDirectInput(nullptr, nullptr));
    ASSERT_TRUE(g_inputDevices.InitKeyboard());
    platform::KeyboardFocus(true);
    const int down = platform::KeyCodeToScancode(208);
    ListCursor cursor;
    cursor.BindVertical(GetMenuInput(), 10, 0);
    int moves = 0;
    auto update = [&] {
        g_inputDevices.ReadKeyboard();
        UpdateInputsAndMenus();
        if (cursor.Update()) ++moves;
    };
    update();
    for (int i = 0; i < 3; ++i) {
        platform::KeyboardEvent(down, true);
        platform::KeyboardEvent(down, false);
        update();
        update();
    }
    EXPECT_EQ(moves, 3);
    platform::KeyboardEvent(down, true);
    for (int i = 0; i < 4; ++i) update();
    platform::KeyboardEvent(down, false);
    update();
    EXPECT_EQ(moves, 4);
    EXPECT_EQ(cursor.position, 4);
    g_inputDevices.ReleaseDirectInput();
}

TEST_F(InputRouting, HotkeysAskForTheirModifiers) {
    struct Case {
        std::initializer_list<uint8_t> modifiers;  // held with F1
        bool shift, ctrl, alt;
        bool pressed;
    };
    // clang-format off
    const Case cases[] = {
        {{},       false, false, false, true},
        {{29},     false, true,  false, true},   // ctrl asked, ctrl held
        {{29},     false, false, true,  false},  // alt asked, ctrl held
        {{56},     false, false, true,  true},
        {{56},     false, true,  false, false},
        {{42},     true,  false, false, true},
        {{},       true,  false, false, false},
        {{42, 29}, true,  true,  false, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        Turn({});
        std::initializer_list<uint8_t> keys = c.modifiers;
        uint8_t state[256] = {};
        for (uint8_t k : keys) state[k] = 0x80;
        state[59] = 0x80;  // F1
        g_inputDevices.InjectKeyboardState(state);
        UpdateInputsAndMenus();
        EXPECT_EQ(IsKeyPressed(59, c.shift, c.ctrl, c.alt), c.pressed)
            << c.shift << c.ctrl << c.alt << " with " << keys.size() << " modifiers";
        UpdateInputsAndMenus();  // held: no longer a press
        EXPECT_FALSE(IsKeyPressed(59, c.shift, c.ctrl, c.alt));
    }
    Turn({1});
    EXPECT_TRUE(IsKeyPressed(1, false, false, false));  // Escape
    Turn({});
    SetKeyState(60, 1);  // replay playback injects a press
    EXPECT_TRUE(IsKeyPressed(60, false, false, false));
}

TEST(ScreenFade, StepsClampAndContinue) {
    StartScreenFadeIn(0, 0);
    ASSERT_EQ(GetScreenFadeValue(), 0.0f);

    StartScreenFadeOut(0xFF000000, 30);
    EXPECT_TRUE(IsScreenFadingOut());
    int steps = 0;
    float last = 0.0f;
    while (IsScreenFadingOut() && steps < 100) {
        StepScreenFade();
        ++steps;
        EXPECT_GT(GetScreenFadeValue(), last);
        last = GetScreenFadeValue();
    }
    EXPECT_GE(steps, 30);
    EXPECT_LE(steps, 31);  // the last step lands on or just past 1
    EXPECT_EQ(GetScreenFadeValue(), 1.0f);
    StepScreenFade();
    EXPECT_EQ(GetScreenFadeValue(), 1.0f);

    // Back in over 10, and a new fade-out part way continues from there.
    StartScreenFadeIn(0xFF000000, 10);
    EXPECT_FALSE(IsScreenFadingOut());
    for (int i = 0; i < 4; ++i) StepScreenFade();
    EXPECT_NEAR(GetScreenFadeValue(), 0.6f, 1e-5f);
    StartScreenFadeOut(0xFFFFFFFF, 5);
    StepScreenFade();
    EXPECT_NEAR(GetScreenFadeValue(), 0.8f, 1e-5f);
    for (int i = 0; i < 10; ++i) StepScreenFade();
    EXPECT_EQ(GetScreenFadeValue(), 1.0f);
    EXPECT_FALSE(IsScreenFadingOut());

    StartScreenFadeIn(0xFFFFFFFF, 0);
    EXPECT_EQ(GetScreenFadeValue(), 0.0f);
    StartScreenFadeOut(0xFFFFFFFF, -5);  // at once
    EXPECT_EQ(GetScreenFadeValue(), 1.0f);
    EXPECT_FALSE(IsScreenFadingOut());
    StartScreenFadeIn(0, 0);
}

TEST(ScreenOverlay, DrawsTheFadeColourScaledByTheValue) {
    std::string error;
    if (!fixtures::StartGraphics(&error)) GTEST_SKIP() << error;
    // The states the scene manager sets at start-up: alpha blending.
    g_renderer.SetAlphaMode(1, 1);
    g_renderer.SetBlendMode(1);
    struct Case {
        uint32_t argb;
        int frames, steps;
        uint32_t expect;  // 0xRRGGBB over black
    };
    const Case cases[] = {
        {0xFFFFFFFF, 0, 0, 0xFFFFFF},  // covered at once
        {0xFFFF0000, 2, 1, 0x7F0000},  // half way: alpha 127
        {0x80FFFFFF, 0, 0, 0x808080},  // the colour's own alpha counts
    };
    for (const Case& c : cases) {
        StartScreenFadeIn(0, 0);
        StartScreenFadeOut(c.argb, c.frames);
        for (int i = 0; i < c.steps; ++i) StepScreenFade();
        fixtures::ClearBackBuffer(0xFF000000);
        EXPECT_TRUE(DrawScreenOverlay());
        fixtures::BackBuffer back;
        EXPECT_TRUE(fixtures::NearColor(back.Pixel(320, 240), c.expect))
            << std::hex << back.Pixel(320, 240);
        EXPECT_TRUE(fixtures::NearColor(back.Pixel(0, 479), c.expect));
    }

    // Another thread holds the device: nothing is drawn this turn.
    {
        fixtures::DeviceLockHeldElsewhere lock;
        EXPECT_FALSE(DrawScreenOverlay());
    }

    StartScreenFadeIn(0, 0);  // clear: only the menus, which draw nothing yet
    EXPECT_TRUE(DrawScreenOverlay());
    fixtures::StopGraphics();
}

// The frame rate right-aligned at the bottom right; a network session's
// input delay at the bottom left, and only then.
TEST(FpsCounter, FrameRateAndTheNetworkDelay) {
    std::string error;
    if (!fixtures::StartGraphics(&error)) GTEST_SKIP() << error;
    fixtures::TempDir dir(true);
    // A digit sheet lit everywhere, so every drawn cell shows.
    fixtures::WriteBytes(
        dir.File("data/number/0000.bmp"),
        tools::EncodeBitmap32(128, 192, std::vector<uint32_t>(128 * 192, 0xFFFFFFFF)));
    LoadNumberFont();
    g_renderer.SetAlphaMode(1, 1);
    g_renderer.SetBlendMode(1);
    struct Case {
        uint8_t show;
        bool network;
        bool right, left;  // lit at the bottom right, bottom left
    };
    const Case cases[] = {{0, false, false, false},
                          {0, true, false, false},
                          {1, false, true, false},
                          {1, true, true, true}};
    class Delayed : public CNetworkBase {
        uint8_t GetDelay() const override { return 7; }
    };
    for (const Case& c : cases) {
        GetConfig()->showFrameRate = c.show;
        SetNetwork(c.network ? new Delayed() : nullptr);
        fixtures::ClearBackBuffer(0xFF000000);
        ASSERT_TRUE(g_renderer.BeginScene());
        DrawFpsCounter();
        g_renderer.EndScene();
        fixtures::BackBuffer back;
        EXPECT_EQ(back.CountLit(620, 460, 640, 480) > 0, c.right) << int(c.show) << c.network;
        EXPECT_EQ(back.CountLit(0, 460, 20, 480) > 0, c.left) << int(c.show) << c.network;
        EXPECT_EQ(back.CountLit(20, 0, 620, 480), 0);
    }
    SetNetwork(nullptr);
    GetConfig()->showFrameRate = 0;
    ReleaseNumberFont();
    fixtures::StopGraphics();
}

}  // namespace
