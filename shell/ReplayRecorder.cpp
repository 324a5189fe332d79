#include "shell/ReplayRecorder.h"

// Interim: the replay issue replaces both.
std::string ReplayRecorder::MakeReplayFileName(const std::string&, const std::string&) {
    return {};
}

bool ReplayRecorder::SaveReplayFile(const std::string&) { return false; }
