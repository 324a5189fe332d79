// Morvel's class: construction, the round reset and its own story-script
// commands.
#include "fighters/morvel/Morvel.h"

#include <algorithm>
#include <iterator>

#include "battle/StoryScriptCommands.h"
#include "common/battle/BattleCamera.h"

namespace {

using MorvelPool = CharacterObjectManager<Morvel, MorvelObject>;

}  // namespace

Character* CreateMorvel(const PlayerSetup& setup) { return new Morvel(setup); }

Morvel::Morvel(const PlayerSetup& setup) : CharacterEx(setup) {
    // Owned through the base's pointer; the Character destructor deletes it.
    objectManager = new MorvelPool(this);
}

void Morvel::ResetForRound() {
    CharacterEx::ResetForRound();
    shadowOffset = -6.0f;
    std::fill(std::begin(pillarHeights), std::end(pillarHeights), 0.0f);
    std::fill(std::begin(anchorX), std::end(anchorX), 0.0f);
    std::fill(std::begin(anchorY), std::end(anchorY), 0.0f);
    debrisCounter = 0.0f;
    stageRise = 0.0f;
    pillarsRaised = 0;
    orbitTimer = 0;
    orbitCommand = 0;
    orbitCount = 0;
    guardlessTimer = 0;
    cardControlTicks = 0;
    finaleState = 0;
}

// The story commands whose meaning she shares with the other story
// opponents.
constexpr int16_t kSharedStoryCommands[] = {4, 5, 6, 7, 8, 11, 51, 102, 105, 106, 110, 111};

bool Morvel::RunCharacterScriptCommand(int32_t command) {
    // The camera pinned at centre 640 and at `height` through the fighter.
    const auto pinCamera = [](float height) {
        FixCameraCentreX(1, 640.0f);
        FixCameraHeight(1, height);
    };
    if (bool wait = false; RunDescentStoryCommand(*this, command, wait)) return wait;
    switch (command) {
        case 9: EnterFromLeft(*this); return false;
        case 50:
        case 101:
            x = command == 50 ? 480.0f : 800.0f;
            y = 960.0f;
            SetAction(command == 50 ? 797 : 798);
            return false;
        case 103: StartStoryParticles(*this, 19); return false;
        case 113: SetDisplayedWeather(19); return false;
        case 130:
            actionWork1 = 180;
            actionWork2 = 0;
            pinCamera(180.0f);
            FixCameraScale(1, 1.0f);
            g_battleCamera.SnapToTarget();
            return false;
        case 131:
            pinCamera(actionWork1);
            g_battleCamera.SnapToTarget();
            --actionWork1;
            return actionWork1 > 0;
        case 132: SetAction(788); return false;
        case 133: ShakeCamera(6.0f); return false;
        case 134:
            SetAction(780);
            x = 800.0f;
            y = 100.0f;
            g_battleCamera.FixCentreX(1, 640.0f);
            g_battleCamera.FixHeight(1, 0.0f);
            ShakeCamera(25.0f);
            return false;
        case 135: SetAction(781); return false;
        case 137: SetAction(782); return false;
        case 136:
        case 138: return actionId != kActionStoryCardPhase;
        case 139: fighterWord1 = 1; return false;
        // A command nobody knows keeps the scenario waiting on it.
        default: return RunTakenStoryCommand(*this, command, kSharedStoryCommands, true);
    }
}
