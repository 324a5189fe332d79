// The rules of the earlier game's matches that need no manager: the
// match-end slow motion, the weather timer of versus fights, the arcade
// ladder and its stages, and the story's round-end kinds, damage score and
// after-match scene.
#pragma once

#include <cstdint>
#include <deque>

namespace dorna {

// ---- Match end (state 4) ----
// The slow motion's last frame: after it the result follows.
constexpr uint32_t kMatchEndLastFrame = 300;

// ---- Weather timer of a versus fight frame ----
// With no weather active the timer counts up: at 499 a forecast is drawn
// (when none is set), at 999 the forecast weather starts. An active weather
// counts the timer down on odd battle frames and ends at 0. Draws from the
// match generator.
void StepWeatherTimer(int16_t& timer, uint32_t battleFrame);

// ---- Arcade ----
// The opponents of a ladder: seven drawn from ids 0..12 other than the
// player's character, then 13 and 14 when available; one the fighter
// factory cannot build gives way to the next it can (BuildableFighterFrom),
// unless it can build none. Draws from the match generator.
std::deque<int32_t> DrawArcadeLadder(int32_t playerCharacter, bool has13, bool has14);
// The stage (and music) number of the next opponent by the stage counter
// when the stages are not unlocked; above 8 the current one stays.
int32_t ArcadeStageForCounter(int32_t stageCounter, int32_t current);
// The character whose matches take place on stage 14 or 16.
constexpr int32_t kCharacterOwnStages = 6;

// ---- Story ----
// The slow-motion frame limit of the round end for a round-end kind: full
// steps from this frame on.
uint32_t StoryRoundEndLimit(int32_t kind);
// The HUD's centre effect for the opponent's knock-out by round-end kind,
// -1 for none.
int32_t StoryRoundEndEffect(int32_t kind);
// The damage score A: -3 above 5000 damage taken, -2 above 2500, -1 above 0;
// otherwise `current`.
int32_t StoryDamageScore(int32_t damageTaken, int32_t current);
// What follows a story match: the stage-6 loss goes straight to the menus.
enum class StoryAfterMatch { Exit, Lose, Win };
StoryAfterMatch StoryAfterMatchScene(bool playerLost, int32_t stageId);

}  // namespace dorna
