// velka's replay recorder: the shared recorder on velka's set-up records,
// limits, file names and version. One game-wide instance
// (GetReplayRecorder).
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "common/ReplayRecorderCore.h"
#include "shell/BattleSetup.h"
#include "shell/ReplayFile.h"

struct VelkaReplayTraits {
    using Setup = BattleSetup;
    using Player = PlayerSetup;
    using Binding = InputBinding;
    static const ReplayRules& Rules() { return kReplayRules; }
    static uint32_t DataVersion();
    static CInputManager* Manager(const Binding& b) { return b.input; }
    static void SetManager(Binding& b, CInputManager* m) { b.input = m; }
    static uint8_t& Option(Binding& b) { return b.comboOption; }
    static Binding* Input(const Player& p) { return p.input; }
    static void SetInput(Player& p, Binding* b) { p.input = b; }
    REPLAY_TRAITS_GAME_CALLS;
};

class ReplayRecorder : public TReplayRecorder<VelkaReplayTraits> {};

extern template class TReplayRecorder<VelkaReplayTraits>;
