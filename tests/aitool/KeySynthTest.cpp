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
#include "aitool/Tool.h"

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

// The side a battle's start leaves the tool on and the line that says it:
// the keyboard's one side wins over the setting; with both sides or neither
// on the keyboard the setting holds (turned over for a second copy).
TEST(KeySynth, TheSideTakenIsSaidWithWhoseKeysAndWhy) {
    struct Case {
        uint32_t left, right;  // the sides' input sources (both 0: unread)
        const char* player;    // the setting
        bool secondCopy;
        const char* line;
    };
    const uint32_t keyboard = 0x00C06300, other = 0x1234F310;
    const Case cases[] = {
        {other, keyboard, "1", false,
         "dorna_ai plays the right side (player 2) with player 2's keys: the one side the game "
         "plays from the keyboard"},
        {keyboard, other, "2", true,
         "dorna_ai plays the left side (player 1) with player 1's keys: the one side the game "
         "plays from the keyboard"},
        {keyboard, keyboard, "2", false,
         "dorna_ai plays the right side (player 2) with player 2's keys: its Player setting, "
         "both sides playing from the keyboard"},
        {keyboard, keyboard, "2", true,
         "dorna_ai plays the right side (player 2) with player 2's keys: the other side from "
         "its Player setting, as the second copy, both sides playing from the keyboard"},
        {other, other, "1", false,
         "dorna_ai plays the left side (player 1) with player 1's keys: its Player setting, no "
         "side playing from the keyboard"},
        {keyboard, 0, "2", false,
         "dorna_ai plays the right side (player 2) with player 2's keys: its Player setting, one "
         "side on the keyboard and the other's input unknown"},
        {0, 0, "1", false,
         "dorna_ai plays the left side (player 1) with player 1's keys: its Player setting, the "
         "game's inputs unread"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Memory m;
        if (c.left || c.right) {
            m.words[0x006E62DC] = c.left;
            m.words[0x006E62E0] = c.right;
        }
        for (uint32_t i = 0; i < 10; ++i) {
            m.words[0x006E6598 + 4 * i] = 0x10 + i;
            m.words[0x006E6940 + 4 * i] = 0x20 + i;
        }
        aitool::AiSettings settings;
        settings.SetDefaults();
        settings.Set("root", "Player", c.player);
        aitool::GameView view(settings, &m);
        Keys keys;
        const aitool::SideChoice side = keys.k.ReadKeyMap(view, settings);
        EXPECT_EQ(aitool::SideLine(side, c.secondCopy), c.line);
        EXPECT_EQ(keys.k.ScanCode(0), side.right ? 0x20 : 0x10);
    }
    // A side whose keys cannot be read keeps the keys the tool had.
    Memory m;
    aitool::AiSettings settings;
    settings.SetDefaults();
    aitool::GameView view(settings, &m);
    Keys keys;
    EXPECT_EQ(aitool::SideLine(keys.k.ReadKeyMap(view, settings), false),
              "dorna_ai plays the left side (player 1) with the keys it had (player 1's could not "
              "be read): its Player setting, the game's inputs unread");
    EXPECT_EQ(keys.k.ScanCode(0), 0x26);
}

// The side is said at the first battle's start and then only when a battle
// starts on the other side, not at every battle.
TEST(KeySynth, TheSideIsSaidAtTheFirstBattleAndWhenItChanges) {
    Memory m;
    aitool::AiSettings settings;
    settings.SetDefaults();
    aitool::AiTool tool(settings);
    tool.view.SetMemory(&m);
    const uint32_t keyboard = 0x6300, other = 0xF310;
    struct Battle {
        uint32_t left, right;
    };
    testing::internal::CaptureStdout();
    for (const Battle& b : {Battle{keyboard, other}, Battle{keyboard, other},
                            Battle{other, keyboard}, Battle{other, keyboard}}) {
        m.words[0x006E62DC] = b.left;
        m.words[0x006E62E0] = b.right;
        for (const uint32_t scene : {3u, 5u, 5u}) {
            m.words[0x006ECE7C] = scene;
            tool.Poll([] { return false; });
        }
    }
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(said,
              "dorna_ai plays the left side (player 1) with the keys it had (player 1's could not "
              "be read): the one side the game plays from the keyboard\n"
              "dorna_ai plays the right side (player 2) with the keys it had (player 2's could "
              "not be read): the one side the game plays from the keyboard\n");
}

}  // namespace
