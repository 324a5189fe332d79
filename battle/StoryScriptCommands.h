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
