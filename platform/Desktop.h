// Other programs' windows on the desktop, for a tool that plays a game in its
// own window: finding a window by class and title, the process that owns it,
// raising it, the keyboard's held keys and synthetic key events. Keys are
// DirectInput key codes, as the games' configurations store them.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

class Desktop {
public:
    Desktop();  // the display of $DISPLAY
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    bool Open() const { return display_ != nullptr; }
    // The first top-level window (depth-first) whose class or instance name
    // is `windowClass` and whose title is `title`; 0 when there is none.
    uint64_t FindWindow(const std::string& windowClass, const std::string& title) const;
    // The process id the window's owner published, 0 when unknown.
    int WindowProcess(uint64_t window) const;
    // Raises the window and gives it the keyboard.
    void FocusWindow(uint64_t window) const;
    // The window with the keyboard focus, or a top-level window of it.
    bool HasFocus(uint64_t window) const;
    bool KeyHeld(uint8_t keyCode) const;
    // One key event; false when the key has no key on this keyboard.
    bool SendKey(uint8_t keyCode, bool up) const;

private:
    void* display_ = nullptr;
};

// Lets go of every key that this process's Desktops hold down, through a
// connection of its own to the display of $DISPLAY, and refuses presses
// from then on: for a thread other than the one that pressed them, when
// that one cannot come back to do it. The keys let go, -1 when the display
// cannot be opened.
int ReleaseHeldKeysOnOwnConnection();

// The Linux input key number of a DirectInput key code (0 when none): the
// plain keys share their numbers; the extended ones (bit 7) are listed.
int LinuxKeyOfKeyCode(uint8_t keyCode);

}  // namespace platform
