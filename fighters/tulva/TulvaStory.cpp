// Tulva's story side: the card-driven control of story phases and Tulva's
// own story-script commands.
#include "battle/StoryScriptCommands.h"
#include "fighters/tulva/Tulva.h"

// ---- Card-driven control ----

void Tulva::UpdateCardDrivenControl() {
    const int32_t card = BeginCardDrivenControl();
    if (card < 0 || HandCardDrivenToComputer(card)) return;
}

// ---- Script commands ----

namespace {

// The reset of the scenes that open on the scrolled stage (138, 139).
void ResetScene(Tulva& t) {
    t.actionWork4 = t.actionWork3 = t.actionWork2 = t.actionWork1 = 0;
    t.actionWork5 = 700;
    t.SetDisplayedWeather(13);
    t.stageOffsetY = 300.0f;
    t.SetStageOffset(0.0f, t.stageOffsetY);
}

}  // namespace

bool Tulva::RunCharacterScriptCommand(int32_t command) {
    switch (command) {
        case 1:
        case 2: return RunCameraDescent(*this, command);
        case 3: FixStoryCamera(*this, false); return false;
        case 9:
            x = 100.0f;
            y = 2.0f;
            facing = 1;
            SetAction(797);
            return false;
        case 50:
            x = 70.0f;
            y = 160.0f;
            SetAction(797);
            return false;
        case 101:
            x = 1210.0f;
            y = 160.0f;
            SetAction(798);
            return false;
        case 102:
        case 106:
        case 111: return actionId != kActionStoryCardPhase;
        case 103: StartStoryParticles(*this, 13); return false;
        case 113: SetDisplayedWeather(13); return false;
        case 130:
            x = 800.0f;
            y = 640.0f;
            color = (color & 0xFF000000u) | 0x202020u;
            flightAngle = 100.0f;
            actionWork1 = 0;
            SetAction(780);
            return false;
        case 131: actionWork1 = 1; return false;
        case 132: actionWork1 = 3; return false;
        case 133: SetDisplayedWeather(kWeatherNone); return false;
        case 134: {
            SetAction(781);
            sceneTint = 32;
            const int32_t zeros[3] = {};
            SpawnObject(995, 0.0f, 0.0f, 1, 1, zeros, 3);
            return false;
        }
        case 135:
            SetAction(781);
            SelectSequence(1);
            return false;
        case 138:
            x = 0.0f;
            SetAction(kActionStand);
            floatWork1 = 0.0f;
            flightAngle = 100.0f;
            floatWork3 = 800.0f;
            floatWork4 = 0.0f;
            ResetScene(*this);
            return false;
        case 139:
            x = 1280.0f;
            SetAction(kActionStoryCardPhase);
            floatWork1 = 0.0f;
            flightAngle = 100.0f;
            floatWork3 = 800.0f;
            ResetScene(*this);
            return false;
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
        case 11:
        case 51:
        case 105:
        case 110: {
            bool wait = false;
            RunSharedStoryCommand(*this, command, wait);
            return wait;
        }
        // A command Tulva does not know finishes at once, so that a scenario
        // never waits on it for ever.
        default: return false;
    }
}
