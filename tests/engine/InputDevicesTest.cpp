#include <gtest/gtest.h>

#include "engine/InputDevices.h"

namespace {

TEST(InputDevices, NoControllerAttached) {
    InputDevices devices;
    ASSERT_TRUE(devices.InitDirectInput(nullptr, nullptr));
    ASSERT_TRUE(devices.InitKeyboard());
    ASSERT_TRUE(devices.InitJoysticks());
    EXPECT_TRUE(devices.InitMouse());
    EXPECT_EQ(devices.JoystickCount(), 0);  // the test machine has none
    EXPECT_EQ(devices.GetJoystickState(0), nullptr);
    EXPECT_EQ(devices.GetJoystickState(-1), nullptr);
    EXPECT_EQ(devices.GetJoystick(0), nullptr);
    devices.PollJoysticks();  // nothing to do
    devices.ReleaseDirectInput();
}

TEST(InputDevices, KeyCodesWrapModulo256) {
    InputDevices devices;
    uint8_t state[256] = {};
    state[44] = 0x80;
    devices.InjectKeyboardState(state);
    EXPECT_TRUE(devices.IsKeyDown(44));
    EXPECT_TRUE(devices.IsKeyDown(256 + 44));
    EXPECT_FALSE(devices.IsKeyDown(45));
    state[45] = 0x7F;  // only bit 7 counts
    devices.InjectKeyboardState(state);
    EXPECT_FALSE(devices.IsKeyDown(45));
}

TEST(InputDevices, MouseAxesAreAbsolute) {
    InputDevices devices;
    ASSERT_TRUE(devices.InitMouse());
    devices.ReadMouse();  // takes up any motion left from before
    const platform::MouseState start = devices.MouseState();
    platform::MouseMotionEvent(3, -4, 120);
    devices.ReadMouse();
    platform::MouseMotionEvent(2, 1, 0);
    platform::MouseButtonEvent(1, true);
    devices.ReadMouse();
    devices.ReadMouse();  // no motion: the position stays
    const platform::MouseState& m = devices.MouseState();
    EXPECT_EQ(m.x - start.x, 5);
    EXPECT_EQ(m.y - start.y, -3);
    EXPECT_EQ(m.z - start.z, 120);
    EXPECT_EQ(m.buttons[0], 0x80);
    platform::MouseButtonEvent(1, false);
    devices.ReadMouse();
    EXPECT_EQ(devices.MouseState().buttons[0], 0);

    // The window system numbers left, middle, right; the state holds left, right, middle.
    struct Case {
        int button;
        int index;
    };
    for (Case c : {Case{1, 0}, Case{2, 2}, Case{3, 1}}) {
        platform::MouseButtonEvent(c.button, true);
        devices.ReadMouse();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(devices.MouseState().buttons[i], i == c.index ? 0x80 : 0)
                << c.button << " " << i;
        platform::MouseButtonEvent(c.button, false);
    }
}

}  // namespace
