#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/Input.h"

namespace {

// USB usage ids, which the window system's scancodes follow.
enum : int {
    // clang-format off
    kScA = 4, kScX = 27, kScZ = 29, kScReturn = 40, kScEscape = 41, kScF1 = 58, kScF12 = 69,
    kScRight = 79, kScLeft = 80, kScDown = 81, kScUp = 82, kScKpEnter = 88,
    kScLShift = 225, kScRCtrl = 228, kScRAlt = 230,
    // clang-format on
};

TEST(KeyCodes, TableMapsBothWays) {
    int mapped = 0;
    for (int sc = 0; sc < 512; ++sc) {
        uint8_t code = platform::ScancodeToKeyCode(sc);
        if (code == 0) continue;
        ++mapped;
        EXPECT_EQ(platform::KeyCodeToScancode(code), sc) << sc;
    }
    EXPECT_GT(mapped, 100);
    struct Case {
        int scancode;
        uint8_t code;
        // clang-format off
    } cases[] = {{kScEscape, 1},   {kScZ, 44},     {kScA, 30},
                 {kScF1, 59},      {kScF12, 88},   {kScUp, 200},
                 {kScDown, 208},   {kScLeft, 203}, {kScRight, 205},
                 {kScRCtrl, 157},  {kScRAlt, 184}, {kScLShift, 42},
                 {kScReturn, 28},  {kScKpEnter, 156}};
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(platform::ScancodeToKeyCode(c.scancode), c.code) << c.scancode;
}

TEST(Keyboard, EventsFocusAndRead) {
    uint8_t state[256];
    platform::KeyboardFocus(true);
    platform::KeyboardEvent(kScZ, true);
    ASSERT_TRUE(platform::ReadKeyboardState(state));
    EXPECT_EQ(state[44], 0x80);
    platform::KeyboardEvent(kScZ, false);
    platform::ReadKeyboardState(state);
    EXPECT_EQ(state[44], 0);
    platform::KeyboardEvent(kScX, true);
    platform::KeyboardFocus(false);  // background: all keys up, read fails
    EXPECT_FALSE(platform::ReadKeyboardState(state));
    EXPECT_EQ(state[45], 0);
    platform::KeyboardFocus(true);
    platform::ReadKeyboardState(state);
    EXPECT_EQ(state[45], 0);
}

TEST(Controllers, AxisScalingAndNoController) {
    EXPECT_EQ(platform::ScaleAxis(0), 0);
    EXPECT_EQ(platform::ScaleAxis(32767), 1000);
    EXPECT_EQ(platform::ScaleAxis(-32768), -1000);
    EXPECT_EQ(platform::ScaleAxis(-16384), -500);
    EXPECT_EQ(platform::Controller::Open(99), nullptr);
}

// A virtual controller stands in for a real one: its axes and buttons are
// read live while the window has focus and kept as they were without it.
TEST(Controllers, ReadLiveInTheForegroundKeptInTheBackground) {
    ASSERT_TRUE(platform::InitControllers());
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* feed = SDL_JoystickOpen(index);
    ASSERT_NE(feed, nullptr);
    std::unique_ptr<platform::Controller> pad = platform::Controller::Open(index);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->AxisCount(), 2);
    EXPECT_EQ(pad->ButtonCount(), 4);

    platform::KeyboardFocus(true);
    platform::JoystickState state{};
    SDL_JoystickSetVirtualAxis(feed, 0, 32767);
    SDL_JoystickSetVirtualAxis(feed, 1, -32768);
    SDL_JoystickSetVirtualButton(feed, 2, SDL_PRESSED);
    ASSERT_TRUE(pad->Poll(&state));
    EXPECT_EQ(state.x, 1000);
    EXPECT_EQ(state.y, -1000);
    EXPECT_EQ(state.buttons[2], 0x80);
    EXPECT_EQ(state.buttons[0], 0);

    platform::KeyboardFocus(false);
    SDL_JoystickSetVirtualAxis(feed, 0, 0);
    SDL_JoystickSetVirtualButton(feed, 2, SDL_RELEASED);
    EXPECT_FALSE(pad->Poll(&state));
    EXPECT_EQ(state.x, 1000);
    EXPECT_EQ(state.buttons[2], 0x80);

    platform::KeyboardFocus(true);
    ASSERT_TRUE(pad->Poll(&state));
    EXPECT_EQ(state.x, 0);
    EXPECT_EQ(state.buttons[2], 0);

    pad.reset();
    SDL_JoystickClose(feed);
    SDL_JoystickDetachVirtual(index);
    platform::ShutdownControllers();
}

}  // namespace
