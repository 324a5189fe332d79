// The window's message pump: SDL events translated into the few Win32-style
// messages the application's window procedure handles. Main thread only.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Message numbers and virtual-key codes as the window procedure knows them.
enum : uint32_t {
    kWmDestroy = 0x0002,
    kWmSetText = 0x000C,
    kWmActivate = 0x0006,
    kWmClose = 0x0010,
    kWmQuit = 0x0012,
    kWmKeyDown = 0x0100,
    kWmKeyUp = 0x0101,
    kWmChar = 0x0102,
    kWmSysKeyDown = 0x0104,
    kWmSysKeyUp = 0x0105,
    kWmSysCommand = 0x0112,
    kWmImeStartComposition = 0x010D,
    kWmImeEndComposition = 0x010E,
    kWmImeComposition = 0x010F,
    kWmImeSetContext = 0x0281,
    kWmImeNotify = 0x0282,
};
enum : uint32_t {
    // clang-format off
    kVkBack = 0x08, kVkTab = 0x09, kVkReturn = 0x0D, kVkShift = 0x10, kVkControl = 0x11, kVkMenu = 0x12,
    kVkEscape = 0x1B, kVkSpace = 0x20, kVkPrior = 0x21, kVkNext = 0x22, kVkEnd = 0x23, kVkHome = 0x24,
    kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28, kVkInsert = 0x2D, kVkDelete = 0x2E,
    kVkF1 = 0x70, kVkF4 = 0x73, kVkF10 = 0x79, kVkF12 = 0x7B,
    // clang-format on
};

struct Message {
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
    std::string text;  // code page 932: committed or composing text of text-input messages
};

// Takes the next message without waiting; false when none is queued.
bool PeekMessage(Message* out);
// Queues a message for the pump (the window's own posts, tests).
void PostMessage(const Message& message);
// Virtual-key code of an SDL keycode, 0 when it has none.
uint32_t KeycodeToVirtualKey(int32_t keycode);

}  // namespace platform
