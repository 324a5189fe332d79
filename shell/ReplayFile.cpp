#include "shell/ReplayFile.h"

#include <limits>

#include "engine/ShellServices.h"
#include "shell/GameState.h"

bool IsReplayFighterId(uint32_t id) {
    // The twenty fighters and the boss; 20 is the select screen's random entry.
    return id < 20 || id == 21;
}

bool IsReplayVersionPlayable(uint32_t version) {
    if (!IsEarlierGameDataMissing()) version &= 0xFFFF;
    return version == GetDataVersion();
}

// A deck is bounded only by the bytes the file holds.
const ReplayRules kReplayRules = {
    IsReplayFighterId,       kReplayPalettes, kReplayMaxDifficulty,
    kReplayMaxControlKind,   kReplayMaxStage, std::numeric_limits<uint32_t>::max(),
    IsReplayVersionPlayable,
};
