// Story-script command bodies that several fighters' own commands share.
#pragma once

#include "battle/CharacterEx.h"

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
    c.facing = 1;
    c.x = 100.0f;
    c.y = y;
    c.speedX = speedX;
    c.speedY = speedY;
    c.gravity = 0.5f;
    c.SetAction(action);
}

// Standing on the ground at x with the velocity cleared.
inline void StandAt(CharacterEx& c, float x) {
    c.x = x;
    c.y = 0.0f;
    c.ClearVelocity();
    c.SetAction(kActionStand);
}

// The camera pins of a story scene: centre 640, height 0, scale 1, all on or
// all off.
void FixStoryCamera(CharacterEx& c, bool on);

// The camera pan of commands 1 and 2 at centre 640 and scale 1: 1 puts the
// fighter at x 100 and pins the camera at height 640 (snapped); each 2 pins
// it at the height actionWork1 and lowers that by 5; from the call that
// reaches 0 on, the calls are counted (actionWork2) and the 60th is done.
// Returns whether the script must poll again (false for command 1).
bool RunCameraPanCommand(CharacterEx& c, int32_t command);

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
