#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/InputManager.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/ReplayRecorder.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/shell/ReplayTestSupport.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

using replaytest::ReplayEnvironment;
using replaytest::VersusReplayBytes;

using shelltest::kF1;
constexpr uint8_t kF3 = 61, kF7 = 65;

// The set-up the fixture holds, with the two given bindings.
BattleSetup VersusSetup(InputBinding* p1, InputBinding* p2) {
    BattleSetup s;
    s.difficulty = 2;
    s.stage = 14;
    s.music = 30;
    s.seed = 0xDEADBEEF;
    s.players[0].character = 0;
    s.players[0].palette = 2;
    s.players[0].deck = {200, 7, 1};
    s.players[0].side = 0;
    s.players[0].input = p1;
    s.players[1].character = 15;
    s.players[1].palette = 0;
    s.players[1].deck = {5, 6};
    s.players[1].side = 1;
    s.players[1].input = p2;
    return s;
}

class ReplayRecording : public ::testing::Test {
protected:
    void TearDown() override {
        for (uint8_t code : {kF1, kF3, kF7}) SetKeyState(code, 0);
    }
    ReplayEnvironment env_;
    fixtures::TempDir dir_{true};
};

// A recorded versus match is written exactly as the hand-made layout, and
// reading it back gives the same bytes again.
TEST_F(ReplayRecording, VersusMatchMatchesTheFileLayoutBitForBit) {
    CInputManagerEx in1, in2;
    InputBinding b1{&in1, 1}, b2{&in2, 0};
    ReplayRecorder rec;
    rec.BeginRecording(1, kModeVersus);
    rec.StoreMatchSetup(0, VersusSetup(&b1, &b2));

    in1.horizontal = -1;
    in1.buttons[0] = 1;
    in2.vertical = 1;
    in2.buttons[5] = 3;
    SetKeyState(kF3, 1);  // pressed in this update
    rec.RecordFrameInputs();

    in1.horizontal = 0;
    in1.buttons[0] = 0;
    in1.buttons[6] = 1;  // outside the recorded bits: must not turn into F7
    in2.vertical = 0;
    in2.buttons[5] = 0;
    in2.horizontal = 2;
    SetKeyState(kF3, 2);  // held, not pressed
    rec.RecordFrameInputs();

    std::string saved;
    ASSERT_TRUE(rec.SaveReplayFile("replay/a.rep", &saved));
    EXPECT_EQ(saved, "replay/a.rep");
    const std::vector<uint8_t> expected = VersusReplayBytes();
    EXPECT_EQ(fixtures::ReadBytes(dir_.File("replay/a.rep")), expected);

    ReplayRecorder back;
    ASSERT_TRUE(back.LoadReplayFile("replay/a.rep")) << back.GetLoadError();
    EXPECT_EQ(back.GetFileName(), "replay/a.rep");
    EXPECT_EQ(back.GetMatch(0), rec.GetMatch(0));
    ASSERT_TRUE(back.SaveReplayFile("replay/b.rep"));
    // Loading keeps no recorded players, so only the player byte differs.
    std::vector<uint8_t> again = fixtures::ReadBytes(dir_.File("replay/b.rep"));
    ASSERT_EQ(again.size(), expected.size());
    again[4 + 8] = expected[4 + 8];
    EXPECT_EQ(again, expected);
}

TEST_F(ReplayRecording, AgainstTheComputerOneWordPerUpdate) {
    CInputManagerEx in1;
    InputBinding b1{&in1, 0};
    ReplayRecorder rec;
    rec.BeginRecording(1, kModeVersusComputer);
    rec.StoreMatchSetup(0, VersusSetup(&b1, nullptr));
    for (int i = 0; i < 3; ++i) {
        in1.buttons[1] = i;
        rec.RecordFrameInputs();
    }
    EXPECT_EQ(rec.GetMatch(0).inputs, (std::deque<uint16_t>{0x00, 0x20, 0x20}));
    EXPECT_EQ(rec.GetMatch(0).option[1], 0);
    ASSERT_TRUE(rec.SaveReplayFile("replay/cpu.rep"));
    EXPECT_EQ(rec.GetHeader()[kReplayHeaderPlayers], 1);
}

// Playback gives each recorded player its words through the recorder's
// bindings, F3 for exactly the update it was pressed in, then 0 once the
// words run out; a player not recorded is left to the computer.
TEST_F(ReplayRecording, PlaybackFeedsTheRecordedWords) {
    fixtures::WriteBytes(dir_.File("replay/v.rep"), VersusReplayBytes());
    ReplayRecorder rec;
    ASSERT_TRUE(rec.LoadReplayFile("replay/v.rep")) << rec.GetLoadError();
    BattleSetup s;
    rec.LoadMatchSetup(0, &s);
    ASSERT_NE(s.players[0].input, nullptr);
    ASSERT_NE(s.players[1].input, nullptr);
    EXPECT_EQ(s.players[0].input->input, rec.GetPlaybackInput(0));
    EXPECT_EQ(s.players[0].input->comboOption, 1);
    EXPECT_EQ(s.players[1].input->comboOption, 0);
    EXPECT_EQ(s.seed, 0xDEADBEEFu);
    EXPECT_EQ(s.players[1].character, 15);
    EXPECT_EQ(s.players[0].deck, (CardDeck{200, 7, 1}));
    EXPECT_EQ(s.stage, 14);

    struct Step {
        uint16_t p1, p2;
        int f3;
        bool done;
    };
    const Step steps[] = {{0x14, 0x202, 1, false}, {0x00, 0x008, 0, true}, {0, 0, 0, true}};
    for (const Step& st : steps) {
        rec.PlaybackFrameInputs();
        EXPECT_EQ(rec.GetPlaybackInput(0)->injected, st.p1);
        EXPECT_EQ(rec.GetPlaybackInput(1)->injected, st.p2);
        EXPECT_EQ(g_hotkeys.Count(kF3), st.f3);
        EXPECT_EQ(rec.IsPlaybackDone(), st.done);
    }
    // The manager follows the word once the fighter's input step updates it.
    rec.GetPlaybackInput(1)->injected = 0x202;
    rec.GetPlaybackInput(1)->Update();
    EXPECT_EQ(rec.GetPlaybackInput(1)->vertical, 1);

    std::vector<uint8_t> onlyFirst = VersusReplayBytes();
    onlyFirst[4 + 8] = 1;
    fixtures::WriteBytes(dir_.File("replay/one.rep"), onlyFirst);
    ASSERT_TRUE(rec.LoadReplayFile("replay/one.rep"));
    rec.LoadMatchSetup(0, &s);
    EXPECT_NE(s.players[0].input, nullptr);
    EXPECT_EQ(s.players[1].input, nullptr);
}

TEST_F(ReplayRecording, IndicesOutsideTheRecordsChangeNothing) {
    CInputManagerEx in1;
    InputBinding b1{&in1, 0};
    ReplayRecorder rec;
    rec.BeginRecording(0, kModeVersus);  // no records made
    EXPECT_EQ(rec.GetMatchCount(), 0u);
    rec.BeginRecording(2, kModeVersus);
    const BattleSetup stored = VersusSetup(&b1, nullptr);
    for (int i : {-1, 2}) rec.StoreMatchSetup(i, stored);
    EXPECT_EQ(rec.GetMatch(0), ReplayMatch{});
    EXPECT_EQ(rec.GetMatch(1), ReplayMatch{});
    rec.StoreMatchSetup(1, stored);
    BattleSetup s;
    s.seed = 77;
    for (int i : {-1, 2}) rec.LoadMatchSetup(i, &s);
    EXPECT_EQ(s.seed, 77u);
    EXPECT_EQ(rec.GetCurrentMatchIndex(), 1);
}

// A recording holds a match to offer once a battle update added a word; a
// file is written only when its records hold a word (a spectator's
// received words count), since one without plays nothing. Loading a replay
// or a new recording starts without a match again.
TEST_F(ReplayRecording, OnlyARecordingThatHoldsInputIsAReplay) {
    CInputManagerEx in1;
    InputBinding b1{&in1, 0};
    const struct {
        const char* what;
        InputBinding* player1;
        int updates;   // RecordFrameInputs calls
        int received;  // PushInput words
        bool match, saved;
    } cases[] = {
        {"left before the first battle update", &b1, 0, 0, false, false},
        {"the computer on both sides", nullptr, 3, 0, false, false},
        {"a story's paged scene only", &b1, 0, 2, false, true},
        {"a spectator's received words", nullptr, 0, 4, false, true},
        {"one battle update", &b1, 1, 0, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReplayRecorder rec;
        rec.BeginRecording(1, kModeVersus);
        rec.StoreMatchSetup(0, VersusSetup(c.player1, nullptr));
        for (int u = 0; u < c.updates; ++u) rec.RecordFrameInputs();
        for (int w = 0; w < c.received; ++w) rec.PushInput(static_cast<uint16_t>(w));
        EXPECT_EQ(rec.HasRecordedMatch(), c.match);
        std::filesystem::remove_all(dir_.File("replay"));
        EXPECT_EQ(rec.SaveReplayFile("replay/r.rep"), c.saved);
        EXPECT_EQ(std::filesystem::exists(dir_.File("replay/r.rep")), c.saved);
        if (!c.match) continue;
        rec.BeginRecording(1, kModeVersus);
        EXPECT_FALSE(rec.HasRecordedMatch()) << "a new recording";
        rec.RecordFrameInputs();
        ASSERT_TRUE(rec.LoadReplayFile("replay/r.rep")) << rec.GetLoadError();
        EXPECT_FALSE(rec.HasRecordedMatch()) << "a loaded replay";
    }
}

// The battle frame counter's low 16 bits at a frame of a stage; kept apart
// from the input words 0 and 0x10 of this test.
uint16_t FrameCounter(int stage, int frame) {
    return static_cast<uint16_t>(0x10500 + 1000 * stage + frame);
}

// A story run: one record per stage reached, the scenario's sync words in
// the same stream as the input words, and on playback each sync word comes
// up at the frame it was stored at.
TEST_F(ReplayRecording, StorySyncWordsComeBackAtTheirFrames) {
    CInputManagerEx in1;
    InputBinding b1{&in1, 0};
    ReplayRecorder rec;
    rec.BeginRecording(5, kModeStory);
    const int syncFrames[2][2] = {{0, 3}, {1, 4}};  // per stage, frames the text moved on
    for (int stage = 0; stage < 3; ++stage) {
        BattleSetup s = VersusSetup(&b1, nullptr);
        s.seed = 100 + static_cast<uint32_t>(stage);
        rec.StoreMatchSetup(stage, s);
        if (stage == 2) break;  // lost in the third stage before a frame ran
        for (int frame = 0; frame < 6; ++frame) {
            for (int f : syncFrames[stage])
                if (f == frame) rec.PushInput(FrameCounter(stage, frame));
            in1.buttons[0] = frame;
            rec.RecordFrameInputs();
        }
    }
    ASSERT_TRUE(rec.SaveReplayFile("replay/story/s.rep"));
    EXPECT_EQ(rec.GetHeader()[kReplayHeaderMatchCount], 3);  // highest stage stored + 1

    ReplayRecorder play;
    ASSERT_TRUE(play.LoadReplayFile("replay/story/s.rep")) << play.GetLoadError();
    EXPECT_EQ(play.GetGameMode(), kModeStory);
    EXPECT_EQ(play.GetMatchCount(), 3u);
    for (int stage = 0; stage < 2; ++stage) {
        BattleSetup s;
        play.LoadMatchSetup(stage, &s);
        EXPECT_EQ(s.seed, 100u + static_cast<uint32_t>(stage));
        std::vector<int> seen;
        for (int frame = 0; frame < 6; ++frame) {
            uint16_t w = 0;
            // The scenario compares the front word with its frame counter.
            while (play.PeekCurrentInput(&w) == FrameCounter(stage, frame)) {
                seen.push_back(frame);
                play.PopCurrentInput();
            }
            play.PlaybackFrameInputs();
            EXPECT_EQ(play.GetPlaybackInput(0)->injected, frame ? 0x10 : 0) << stage << frame;
        }
        EXPECT_EQ(seen,
                  std::vector<int>(std::begin(syncFrames[stage]), std::end(syncFrames[stage])));
        EXPECT_FALSE(play.IsPlaybackDone());  // stage 2 still follows
    }
    BattleSetup s;
    play.LoadMatchSetup(2, &s);
    EXPECT_TRUE(play.IsPlaybackDone());
}

// Network threads push and copy words while the game loop replaces the
// records: the host's copy is always the pushed sequence, in order.
TEST_F(ReplayRecording, SpectatorFeedUnderConcurrentUse) {
    ReplayRecorder rec;
    rec.BeginRecording(1, kModeNetworkHost);
    CInputManagerEx in1;
    InputBinding b1{&in1, 0};
    rec.StoreMatchSetup(0, VersusSetup(&b1, nullptr));
    constexpr int kWords = 20000;
    std::thread pusher([&] {
        for (int i = 0; i < kWords; ++i) rec.PushInput(static_cast<uint16_t>(i));
    });
    std::deque<uint16_t> sent;
    while (sent.size() < kWords) rec.CopyInputsTo(&sent);
    pusher.join();
    for (int i = 0; i < kWords; ++i) ASSERT_EQ(sent[static_cast<size_t>(i)], i);

    std::atomic<bool> stop{false};
    std::thread spectatorWords([&] {
        while (!stop) {
            rec.PushInput(1);
            rec.PeekCurrentInput(nullptr);
            rec.ClearCurrentInputs();
        }
    });
    for (int i = 0; i < 200; ++i) {
        rec.BeginRecording(1 + i % 3, kModeSpectator);
        BattleSetup s = VersusSetup(&b1, nullptr);
        rec.BeginWatching(0, &s);
        rec.PlaybackFrameInputs();
    }
    stop = true;
    spectatorWords.join();
    EXPECT_EQ(rec.GetMatchCount(), 2u);  // the last BeginRecording's count
}

// The spectator's players with an input follow the received words through
// the recorder's bindings, keeping their own option; the others are left to
// the computer.
TEST_F(ReplayRecording, WatchingBindsThePlayersThatHaveAnInput) {
    CInputManagerEx remote1, remote2;
    struct Case {
        bool p1, p2;
        uint8_t flags;
    };
    const Case cases[] = {{true, true, 3}, {true, false, 1}, {false, true, 2}, {false, false, 0}};
    for (const Case& c : cases) {
        InputBinding b1{&remote1, 1}, b2{&remote2, 0};
        ReplayRecorder rec;
        rec.BeginRecording(1, kModeSpectator);
        BattleSetup s = VersusSetup(c.p1 ? &b1 : nullptr, c.p2 ? &b2 : nullptr);
        rec.BeginWatching(0, &s);
        EXPECT_EQ(rec.GetHeader()[kReplayHeaderPlayers], c.flags);
        for (int p = 0; p < 2; ++p) {
            const bool bound = p == 0 ? c.p1 : c.p2;
            if (!bound) {
                EXPECT_EQ(s.players[p].input, nullptr);
                continue;
            }
            ASSERT_NE(s.players[p].input, nullptr);
            EXPECT_EQ(s.players[p].input->input, rec.GetPlaybackInput(p));
            EXPECT_EQ(s.players[p].input->comboOption, p == 0 ? 1 : 0);
        }
        // Words arrive from the host and drive the bound players in order.
        for (uint16_t w : {0x11, 0x22}) rec.PushInput(w);
        rec.PlaybackFrameInputs();
        if (c.flags == 3) {
            EXPECT_EQ(rec.GetPlaybackInput(0)->injected, 0x11);
            EXPECT_EQ(rec.GetPlaybackInput(1)->injected, 0x22);
        } else if (c.flags != 0) {
            EXPECT_EQ(rec.GetPlaybackInput(c.p1 ? 0 : 1)->injected, 0x11);
        }
        rec.ClearCurrentInputs();
        uint16_t w = 9;
        EXPECT_EQ(rec.PeekCurrentInput(&w), 0);
        EXPECT_EQ(w, 0);
    }
}

}  // namespace
