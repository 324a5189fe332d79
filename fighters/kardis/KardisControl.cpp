// Kardis's card-driven control (the front card chooses the story pattern)
// and its story-script commands.
#include "battle/StoryScriptCommands.h"
#include "common/battle/BattleCamera.h"
#include "engine/MathUtil.h"
#include "fighters/kardis/Kardis.h"

namespace {

// The card-driven control's words (the shared story phase's layout).
enum : int { kTimer = 2, kStep = 3, kWork3 = 5 };

}  // namespace

void Kardis::StoryJump() {
    const float r = static_cast<float>(RandomInt(16));
    // Toward the stage centre: forward when it lies ahead (or here), else back.
    const bool ahead = facing == 1 ? x <= 640.0f : x >= 640.0f;
    scriptJumpSpeedX = ahead ? r - 2.0f : 2.0f - r;
    scriptJumpSpeedY = 10.0f + static_cast<float>(RandomInt(6));
    scriptJumpGravity = 0.35f + 0.01f * static_cast<float>(RandomInt(15));
    SetAction(scriptJumpSpeedX >= 5.0f ? 702 : scriptJumpSpeedX <= -5.0f ? 703 : 701);
}

void Kardis::UpdateCardDrivenControl() {
    const bool hit = actionId >= 50 && actionId <= 149;
    const int32_t card = BeginCardDrivenControl();
    if (card < 0 || HandCardDrivenToComputer(card) || card > 15) return;
    int16_t& step = fighterCounters[kStep];
    int16_t& timer = fighterCounters[kTimer];
    const bool idle = actionId == kActionStand || actionId == kActionStoryCardPhase;
    const bool ready = idle && target && target->health > 0;
    // Starts a story action Kardis has rules for.
    const auto start = [this](int32_t action) {
        if (!Built(action)) return false;
        SetAction(action);
        return true;
    };
    const int32_t group = card / 4;
    if (phaseStarted && hit) {
        // Hit after the opening: the pattern restarts.
        step = group == 0 || group == 2 ? static_cast<int16_t>(RandomInt(2) + 1) : 1;
        timer = group == 0 ? 600 : 180;
        return;
    }
    if (group != 3 && step == 0) {
        // The opening declares the phase (770 sets phaseStarted).
        if (!phaseStarted && idle && start(770)) {
            if (group == 0) fighterCounters[kWork3] = 0;
            timer = 600;
            step = group == 0 ? 2 : 1;
        }
        return;
    }
    switch (group) {
        case 0:
            if (step == 1 && ready) {
                TurnToOpponent();
                StoryJump();
                step = 2;
            } else if (step == 2) {
                if (target && target->health <= 0) {
                    step = 1;
                } else if (ready) {
                    TurnToOpponent();
                    if (start(710)) step = 1;
                }
            }
            return;
        case 1:
            if (step == 1 && ready) {
                TurnToOpponent();
                if (start(720)) timer = 60;
            }
            return;
        case 2:
            if ((step == 1 || step == 2) && ready) {
                TurnToOpponent();
                if (start(step == 1 ? 731 : 732)) {
                    step = 2;
                    timer = 60;
                }
            }
            return;
        default:
            step = 1;
            if (ready) {
                TurnToOpponent();
                if (start(740)) timer = 60;
            }
            return;
    }
}

bool Kardis::RunCharacterScriptCommand(int32_t command) {
    const auto pinCamera = [](float height) {
        FixCameraCentreX(1, 640.0f);
        FixCameraHeight(1, height);
        FixCameraScale(1, 1.0f);
    };
    switch (command) {
        case 3: FixStoryCamera(*this, false); return false;
        case 50: EnterStoryScene(*this, 797, 70.0f, 240.0f, 15.0f); return false;
        case 130:
            actionWork1 = 360;
            actionWork2 = 0;
            pinCamera(360.0f);
            g_battleCamera.SnapToTarget();
            return false;
        case 131:
            FixCameraCentreX(1, 640.0f);
            FixCameraHeight(1, static_cast<float>(actionWork1));
            g_battleCamera.SnapToTarget();
            --actionWork1;
            return actionWork1 > 0;
        case 312: FixStoryCamera(*this, true); return false;
        case 400:
            SetAction(780);
            x = 1000.0f;
            facing = -1;
            y = 400.0f;
            gravity = 0.5f;
            speedX = 8.0f;
            return false;
        case 401: return actionId == 780;
        case 402: SetAction(788); return false;
        case 403:
        case 404:
        case 405:
            SetAction(788);
            SelectSequence(static_cast<int16_t>(2 * (command - 403) + 1));
            return false;
        case 406: return !(actionId == 788 && sequenceIndex == 6);
        case 407: SetActionSequence(99, 2); return false;
        case 408:
            x = 800.0f;
            y = 560.0f;
            SetActionSequence(780, 2);
            speedX = 0.0f;
            facing = -1;
            actionWork1 = 0;
            speedY = -6.0f;
            gravity = 0.0f;
            return false;
        case 409: pinCamera(y); return false;
        case 410:
            gravity = 0.0f;
            SetActionSequence(780, 5);
            facing = -1;
            return false;
        case 411:
            ClearVelocity();
            SetAction(791);
            return false;
        default: {
            // The commands Kardis shares with the other story opponents; one
            // it does not know finishes at once, so a scenario never waits on
            // it for ever.
            bool wait = false;
            RunSharedStoryCommand(*this, command, wait);
            return wait;
        }
    }
}
