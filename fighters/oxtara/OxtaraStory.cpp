// Oxtara's card-driven control of story battles and her story-script
// commands.
#include "battle/StoryScriptCommands.h"
#include "common/battle/BattleCamera.h"
#include "engine/MathUtil.h"
#include "fighters/oxtara/Oxtara.h"

namespace {

// The card-driven control's step word.
constexpr int32_t kStep = 3;

}  // namespace

void Oxtara::StartStoryJump() {
    TurnToOpponent();
    scriptJumpSpeedX = 15.0f - static_cast<float>(RandomInt(30));
    scriptJumpSpeedY = 15.0f + static_cast<float>(RandomInt(4));
    scriptJumpGravity = 0.75f;
    SetAction(701);
}

// The front card picks the behaviour; the step word keeps its place. Cards
// 0..3 alternate story jumps with the fan 710, 4..7 the crash 720 with the
// wall dive 721, 8..11 the vanishes 730 or 731, 12..15 start the final spell
// once, 248..255 hand her to the computer control.
void Oxtara::UpdateCardDrivenControl() {
    const int32_t card = BeginCardDrivenControl();
    if (card < 0) return;
    int16_t& step = fighterCounters[kStep];
    const bool idle = actionId == 700 || actionId == 0;
    const bool opponentUp = target && target->health > 0;
    if (card >= 0 && card <= 3) {
        if (step == 0 && idle) {
            SetAction(770);
            step = 1;
        } else if (step == 1 && opponentUp && idle) {
            StartStoryJump();
            step = 2;
        } else if (step == 2) {
            if (!opponentUp) {
                step = 1;
            } else if (idle) {
                TurnToOpponent();
                SetAction(710);
                step = 1;
            }
        }
    } else if (card >= 4 && card <= 7) {
        if (step == 0 && idle) {
            SetAction(770);
            step = 1;
        } else if (step == 1 && idle) {
            TurnToOpponent();
            SetAction(720);
            step = 3;
        } else if (step == 2 && opponentUp && idle) {
            StartStoryJump();
            step = 3;
        } else if (step == 3 && idle) {
            TurnToOpponent();
            SetAction(721);
            step = 1;
        }
    } else if (card >= 8 && card <= 11) {
        if (step == 0 && idle) {
            SetAction(770);
            step = 1;
        } else if (step == 1) {
            TurnToOpponent();
            if (idle) SetAction(RandomInt(100) <= 50 ? 731 : 730);
        }
    } else if (card >= 12 && card <= 15) {
        if (step == 0 && idle) {
            SetAction(740);
            step = 1;
        }
    } else {
        HandCardDrivenToComputer(card);
    }
}

// The story commands whose meaning Oxtara shares with the other story
// opponents.
constexpr int16_t kSharedStoryCommands[] = {4, 5, 6, 7, 8, 11, 51, 101, 102, 105, 106, 110, 111};

bool Oxtara::RunCharacterScriptCommand(int32_t command) {
    auto camera = [](uint8_t on, float height) {
        FixCameraCentreX(on, 640.0f);
        FixCameraHeight(on, height);
        FixCameraScale(on, 1.0f);
    };
    switch (command) {
        case 1:
            actionWork1 = 640;
            actionWork2 = 0;
            camera(1, 640.0f);
            g_battleCamera.SnapToTarget();
            return false;
        case 2:
            // The camera comes down from 640 in steps of 5, then rests 60
            // updates; command 1 set the height.
            camera(1, static_cast<float>(actionWork1));
            actionWork1 = static_cast<int16_t>(actionWork1 - 5);
            if (actionWork1 > 0) return true;
            actionWork1 = 0;
            ++actionWork2;
            return actionWork2 < 60;
        case 3: camera(0, 0.0f); return false;
        case 9:
            // The entrance starts first, so that this jump is not replaced by
            // its start settings.
            SetAction(797);
            x = 100.0f;
            y = 2.0f;
            facing = 1;
            Launch(6.0f, 15.0f, 0.5f);
            return false;
        case 50:
            x = 70.0f;
            y = 240.0f;
            SetAction(797);
            return false;
        case 103: StartStoryParticles(*this, 6); return false;
        case 113: SetDisplayedWeather(6); return false;
        default: return RunTakenStoryCommand(*this, command, kSharedStoryCommands);
    }
}
