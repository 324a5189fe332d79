// The view of the game that an outside AI player reads: a region mapped at
// fixed low addresses holding, at the addresses that player expects, the
// scene id, the battle manager's and fighters' records, the frame counter,
// the weather, the sides' key configurations and profile names. The game's
// own classes keep their layouts; this publisher copies into the region.
// Without the region (the addresses taken) the game runs without the view.
#pragma once

#include <cstdint>

namespace dorna {

struct BattleSetup;

// Maps the region once, with no battle and the sides' profiles in it;
// false (logged once) when it cannot be had.
bool MapAiView();
bool AiViewMapped();
// The battle scene (5) shows once PublishBattle has written its first
// frame: a reader in that scene always finds the battle's fighters.
void PublishScene(int32_t scene);
// The two sides' keyboard keys and profile names, and which side the
// keyboard drives: at start-up (by the profiles' devices) and when a match
// loads (the selects may have changed the sides' profiles). In a match a
// side is the keyboard's only when its profile's input plays it from the
// keyboard (not the computer, a replay or the network), and the keys are
// those that input plays with. On the game thread.
void PublishProfiles(const BattleSetup* match = nullptr);
// Outside battles the battle manager's address reads 0.
void PublishNoBattle();
// The running battle after a world step: the manager's record with its two
// fighters, their fields at the reader's offsets, their hands and object
// lists, the character manager's active fighters, the weather, and last the
// battle frame counter (readers take a new counter as a complete frame).
// Without a battle manager the same as PublishNoBattle.
void PublishBattle();

}  // namespace dorna
