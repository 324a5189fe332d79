#include "shell/ReplayName.h"

#include <cstdio>

#include "shell/GameState.h"

const char kReplayFolder[] = "replay";
const char kStoryReplayFolder[] = "replay/story";

bool IsStoryReplayMode(int32_t mode) { return mode == kModeStory || mode == kModeStoryBattle; }

std::string ExpandReplayFileName(const std::string& pattern, const std::tm& now,
                                 const ReplayNameParts& parts) {
    const bool story = IsStoryReplayMode(parts.mode);
    std::string s = pattern;
    // "%min" goes before "%m", so it never reads as the month and "in".
    ReplacePlaceholder(s, "%h", TwoDigits(now.tm_hour));
    ReplacePlaceholder(s, "%min", TwoDigits(now.tm_min));
    ReplacePlaceholder(s, "%sec", TwoDigits(now.tm_sec));
    ReplacePlaceholder(s, "%y", TwoDigits((now.tm_year + 1900) % 100));
    ReplacePlaceholder(s, "%m", TwoDigits(now.tm_mon + 1));
    ReplacePlaceholder(s, "%d", TwoDigits(now.tm_mday));
    if (!parts.player[0].empty())
        ReplacePlaceholder(s, "%p1", SanitiseReplayNamePart(parts.player[0]));
    if (!parts.player[1].empty() && !story)
        ReplacePlaceholder(s, "%p2", SanitiseReplayNamePart(parts.player[1]));
    ReplacePlaceholder(s, "%c1",
                       SanitiseReplayNamePart(parts.fighter[0]) + (story ? "_story" : ""));
    if (!story) ReplacePlaceholder(s, "%c2", SanitiseReplayNamePart(parts.fighter[1]));
    return s;
}

std::string BuildReplayBaseName(const std::string& pattern, const std::tm& now,
                                const ReplayNameParts& parts) {
    if (!pattern.empty()) {
        std::string name = NormaliseReplayPath(ExpandReplayFileName(pattern, now, parts));
        if (!name.empty()) return std::string(kReplayFolder) + "/" + name;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d%02d%02d_%02d%02d_", (now.tm_year + 1900) % 100,
                  now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min);
    if (IsStoryReplayMode(parts.mode))
        return std::string(kStoryReplayFolder) + "/" + buf +
               SanitiseReplayNamePart(parts.fighter[0]) + "_story";
    return std::string(kReplayFolder) + "/" + buf + SanitiseReplayNamePart(parts.fighter[0]) + "_" +
           SanitiseReplayNamePart(parts.fighter[1]);
}
