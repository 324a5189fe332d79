#include "shell/ReplayFile.h"

#include "common/scenario/StoryPlan.h"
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

static_assert(kReplayMaxDeckCards >= static_cast<uint32_t>(StoryPlan::kMaxCardRows),
              "a story opponent's deck must fit in a replay");

const ReplayRules kReplayRules = {
    IsReplayFighterId, kReplayPalettes,     kReplayMaxDifficulty,    kReplayMaxControlKind,
    kReplayMaxStage,   kReplayMaxDeckCards, IsReplayVersionPlayable,
};
