// Story-script command bodies that several fighters' own commands share.
#pragma once

#include <span>

#include "battle/CharacterEx.h"
#include "common/battle/StoryPlacings.h"

// Shows a weather and starts the timed particle effect for 180 updates.
inline void StartStoryParticles(CharacterEx& c, int32_t weather) {
    c.SetDisplayedWeather(weather);
    c.sparkFlag = 1;
    c.sparkDelay = 0;
    c.sparkFramesLeft = 180;
}

// High above the stage 250 ahead of the opponent, facing it, dropping in
// (action 795).
inline void DropBesideOpponent(CharacterEx& c) {
    if (c.target) {
        c.y = 960.0f;
        c.x = c.target->x + 250.0f * c.target->facing;
        c.facing = static_cast<int8_t>(-c.target->facing);
    }
    c.SetAction(795);
}

// Facing right at x 100 and height y with the leap's speeds and gravity 0.5
// set, then `action` (the leap in) starts.
inline void LeapInFromLeft(CharacterEx& c, int32_t action, float y, float speedX, float speedY) {
    story_steps::LeapInFromLeft(c, static_cast<int16_t>(action), y, speedX, speedY);
}

// The entrance from the left (797): facing right at x 100, 2 above the
// floor; the speeds stay as they are.
inline void EnterFromLeft(CharacterEx& c) {
    c.x = 100.0f;
    c.y = 2.0f;
    c.facing = 1;
    c.SetAction(797);
}

// The jump back into the scene (796) from the left: the action starts,
// then the fighter is at x 100 on the floor facing right with 7 forward and
// 15 up under gravity 0.3.
void JumpBackInFromLeft(CharacterEx& c);

// High above the stage (960) at x, falling slowly (gravity 0.1), then
// `action` (the drop in) starts.
inline void DropFromAbove(CharacterEx& c, float x, int32_t action) {
    c.x = x;
    c.y = 960.0f;
    c.gravity = 0.1f;
    c.SetAction(action);
}

// Standing on the ground at x with the velocity cleared.
inline void StandAt(CharacterEx& c, float x) {
    c.x = x;
    c.y = 0.0f;
    c.ClearVelocity();
    c.SetAction(kActionStand);
}

// The camera's descent of an opening scene. The start (command 1): the
// fighter at x 100, the camera pinned at centre 640, height 640 and scale 1
// and snapped there. Each step (command 2) pins it at the height reached,
// then lowers the height by 5; once it is down, 60 more steps pass. True
// while the scene must wait.
void StartCameraDescent(CharacterEx& c);
bool StepCameraDescent(CharacterEx& c);

// The camera pins of a story scene: centre 640, height 0, scale 1, all on or
// all off.
void FixStoryCamera(CharacterEx& c, bool on);

// Commands 1 and 2 of the scenes that open with the camera coming down:
// 1 puts the fighter at x 100, pins the camera 640 high (centre 640, scale
// 1) and snaps it there; each 2 pins it at the height it has, which then
// comes down 5 a call to 0 and holds there for 60 calls. True while command
// 2 still runs (the script calls it again).
bool RunCameraDescent(CharacterEx& c, int32_t command);

// The opening commands of those scenes: 1 and 2 as RunCameraDescent, 3 lets
// the camera go (FixStoryCamera off). False when the command is not one of
// them; otherwise `wait` says whether the script must poll it again.
bool RunDescentStoryCommand(CharacterEx& c, int32_t command, bool& wait);

// Places the fighter for an entrance: the action starts, then position,
// a cleared velocity, the horizontal speed and gravity 0.5.
void EnterStoryScene(CharacterEx& c, int32_t action, float x, float y, float speedX);

// The story-script commands the story opponents give the same meaning:
// 1, 2, 11 (camera fix and snap; 1 first puts the fighter at x 100), 4
// (camera fix), 5 (back to the origin standing), 6 (the fall of 790 from
// high above), 7 and 51 (wait for the stand), 8 (the carrier 999), 9 (the
// entrance 795), 101 (the tumble 798 from the right), 102, 106, 111 and 121
// (wait for the story pose), 103, 105, 107, 110, 113 and 120. False when the command is
// not one of them; otherwise `wait` says whether the script must poll it
// again.
bool RunSharedStoryCommand(CharacterEx& c, int32_t command, bool& wait);

// A fighter's share of those commands: a command among `taken` runs as
// RunSharedStoryCommand; any other finishes at once, so that a scenario never
// waits on a command the fighter does not know, unless the fighter's rule is
// `unknownWaits`. True while the script must poll it again.
bool RunTakenStoryCommand(CharacterEx& c, int32_t command, std::span<const int16_t> taken,
                          bool unknownWaits = false);
