// What both games' Ambrel hold to the letter around her class: the round
// reset of her own fields and the story-script commands both answer alike.
// Templates over the game's Ambrel, which provides, besides the battle
// object's fields and slots (x, y, speeds, gravity, facing, actionId,
// shadowOffset, SetAction, SelectSequence, ClearVelocity, SpawnObject,
// SetDisplayedWeather), her field objectSignalTime and Target() (the
// opponent, or null).
#pragma once

#include <cstdint>

#include "common/battle/BattleCamera.h"
#include "common/battle/StoryPlacings.h"

namespace ambrel_steps {

// After the game's CharacterEx reset: her shadow's offset, and no soul
// signal for her objects.
template <class A>
void ResetOwnFields(A& a) {
    a.shadowOffset = -6.0f;
    a.objectSignalTime = 0;
}

// The story-script commands both games' Ambrel answer alike: the placings
// and waits both games' story opponents share, the camera let go (3) or
// fixed on the floor (4; 11 snaps to it), her entrances 9, 50, 101 and 120
// and the weather 113. False when the command is not one of them;
// otherwise `wait` says whether the script polls it again.
template <class A>
bool RunScriptCommand(A& a, int32_t command, bool& wait) {
    if (story_steps::RunPlacingCommand(a, command, wait)) return true;
    switch (command) {
        case 3:
        case 4:
        case 11: {
            const uint8_t fixed = command == 3 ? 0 : 1;
            g_battleCamera.FixCentreX(fixed, 640.0f);
            g_battleCamera.FixHeight(fixed, 0.0f);
            g_battleCamera.FixScale(fixed, 1.0f);
            if (command == 11) g_battleCamera.SnapToTarget();
            return true;
        }
        case 9: story_steps::LeapInFromLeft(a, 795, 2.0f, 6.0f, 15.0f); return true;
        case 50:
            a.x = 70.0f;
            a.y = 240.0f;
            a.SetAction(797);
            return true;
        case 101:
            a.x = 1218.0f;
            a.y = 240.0f;
            a.SetAction(798);
            return true;
        case 113: a.SetDisplayedWeather(12); return true;
        case 120: story_steps::LeapInFromLeft(a, 796, 0.0f, 13.0f, 15.0f); return true;
        default: return false;
    }
}

}  // namespace ambrel_steps
