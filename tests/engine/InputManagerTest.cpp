#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/InputDevices.h"
#include "engine/InputManager.h"

namespace {

constexpr uint8_t kLeft = 203, kRight = 205, kUp = 200, kDown = 208, kZ = 44;

class Keys {
public:
    Keys& Down(std::initializer_list<uint32_t> codes) {
        std::memset(state_, 0, sizeof state_);
        for (uint32_t c : codes) state_[c & 0xFF] = 0x80;
        g_inputDevices.InjectKeyboardState(state_);
        return *this;
    }

private:
    uint8_t state_[256] = {};
};

KeyConfig KeyboardConfig() {
    KeyConfig c{};
    c.device = kDeviceKeyboard;
    c.up = kUp;
    c.down = kDown;
    c.left = kLeft;
    c.right = kRight;
    for (int i = 0; i < 8; ++i) c.buttons[i] = -1;
    c.buttons[0] = kZ;
    c.buttons[1] = 256 + kZ;  // codes past 255 wrap to the key's byte
    return c;
}

TEST(InputManager, KeyboardCountersTable) {
    g_inputDevices.InjectJoystickStates({});
    CInputManager m;
    m.SetKeyConfig(KeyboardConfig());
    Keys keys;
    struct Step {
        std::initializer_list<uint32_t> down;
        int32_t h, v, b0;
    };
    const Step steps[] = {
        {{kLeft}, -1, 0, 0},
        {{kLeft}, -2, 0, 0},
        {{kLeft, kRight}, -3, 0, 0},  // left wins
        {{kRight}, 1, 0, 0},          // sign change restarts at +1
        {{kRight, kUp, kDown, kZ}, 2, -1, 1},
        {{kDown, kZ}, 0, 1, 2},
        {{}, 0, 0, 0},
    };
    for (const Step& s : steps) {
        keys.Down(s.down);
        m.Update();
        EXPECT_EQ(m.horizontal, s.h);
        EXPECT_EQ(m.vertical, s.v);
        EXPECT_EQ(m.buttons[0], s.b0);
        EXPECT_EQ(m.buttons[1], s.b0);
    }
    m.buttons[2] = 7;  // an unmapped button is never touched
    keys.Down({kZ});
    m.Update();
    EXPECT_EQ(m.buttons[2], 7);
}

TEST(InputManager, ControllerDeadZoneButtonsAndDetach) {
    platform::JoystickState s{};
    g_inputDevices.InjectJoystickStates({s});
    KeyConfig c{};
    c.device = 0;
    for (int i = 0; i < 8; ++i) c.buttons[i] = i;
    c.buttons[6] = 40;  // past the 32 buttons: never held
    c.buttons[7] = -1;
    CInputManager m;
    m.SetKeyConfig(c);
    m.buttons[7] = 9;  // unmapped: never touched
    struct Step {
        int32_t x, y, h, v;
    };
    const Step steps[] = {{-500, 500, 0, 0},
                          {-501, 501, -1, 1},
                          {-1000, 1000, -2, 2},
                          {1000, -501, 1, -1},
                          {0, 0, 0, 0}};
    for (const Step& st : steps) {
        s.x = st.x;
        s.y = st.y;
        s.buttons[3] = 0x80;
        g_inputDevices.InjectJoystickStates({s});
        m.Update();
        EXPECT_EQ(m.horizontal, st.h) << st.x;
        EXPECT_EQ(m.vertical, st.v) << st.y;
    }
    EXPECT_EQ(m.buttons[3], 5);
    EXPECT_EQ(m.buttons[6], 0);
    EXPECT_EQ(m.buttons[7], 9);
    g_inputDevices.InjectJoystickStates({});  // unplugged: counters stay
    m.Update();
    EXPECT_EQ(m.buttons[3], 5);
}

TEST(InputManager, SetKeyConfigDropsMissingControllers) {
    g_inputDevices.InjectJoystickStates({platform::JoystickState{}});
    KeyConfig c = KeyboardConfig();
    c.device = 2;
    CInputManager m;
    m.SetKeyConfig(c);
    EXPECT_EQ(m.GetKeyConfig().device, kDeviceNone);
    EXPECT_EQ(m.GetKeyConfig().left, 0);
    EXPECT_EQ(m.GetKeyConfig().buttons[0], 0);
    m.horizontal = 4;
    m.Update();  // none: everything 0
    EXPECT_EQ(m.horizontal, 0);
    c.device = kDeviceKeyboard;
    m.SetKeyConfig(c);
    EXPECT_EQ(m.GetKeyConfig().device, kDeviceKeyboard);
}

TEST(InputManagerEx, PacksWordsAndFollowsInjectedOnes) {
    CInputManagerEx m;
    m.SetKeyConfig(KeyboardConfig());
    Keys keys;
    keys.Down({kRight, kUp, kZ});
    m.Update();
    EXPECT_EQ(m.current, kInputRight | kInputUp | InputButtonBit(0) | InputButtonBit(1));

    m.ResetCounters();
    m.external = 1;
    m.injected = kInputUp | kInputLeft | InputButtonBit(0);
    keys.Down({});  // the device is ignored
    m.Update();
    EXPECT_EQ(m.vertical, -1);
    EXPECT_EQ(m.horizontal, -1);
    EXPECT_EQ(m.buttons[0], 1);
    m.Update();
    EXPECT_EQ(m.vertical, -2);
    EXPECT_EQ(m.horizontal, -2);
    EXPECT_EQ(m.buttons[0], 2);
    EXPECT_EQ(m.current, m.injected);
}

TEST(InputManagerCluster, LargestCounterWinsTiesKeepTheEarlier) {
    CInputManager keyboard, pad;
    KeyConfig kc{};
    kc.device = kDeviceKeyboard;
    keyboard.SetKeyConfig(kc);
    g_inputDevices.InjectJoystickStates({platform::JoystickState{}});
    KeyConfig pc{};
    pc.device = 0;
    pad.SetKeyConfig(pc);
    keyboard.horizontal = -5;
    pad.horizontal = 2;
    keyboard.buttons[0] = 3;
    pad.buttons[0] = 3;
    CInputManagerCluster cluster;
    cluster.AddMember(&keyboard);
    cluster.AddMember(&pad);
    cluster.Update();
    EXPECT_EQ(cluster.horizontal, -5);
    EXPECT_EQ(cluster.buttons[0], 3);
    EXPECT_EQ(cluster.GetLastDevice(), kDeviceKeyboard);
    pad.vertical = 1;
    cluster.Update();
    EXPECT_EQ(cluster.vertical, 1);
    EXPECT_EQ(cluster.GetLastDevice(), 0);
}

TEST(QueuedInputManager, PopsWordsInOrder) {
    QueuedInputManager q;
    EXPECT_EQ(q.PopInjectedInput(), 0u);
    q.Push(kInputLeft);
    q.Push(kInputRight);
    EXPECT_EQ(q.PopInjectedInput(), 1u);
    q.Update();
    EXPECT_EQ(q.horizontal, -1);
    EXPECT_EQ(q.PopInjectedInput(), 0u);
    q.Update();
    EXPECT_EQ(q.horizontal, 1);
}

TEST(HotkeyTracker, FreshPressWithModifiers) {
    constexpr uint8_t kF1 = 59, kLShift = 42, kRAlt = 184;
    HotkeyTracker t;
    t.Reset();
    t.Track(kF1);
    Keys keys;
    keys.Down({kF1});
    t.Update();
    EXPECT_TRUE(t.IsPressed(kF1, false, false, false));
    EXPECT_FALSE(t.IsPressed(kF1, true, false, false));  // Shift requested but up
    t.Update();
    EXPECT_FALSE(t.IsPressed(kF1, false, false, false));  // held: second update
    keys.Down({});
    t.Update();
    keys.Down({kF1, kLShift, kRAlt});
    t.Update();
    EXPECT_TRUE(t.IsPressed(kF1, true, true, false));
    t.SetKeyState(kF1, 0);  // a press swallowed
    EXPECT_FALSE(t.IsPressed(kF1, false, false, false));
    t.SetKeyState(kF1, 1000);
    EXPECT_EQ(t.Count(kF1), 255);
}

}  // namespace
