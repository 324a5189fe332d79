// The later game's process-wide state that tests change through the game's
// own calls: the game mode and replay state, the match setup, the settings,
// the score data, the scene request, the notice left for the title, the
// players' inputs, the device that last drove the menus, and whether files
// are read from mounted archives and converted resources. A test program runs many suites in one
// process (and in any order under shuffling), so every test gets this state as it found it, the way
// a fresh process has it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "common/Input.h"
#include "common/LoaderJobs.h"
#include "common/ScoreFile.h"
#include "common/TitleNotice.h"
#include "engine/FileAccess.h"
#include "engine/Package.h"
#include "shell/BattleSetup.h"
#include "shell/Config.h"
#include "shell/GameState.h"
#include "shell/Menu.h"
#include "shell/ReplayRecorder.h"
#include "shell/ScoreData.h"
#include "tests/main/StateKeeper.h"

namespace testentry {

class ShellState {
public:
    ShellState()
        : mode_(GetGameMode()),
          replayState_(GetReplayState()),
          setup_(*GetBattleSetup()),
          config_(*GetConfig()),
          score_(GetScoreData()->Contents()),
          sceneRequest_(g_sceneRequest),
          sceneRequestMode_(g_sceneRequestMode),
          menuDevice_(GetMenuInputDevice()),
          replayFile_(GetReplayRecorder()->GetFileName()),
          titleNotice_(TakeTitleNotice()),
          converted_(g_useConvertedResources),
          unmounted_(g_packageIndex.EntryCount() == 0) {
        SetTitleNotice(titleNotice_);
        for (int side = 0; side < 2; ++side) {
            hadInput_[side] = GetPlayerInput(side) != nullptr;
            device_[side] = GetPlayerInputDevice(side);
        }
    }

    void Restore() const {
        if (GetGameMode() != mode_ || GetReplayState() != replayState_) {
            // The mode's loader job does nothing here: the match setup and
            // the inputs it resets are put back below.
            WaitForLoaderIdle();
            SetLoaderJobWork([](int32_t) {});
            SetGameMode(mode_, replayState_);
            WaitForLoaderIdle();
            SetLoaderJobWork(nullptr);
        }
        *GetBattleSetup() = setup_;
        *GetConfig() = config_;
        GetScoreData()->Apply(score_);
        g_sceneRequest = sceneRequest_;
        g_sceneRequestMode = sceneRequestMode_;
        // A story started without its table leaves a notice that the next
        // title would open over its menu.
        SetTitleNotice(titleNotice_);
        // A test that mounts a sample folder's archives deletes the folder:
        // a later test's loose file would be looked for in them. (A mount
        // made for a whole suite is there as its tests start, and stays.)
        g_useConvertedResources = converted_;
        if (unmounted_) g_packageIndex.Clear();
        // The replay menu opens on the replay loaded last: a failed load
        // names none.
        if (replayFile_.empty() && !GetReplayRecorder()->GetFileName().empty())
            GetReplayRecorder()->LoadReplayFile("");
        if (GetMenuInputDevice() != menuDevice_) DriveMenuFrom(menuDevice_);
        // A side's manager anew from its device: one a test made (a
        // session's) is gone with the test.
        for (int side = 0; side < 2; ++side) {
            if (hadInput_[side])
                SetPlayerInputDevice(side, device_[side]);
            else
                ReleasePlayerInput(side);
        }
    }

private:
    static void WaitForLoaderIdle() {
        for (int i = 0; i < 10000 && GetLoaderJob() != 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The menu input takes the device of its member that has a button down:
    // the inputs built anew (the controllers a test injected are gone by
    // now), one button on the device's manager, then nothing held.
    static void DriveMenuFrom(uint8_t device) {
        InitInputs();
        CInputManager* member = device == kDeviceByteKeyboard
                                    ? static_cast<CInputManager*>(GetKeyboardInput())
                                    : GetJoystickInput(device);
        if (!member) return;
        member->buttons[0] = 1;
        GetMenuInput()->Update();
        member->ResetCounters();
        GetMenuInput()->ResetCounters();
    }

    int32_t mode_, replayState_;
    BattleSetup setup_;
    Config config_;
    ScoreContents score_;
    int32_t sceneRequest_, sceneRequestMode_;
    uint8_t menuDevice_;
    std::string replayFile_;
    std::string titleNotice_;
    bool converted_, unmounted_;
    bool hadInput_[2];
    uint8_t device_[2];
};

using ShellStateKeeper = StateKeeper<ShellState>;

}  // namespace testentry
