#include "shell/FileList.h"

#include <string>

#include "shell/GameState.h"
#include "shell/ReplayFile.h"
#include "shell/ReplayRecorder.h"

// Built before the program's entry point, like the other game-wide objects.
CProfileList g_profileList;

namespace {

bool IsPlayableReplay(const std::string& path) {
    const int64_t version = ReplayRecorder::ReadFileVersion(path);
    return version >= 0 && IsReplayVersionPlayable(static_cast<uint32_t>(version));
}

}  // namespace

CReplayList::CReplayList() : ReplayFileList("replay", 36, IsPlayableReplay) {}

CProfileList::CProfileList() : ProfileFileList("profile/*.pf", 3, EnsureDefaultProfiles) {}
