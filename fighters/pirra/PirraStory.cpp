// Pirra's own story-script commands; the ones all story opponents share go
// to the shared bodies.
#include "battle/StoryScriptCommands.h"
#include "fighters/pirra/Pirra.h"

bool Pirra::RunCharacterScriptCommand(int32_t command) {
    switch (command) {
        case 1:
        case 2: return RunCameraDescent(*this, command);
        case 3: FixStoryCamera(*this, false); return false;
        case 9: LeapInFromLeft(*this, 795, 2.0f, 6.0f, 15.0f); return false;
        case 50:
            x = 360.0f;
            y = 600.0f;
            SetAction(797);
            return false;
        case 52: SetAction(791); return false;
        case 53: return !(actionId == 791 && sequenceIndex > 1);
        case 101:
            x = 920.0f;
            y = 600.0f;
            SetAction(798);
            return false;
        case 103: StartStoryParticles(*this, 10); return false;
        case 113: SetDisplayedWeather(10); return false;
        case 120: LeapInFromLeft(*this, 796, 0.0f, 13.0f, 15.0f); return false;
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
        case 11:
        case 51:
        case 102:
        case 105:
        case 106:
        case 110:
        case 111:
        case 121: {
            bool wait = false;
            RunSharedStoryCommand(*this, command, wait);
            return wait;
        }
        // An unknown command keeps the scenario waiting on it.
        default: return true;
    }
}
