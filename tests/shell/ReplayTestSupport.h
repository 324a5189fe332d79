// Shared by the replay tests: a fixed clock, the data-version state saved
// around a test, and the hand-made bytes of a small versus replay laid out
// field by field as the file format has them.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <vector>

#include "engine/InputManager.h"
#include "engine/ShellServices.h"
#include "shell/BattleSetup.h"
#include "shell/ReplayName.h"
#include "shell/ReplayRecorder.h"
#include "tests/fixtures/Fixtures.h"

namespace replaytest {

// 2026-03-07 09:05:02.
inline std::tm FixedTime() {
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 2;
    t.tm_mday = 7;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 2;
    return t;
}

// A fixed clock and the full game's data for one test; both restored after.
class ReplayEnvironment {
public:
    explicit ReplayEnvironment(bool earlierDataMissing = false)
        : missing_(IsEarlierGameDataMissing()) {
        SetEarlierGameDataMissing(earlierDataMissing);
        SetReplayClock(FixedTime);
    }
    ~ReplayEnvironment() {
        SetReplayClock(nullptr);
        SetEarlierGameDataMissing(missing_);
    }

private:
    bool missing_;
};

// One versus match, both players recorded, two updates:
// player 1 fighter 0 palette 2 deck {200, 7, 1} side 0 control 0 option 1;
// player 2 fighter 15 palette 0 deck {5, 6} side 1 control 0 option 0;
// difficulty 2, stage 14, music 30, seed 0xDEADBEEF;
// words 0x2014 (left, button 1, F3), 0x0202, 0x0000, 0x0008.
inline std::vector<uint8_t> VersusReplayBytes(uint32_t version = 200) {
    fixtures::Bytes b;
    b.U32(version);
    b.U8(0).U8(0).U8(3).U8(7).U8(3).U8(0).U8(0).U8(1).U8(3).U8(0);  // header
    b.U8(0).U8(2).U32(3).U16(200).U16(7).U16(1).U8(0).U8(0).U8(1);
    b.U8(15).U8(0).U32(2).U16(5).U16(6).U8(1).U8(0).U8(0);
    b.U8(2).U8(14).U8(30).U32(0xDEADBEEF);
    b.U32(4).U16(0x2014).U16(0x0202).U16(0x0000).U16(0x0008);
    return b.Get();
}

// A recording of one match in `mode` as the battle leaves it: the set-up
// stored, and with `updates` that many battle updates of player 1's words
// (0: left before the round call, no match to keep).
inline void RecordMatch(ReplayRecorder& rec, int32_t mode, int updates = 1,
                        BattleSetup setup = {}) {
    static CInputManager pad;
    static InputBinding binding{&pad, 0};
    rec.BeginRecording(1, mode);
    setup.players[0].input = &binding;
    rec.StoreMatchSetup(0, setup);
    for (int u = 0; u < updates; ++u) rec.RecordFrameInputs();
}

}  // namespace replaytest
