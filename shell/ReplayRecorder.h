// The replay recorder as the game-wide state reaches it. Recording, playback
// and the replay files are the replay issue's: the interim bodies here build
// no file name and write nothing.
#pragma once

#include <string>

class ReplayRecorder {
public:
    // A free file name for a replay of the two players; empty when none.
    std::string MakeReplayFileName(const std::string& name1, const std::string& name2);
    // Writes the recorded matches; false when nothing was written.
    bool SaveReplayFile(const std::string& fileName);
};
