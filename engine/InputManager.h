// Input managers: one device mapped through a key configuration onto two
// signed axis counters and eight button counters (updates held), the packed
// word that replays and netplay carry, the merged menu input, the netplay
// queue and the hotkey tracker.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

// The 52-byte key configuration, also the layout stored in profiles.
#pragma pack(push, 1)
struct KeyConfig {
    int8_t device;  // -1 keyboard, 0.. game controller, -2 none
    uint8_t unused[3];
    int32_t up, down, left, right;
    int32_t buttons[8];  // negative: not mapped
};
#pragma pack(pop)
static_assert(sizeof(KeyConfig) == 52);

constexpr int8_t kDeviceKeyboard = -1;
constexpr int8_t kDeviceNone = -2;

// Bits of the packed 16-bit input.
using InputWord = uint16_t;
constexpr InputWord kInputUp = 0x1, kInputDown = 0x2, kInputLeft = 0x4, kInputRight = 0x8;
constexpr InputWord InputButtonBit(int button) {
    return static_cast<InputWord>(0x10 << button);
}  // 0..7

class CInputManager {
public:
    CInputManager();
    virtual ~CInputManager() = default;
    virtual void Update();

    // Keeps the keyboard and none; a controller that is not attached becomes
    // none with every code 0.
    void SetKeyConfig(const KeyConfig& config);
    const KeyConfig& GetKeyConfig() const { return config_; }
    void ResetCounters();

    int32_t horizontal = 0;  // -n left, +n right
    int32_t vertical = 0;    // -n up, +n down
    int32_t buttons[8] = {};

protected:
    KeyConfig config_;
};

class CInputManagerEx : public CInputManager {
public:
    void Update() override;

    InputWord injected = 0;
    InputWord current = 0;
    uint8_t external = 0;
};

// Merges members (not owned): the largest counter wins, ties keep the
// earlier member.
class CInputManagerCluster : public CInputManager {
public:
    void Update() override;
    void AddMember(CInputManager* member) { members_.push_back(member); }
    void ClearMembers() { members_.clear(); }
    int8_t GetLastDevice() const { return lastDevice_; }

private:
    std::deque<CInputManager*> members_;
    int8_t lastDevice_ = kDeviceKeyboard;
};

// A netplay side: the counters follow words received from the peer.
class QueuedInputManager : public CInputManagerEx {
public:
    QueuedInputManager();
    void Push(InputWord word) { queue_.push_back(word); }
    // Moves the next queued word into the injected word; the words still queued.
    size_t PopInjectedInput();
    size_t QueuedCount() const { return queue_.size(); }

private:
    std::deque<InputWord> queue_;
};

// Held counters of the tracked keys and the modifier flags, for hotkeys.
class HotkeyTracker {
public:
    void Reset();
    void Track(uint8_t keyCode);
    void Update();
    // Pressed in this update, with every requested modifier held.
    bool IsPressed(uint8_t keyCode, bool shift, bool alt, bool ctrl) const;
    void SetKeyState(uint8_t keyCode, int32_t count);
    int32_t Count(uint8_t keyCode) const { return counters_[keyCode]; }

private:
    int32_t counters_[256] = {};
    std::deque<uint8_t> tracked_;
    bool shift_ = false, alt_ = false, ctrl_ = false;
};

extern HotkeyTracker g_hotkeys;
