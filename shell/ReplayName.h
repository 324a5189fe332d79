// Replay file names: the built-in pattern, the settings file's templates,
// and the exclusive creation of a free name. Player names can come from the
// other player in network play, so every name part is made harmless before
// it reaches a path, and a path never leaves the replay folder.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// The replay folder and the story replays' folder inside it.
extern const char kReplayFolder[];
extern const char kStoryReplayFolder[];

// Modes 0 and 7 are named as story replays.
bool IsStoryReplayMode(int32_t mode);

// A name part with no separator, no control character and no ".." left in it
// ('_' in their place); double-byte characters stay whole.
std::string SanitiseReplayNamePart(const std::string& part);

// A relative path below the replay folder made from a template or pattern:
// '\' separators become '/', empty and "." steps drop out. Empty when the
// path is absolute, steps up with "..", or holds a control character.
std::string NormaliseReplayPath(const std::string& path);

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

// base + ".rep", else base + "_0.rep", "_1.rep", ...: the first that does not
// exist. Empty when none is found.
std::string FindFreeReplayName(const std::string& base);
// Creates the file of that name, or of the first free "_%d" name after it,
// exclusively (an empty file that only this caller owns). Returns its path,
// empty on failure.
std::string ClaimReplayFile(const std::string& path);

// The local time, replaceable by tests.
using ReplayClock = std::tm (*)();
std::tm ReplayLocalTime();
void SetReplayClock(ReplayClock clock);  // null: the system's local time
