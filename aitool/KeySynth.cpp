#include "aitool/KeySynth.h"

#include "aitool/AiSettings.h"
#include "aitool/GameMemory.h"

namespace aitool {

namespace {
constexpr int32_t kUp = 0, kDown = 1, kLeft = 2, kRight = 3;
// The low half of the address of the game's keyboard input object and of
// its other input, as the two side input sources hold them.
constexpr uint32_t kKeyboardSource = 0x6300, kOtherSource = 0xF310;
}  // namespace

SideChoice KeySynth::ReadKeyMap(GameView& view, AiSettings& settings) {
    using Why = SideChoice::Why;
    SideChoice choice;
    uint32_t words[2];
    if (view.ReadInputSources(words)) {
        const int64_t player = settings.Number("Player", 1);
        if (player == 1 && words[0] == kOtherSource && words[1] == kKeyboardSource)
            settings.Set("default", "Player", "2");
        else if (player == 2 && words[1] == kOtherSource && words[0] == kKeyboardSource)
            settings.Set("default", "Player", "1");
        const bool left = words[0] == kKeyboardSource, right = words[1] == kKeyboardSource;
        const bool followed =
            (left && words[1] == kOtherSource) || (right && words[0] == kOtherSource);
        choice.why = followed        ? Why::kKeyboardSide
                     : left && right ? Why::kBothKeyboard
                     : left || right ? Why::kOtherUnknown
                                     : Why::kNoKeyboard;
    }
    choice.right = view.RightSide();
    uint32_t keys[10];
    choice.keysRead = view.ReadKeyConfig(choice.right ? 1 : 0, keys);
    if (choice.keysRead)
        for (int i = 0; i < 10; ++i) map_[i] = static_cast<uint8_t>(keys[i]);
    return choice;
}

std::string SideLine(const SideChoice& c, bool secondCopy) {
    using Why = SideChoice::Why;
    const std::string player = c.right ? "2" : "1";
    std::string line =
        std::string("dorna_ai plays the ") + (c.right ? "right" : "left") + " side (player " +
        player + ") with " +
        (c.keysRead ? "player " + player + "'s keys"
                    : "the keys it had (player " + player + "'s could not be read)") +
        ": ";
    if (c.why == Why::kKeyboardSide) return line + "the one side the game plays from the keyboard";
    line += secondCopy ? "the other side from its Player setting, as the second copy"
                       : "its Player setting";
    switch (c.why) {
        case Why::kBothKeyboard: return line + ", both sides playing from the keyboard";
        case Why::kNoKeyboard: return line + ", no side playing from the keyboard";
        case Why::kOtherUnknown:
            return line + ", one side on the keyboard and the other's input unknown";
        default: return line + ", the game's inputs unread";
    }
}

void KeySynth::Queue(uint8_t scanCode, bool up) {
    queue_.push_back({scanCode, up, tick_ + static_cast<uint32_t>(delay_)});
}

void KeySynth::Press(int32_t id) {
    static constexpr int32_t kDiagonals[4][2] = {
        {kDown, kLeft}, {kDown, kRight}, {kUp, kLeft}, {kUp, kRight}};
    if (id >= 10 && id <= 13) {
        Press(kDiagonals[id - 10][0]);
        Press(kDiagonals[id - 10][1]);
        return;
    }
    if (id < 0 || id >= 10 || pressed_[id]) return;
    static constexpr int32_t kOpposite[4] = {kDown, kUp, kRight, kLeft};
    if (id < 4) ReleaseOne(kOpposite[id]);
    Queue(map_[id], false);
    pressed_[id] = true;
}

void KeySynth::ReleaseOne(int32_t id) {
    if (id < 0 || id >= 10) return;
    if (pressed_[id]) {
        Queue(map_[id], true);
        pressed_[id] = false;
    }
    if (id == kLeft && pressed_[kRight]) ReleaseOne(kRight);
    if (id == kRight && pressed_[kLeft]) ReleaseOne(kLeft);
    if (id == kUp && pressed_[kDown]) ReleaseOne(kDown);
    if (id == kDown && pressed_[kUp]) ReleaseOne(kUp);
}

void KeySynth::Release(int32_t id) {
    if (id < 0) return;
    if (id < 10) {
        ReleaseOne(id);
        return;
    }
    ReleaseOne(kDown);
    ReleaseOne(kLeft);
}

void KeySynth::ReleaseAll() {
    for (int32_t id = 0; id < 10; ++id) Release(id);
}

void KeySynth::SendDue() {
    // An event already past due (the delay was lowered while it waited) goes
    // now with those behind it that are due too, so the queue cannot stall.
    while (!queue_.empty() && static_cast<int32_t>(queue_.front().due - tick_) <= 0) {
        const Event e = queue_.front();
        queue_.pop_front();
        send_(e.scanCode, e.up);
    }
}

void KeySynth::Flush() {
    while (!queue_.empty()) {
        const uint8_t code = queue_.front().scanCode;
        queue_.pop_front();
        send_(code, true);
    }
}

}  // namespace aitool
