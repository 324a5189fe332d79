// velka's replay files: the shared record layout with velka's limits and
// version rule.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/ReplayFile.h"
#include "shell/BattleSetup.h"

constexpr uint8_t kReplayPalettes = 8;
constexpr uint8_t kReplayMaxDifficulty = 3;
constexpr uint8_t kReplayMaxControlKind = kControlPracticeDummy;
constexpr uint8_t kReplayMaxStage = 127;  // kept as a signed byte by the set-up
// The longest deck a match is given: a profile keeps at most 255 cards of a
// deck, a story stage's table at most 255 card rows (StoryPlan), the default
// decks and the network's 20. A longer count is refused before anything is
// made of it, so a file costs no more than its matches can hold.
constexpr uint32_t kReplayMaxDeckCards = 255;
bool IsReplayFighterId(uint32_t id);

// The version rule: with the earlier game's data mounted only the low 16
// bits are compared, so both version words play; the reduced form plays only
// its own.
bool IsReplayVersionPlayable(uint32_t version);

extern const ReplayRules kReplayRules;

inline bool ParseReplayFile(const uint8_t* data, size_t size, ReplayHeader* header,
                            std::vector<ReplayMatch>* matches, std::string* error) {
    return ParseReplayFile(data, size, kReplayRules, header, matches, error);
}
