// The earlier game's game mode and the setup of the next match, and the two
// routines that complete it after the selects.
#pragma once

#include <cstdint>
#include <vector>

#include "earlier/battle/CharacterSetup.h"

namespace dorna {

enum GameMode : int32_t {
    kModeStory = 0,
    kModeArcade = 1,
    kModeVersusComputer = 2,
    kModeVersus = 3,
    kModeHost = 4,
    kModeClient = 5,
    kModeWatch = 6,
    kModeStoryBattle = 7,
    kModePractice = 8,
};
enum ReplayState : int32_t { kReplayNone = 0, kReplayRecord = 1, kReplayPlayBack = 2 };

BattleSetup* GetBattleSetup();
int32_t GetGameMode();
int32_t GetReplayState();
void SetReplayState(int32_t state);

// Chooses the mode: player 1 fighter 0, player 2 fighter 1, stage 0, no
// random picks, the select flag set; both sides without input, then player
// 1 on the device the menus saw last; then loader job 2 makes the mode's
// battle objects. The network modes (4 to 6) attach the local player to the
// network object; in 4 and 5 both players read the network's managers.
void SetGameMode(int32_t mode, int32_t replayState);
// After the character select (modes 1 to 5 and 8): sides, opponent kinds,
// decks and inputs by mode; player 2's palette flipped when both players
// took the same fighter and palette; the seed from the match generator; the
// level from the configuration.
void PrepareMatch();
// The deck a fighter plays when no profile chooses one ("deck.csv" in its
// table folder); empty for an id without a fighter or without the file.
std::vector<uint16_t> DefaultDeckFor(uint32_t character);
// Story mode and mode 7: player 2 the story opponent, both palettes 0,
// stage and music 0 (the story table fills them), the seed drawn.
void PrepareStoryMatch();

}  // namespace dorna
