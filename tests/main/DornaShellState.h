// The earlier game's process-wide state that its whole runs change through
// the game's own calls: the game mode and replay state, the match setup, the
// configuration, the score data, the scene request and the notice left for
// the title. The configuration and
// the score are read from a test's own folder only when it holds them, so a
// record one test changed in memory would reach the next test: every test
// gets this state as it found it, the way a fresh process has it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/LoaderJobs.h"
#include "common/TitleNotice.h"
#include "earlier/shell/BattleSetup.h"
#include "earlier/shell/Config.h"
#include "earlier/shell/Menu.h"
#include "earlier/shell/ScoreData.h"
#include "tests/main/StateKeeper.h"

namespace testentry {

class DornaShellState {
public:
    DornaShellState()
        : mode_(dorna::GetGameMode()),
          replayState_(dorna::GetReplayState()),
          setup_(*dorna::GetBattleSetup()),
          config_(*dorna::GetConfig()),
          score_(*dorna::GetScoreData()),
          sceneRequest_(dorna::g_sceneRequest),
          sceneRequestMode_(dorna::g_sceneRequestMode),
          titleNotice_(TakeTitleNotice()) {
        SetTitleNotice(titleNotice_);
    }

    void Restore() const {
        if (dorna::GetGameMode() != mode_ || dorna::GetReplayState() != replayState_) {
            // The mode's loader job does nothing here: the match setup it
            // resets is put back below.
            JoinLoaderThread();
            SetLoaderJobWork([](int32_t) {});
            dorna::SetGameMode(mode_, replayState_);
            JoinLoaderThread();
            SetLoaderJobWork(nullptr);
        }
        *dorna::GetBattleSetup() = setup_;
        *dorna::GetConfig() = config_;
        *dorna::GetScoreData() = score_;
        dorna::g_sceneRequest = sceneRequest_;
        dorna::g_sceneRequestMode = sceneRequestMode_;
        SetTitleNotice(titleNotice_);
    }

private:
    int32_t mode_, replayState_;
    dorna::BattleSetup setup_;
    dorna::Config config_;
    dorna::ScoreData score_;
    int32_t sceneRequest_, sceneRequestMode_;
    std::string titleNotice_;
};

using DornaShellStateKeeper = StateKeeper<DornaShellState>;

}  // namespace testentry
