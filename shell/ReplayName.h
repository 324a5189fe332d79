// velka's replay file names: the replay folders, the settings file's
// templates and the built-in pattern. Player names can come from the other
// player in network play, so every name part is made harmless before it
// reaches a path, and a path never leaves the replay folder.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "common/ReplayName.h"

// The replay folder and the story replays' folder inside it.
extern const char kReplayFolder[];
extern const char kStoryReplayFolder[];

// Modes 0 and 7 are named as story replays.
bool IsStoryReplayMode(int32_t mode);

struct ReplayNameParts {
    int32_t mode = 0;
    std::string player[2];   // display names; empty when not given
    std::string fighter[2];  // fighters' folder names
};

// The template with its placeholders replaced in the settings file's order
// (name parts sanitised); no folder, no ending.
std::string ExpandReplayFileName(const std::string& pattern, const std::tm& now,
                                 const ReplayNameParts& parts);
// The path without ending: the template's result under the replay folder, or
// the built-in pattern when the template is empty or yields no usable path.
std::string BuildReplayBaseName(const std::string& pattern, const std::tm& now,
                                const ReplayNameParts& parts);
