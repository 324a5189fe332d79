// The AI tool's keys: opposite directions exclude each other, diagonals are
// two keys, a pressed key is not pressed twice, events wait the key delay,
// a flush releases everything queued, and a battle start follows the side
// that the keyboard drives.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "aitool/AiSettings.h"
#include "aitool/GameMemory.h"
#include "aitool/KeySynth.h"

namespace {

using aitool::KeySynth;
using Sent = std::vector<std::pair<uint8_t, bool>>;  // scan code, up

struct Keys {
    Sent sent;
    KeySynth k{[this](uint8_t code, bool up) { sent.emplace_back(code, up); }};
    // Sends everything queued (delay 0: due at the current tick).
    Sent Step() {
        sent.clear();
        k.SendDue();
        k.SetTick(k.Tick() + 1);
        return sent;
    }
};

constexpr uint8_t kUpCode = 0x26, kDownCode = 0x28, kLeftCode = 0x25, kRightCode = 0x27,
                  kBCode = 0x5A;

TEST(KeySynth, OppositeDirectionsAndDiagonals) {
    struct Case {
        std::vector<std::pair<bool, int>> actions;  // press?, id
        Sent expected;
    };
    const Case cases[] = {
        {{{true, 3}, {true, 2}}, {{kRightCode, false}, {kRightCode, true}, {kLeftCode, false}}},
        {{{true, 3}, {false, 2}}, {{kRightCode, false}, {kRightCode, true}}},
        {{{true, 11}, {false, 13}},
         {{kDownCode, false}, {kRightCode, false}, {kDownCode, true}, {kRightCode, true}}},
        {{{true, 5}, {true, 5}}, {{kBCode, false}}},
        {{{true, 12}, {false, 10}},
         {{kUpCode, false}, {kLeftCode, false}, {kUpCode, true}, {kLeftCode, true}}},
        {{{true, 14}, {true, -1}, {false, -1}}, {}},
    };
    for (const Case& c : cases) {
        Keys keys;
        for (const auto& [press, id] : c.actions) press ? keys.k.Press(id) : keys.k.Release(id);
        EXPECT_EQ(keys.Step(), c.expected);
    }
}

TEST(KeySynth, EventsWaitTheDelayAndAFlushReleasesEverything) {
    Keys keys;
    keys.k.SetDelay(2);
    keys.k.SetTick(10);
    keys.k.Press(4);
    EXPECT_TRUE(keys.Step().empty());               // tick 10
    EXPECT_TRUE(keys.Step().empty());               // 11
    EXPECT_EQ(keys.Step(), (Sent{{0x58, false}}));  // 12: the third step
    // Lowering the delay while events wait: the late ones still go.
    keys.k.SetDelay(5);
    keys.k.Press(6);
    keys.k.SetDelay(0);
    keys.k.Press(7);
    EXPECT_EQ(keys.Step(), Sent{});
    EXPECT_EQ(keys.k.Queued(), 2u);
    keys.k.SetTick(keys.k.Tick() + 10);
    EXPECT_EQ(keys.Step(), (Sent{{0x43, false}, {0x56, false}}));
    // Flush: a key-up for each queued event, whatever its kind.
    keys.k.SetDelay(3);
    keys.k.ReleaseAll();
    keys.k.Press(0);
    keys.sent.clear();
    keys.k.Flush();
    EXPECT_EQ(keys.sent, (Sent{{0x58, true}, {0x43, true}, {0x56, true}, {kUpCode, true}}));
    EXPECT_EQ(keys.k.Queued(), 0u);
}

class Memory : public aitool::MemorySource {
public:
    std::map<uint32_t, uint32_t> words;
    size_t Read(uint32_t address, void* out, size_t n) override {
        for (size_t i = 0; i < n; i += 4) {
            auto it = words.find(address + static_cast<uint32_t>(i));
            if (it == words.end()) return i;
            std::memcpy(static_cast<uint8_t*>(out) + i, &it->second, std::min<size_t>(4, n - i));
        }
        return n;
    }
};

TEST(KeySynth, ABattleStartFollowsTheKeyboardsSide) {
    Memory m;
    m.words[0x006E62DC] = 0x1234F310;
    m.words[0x006E62E0] = 0x00C06300;
    for (uint32_t i = 0; i < 10; ++i) {
        m.words[0x006E6598 + 4 * i] = 0x10 + i;
        m.words[0x006E6940 + 4 * i] = 0xFF20 + i;
    }
    aitool::AiSettings settings;
    settings.SetDefaults();
    aitool::GameView view(settings, &m);
    Keys keys;
    keys.k.ReadKeyMap(view, settings);
    EXPECT_EQ(settings.Number("Player", 1), 2);
    EXPECT_EQ(keys.k.ScanCode(0), 0x20);
    EXPECT_EQ(keys.k.ScanCode(9), 0x29);
    // Already on the right side: nothing moves.
    keys.k.ReadKeyMap(view, settings);
    EXPECT_EQ(settings.Number("Player", 1), 2);
}

}  // namespace
