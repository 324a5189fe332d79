// The AI tool's keys: script key ids (0 up, 1 down, 2 left, 3 right, 4..9
// the buttons, 10..13 the diagonals) pressed and released as the game's own
// keyboard configuration's scan codes, opposite directions excluding each
// other, through a queue that delays each event by the key delay in frames.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

namespace aitool {

class GameView;
class AiSettings;

// The side a battle's start left the tool on, and why.
struct SideChoice {
    enum class Why {
        kKeyboardSide,   // the one side the game plays from the keyboard
        kBothKeyboard,   // the setting: both sides play from the keyboard
        kNoKeyboard,     // the setting: neither does
        kOtherUnknown,   // the setting: one does, the other from no input the tool knows
        kSourcesUnread,  // the setting: the game's inputs could not be read
    };
    bool right = false;
    Why why = Why::kSourcesUnread;
    bool keysRead = false;  // that side's key configuration was read
};
// The console's line for it, e.g. "dorna_ai plays the right side (player 2)
// with player 2's keys: ..."; `secondCopy` when the setting was turned over
// because a first copy runs.
std::string SideLine(const SideChoice& choice, bool secondCopy);

class KeySynth {
public:
    // Sends one key event (DirectInput key code, release when `up`).
    using Sender = std::function<void(uint8_t scanCode, bool up)>;
    explicit KeySynth(Sender send) : send_(std::move(send)) {}

    // At a battle's start: follows the side the keyboard drives and takes
    // that side's key configuration; the side taken and why.
    SideChoice ReadKeyMap(GameView& view, AiSettings& settings);

    void Press(int32_t id);
    void Release(int32_t id);
    void ReleaseAll();
    // Once per frame step, before the tick advances.
    void SendDue();
    // A key-up for every queued event, in order; the queue empties.
    void Flush();

    void SetDelay(int32_t frames) { delay_ = frames < 0 ? 0 : frames; }
    void SetTick(uint32_t tick) { tick_ = tick; }
    uint32_t Tick() const { return tick_; }
    bool Pressed(int32_t id) const { return id >= 0 && id < 10 && pressed_[id]; }
    uint8_t ScanCode(int32_t id) const { return id >= 0 && id < 10 ? map_[id] : 0; }
    size_t Queued() const { return queue_.size(); }

private:
    struct Event {
        uint8_t scanCode;
        bool up;
        uint32_t due;
    };
    void Queue(uint8_t scanCode, bool up);
    void ReleaseOne(int32_t id);

    Sender send_;
    uint8_t map_[10] = {0x26, 0x28, 0x25, 0x27, 0x58, 0x5A, 0x43, 0x56, 0x42, 0x4E};
    bool pressed_[10] = {};
    std::deque<Event> queue_;
    int32_t delay_ = 0;
    uint32_t tick_ = 0;
};

}  // namespace aitool
