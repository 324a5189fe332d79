// Jandra as a story opponent: the card-driven control that plays the
// barrage phase (cards 0..3), the floating phase (cards 4..7) and the story
// jumps (cards 8..11), and Jandra's own story-script commands.
#include "battle/ShellSeam.h"
#include "battle/StoryScriptCommands.h"
#include "common/battle/BattleCamera.h"
#include "engine/MathUtil.h"
#include "fighters/jandra/Jandra.h"
#include "fighters/jandra/JandraData.h"

using namespace jandra;

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000u;

}  // namespace

// ---- Card-driven control --------------------------------------------------------

void Jandra::UpdateCardDrivenControl() {
    const int32_t card = BeginCardDrivenControl();
    if (card < 0 || HandCardDrivenToComputer(card) || card > 11) return;
    int16_t& state = DecisionState(*this);
    int16_t& timer = DecisionTimer(*this);
    const bool idle = actionId == kActionStand || actionId == kActionStoryCardPhase;
    const bool alive = target && target->health > 0;
    auto faceCentre = [this] { facing = x <= 640.0f ? 1 : -1; };
    if (card >= 8) {
        // The attacks 730 and 732 have no update of their own: the fighter
        // holds them until a hit moves it on.
        auto attack = [&] {
            TurnToOpponent();
            SetAction(RandomInt(100) < 50 ? 730 : 732);
            state = 3;
        };
        if (state == 0) {
            if (idle) {
                SetAction(770);
                state = 1;
            }
        } else if (state == 1) {
            if (alive && idle) {
                TurnToOpponent();
                scriptJumpSpeedX = -10.0f - RandomFloat(10);
                scriptJumpSpeedY = 12.0f;
                scriptJumpGravity = 0.5f;
                SetAction(703);
                state = 2;
            }
        } else if (state == 2) {
            if (!alive)
                state = 1;
            else if (idle)
                attack();
        } else if (state == 3) {
            if (alive && idle) {
                faceCentre();
                scriptJumpSpeedX = RandomFloat(5) + 5.0f;
                scriptJumpSpeedY = 12.5f;
                scriptJumpGravity = 0.4f;
                SetAction(702);
                state = 2;
            }
        } else if (state == 4 && alive && idle) {
            attack();
        }
        return;
    }
    // The barrage and floating phases open with 770 only while the intro
    // flag is clear.
    auto open = [&] {
        if (phaseStarted || !idle) return;
        timer = 600;
        SetAction(770);
        state = 1;
    };
    if (card <= 3) {
        if (phaseStarted && IsInHitReaction()) {
            state = static_cast<int16_t>(RandomInt(3) + 1);
            timer = 600;
        }
        if (state == 0) {
            open();
        } else if (state == 1) {
            if (alive && idle) {
                TurnToOpponent();
                scriptJumpSpeedX = -10.0f - RandomFloat(10);
                SetAction(715);
                state = 2;
            }
        } else if (state == 2) {
            if (!alive) {
                state = 1;
            } else if (idle) {
                SetAction(710);
                state = 3;
            }
        } else if (state == 3) {
            if (alive && idle) {
                faceCentre();
                scriptJumpSpeedX = RandomFloat(8) + 5.0f;
                scriptJumpSpeedY = 12.5f;
                scriptJumpGravity = 0.4f;
                SetAction(702);
                state = 2;
            }
        } else if (state == 4 && alive && idle) {
            SetAction(711);
            state = 3;
        }
        return;
    }
    if (phaseStarted && IsInHitReaction()) {
        state = 1;
        timer = 180;
    }
    if (state == 0) {
        open();
    } else if (state == 1) {
        if (actionId == 725) state = 2;
        if (idle) {
            TurnToOpponent();
            SetAction(725);
            state = 2;
            timer = 60;
        }
    } else if (state == 2 && alive && actionId == 725 && timer <= 0) {
        SetAction(721);
    }
}

// ---- Story-script commands --------------------------------------------------------

bool Jandra::RunCharacterScriptCommand(int32_t command) {
    bool wait = false;
    if (RunSharedStoryCommand(*this, command, wait)) return wait;
    auto pose = [this](int32_t sequence) {
        SetAction(788);
        SelectSequence(sequence);
    };
    auto standAt = [this](float ex, int8_t f) {
        speedX = 0.0f;
        SetAction(kActionStoryCardPhase);
        x = ex;
        facing = f;
    };
    auto pace = [this](float ex, int8_t f) {
        x = ex;
        facing = f;
        SetAction(780);
    };
    switch (command) {
        case 3:
            FixStoryCamera(*this, false);
            groundAwareMovement = 1;
            return false;
        case 20:
            x = 100.0f;
            y = 0.0f;
            ClearVelocity();
            SetAction(kActionStand);
            return false;
        case 50: EnterStoryScene(*this, 797, 0.0f, 240.0f, 13.0f); return false;
        case 300: pace(480.0f, 1); return false;
        case 301: standAt(480.0f, -1); return false;
        case 302:
            pose(1);
            facing = 1;
            return false;
        case 303: SetActionSequence(788, 9); return false;
        case 305: SetActionSequence(788, 11); return false;
        case 309: SetActionSequence(788, 13); return false;
        case 312: SetActionSequence(788, 22); return false;
        case 314: SetActionSequence(788, 26); return false;
        case 315: SetActionSequence(788, 28); return false;
        case 304: SetAction(791); return false;
        case 306:
            if (g_battleShellSeam.startScreenFadeOut)
                g_battleShellSeam.startScreenFadeOut(kOpaqueBlack, 60);
            return false;
        case 307:
            floatWork1 = 4.0f;
            flightAngle = 0.0f;
            return false;
        case 308:
            // The camera rises by the first value, which shrinks by 0.05 an update.
            FixCameraCentreX(1, 640.0f);
            flightAngle += floatWork1;
            floatWork1 -= 0.05f;
            FixCameraHeight(1, flightAngle);
            FixCameraScale(1, 1.0f);
            return floatWork1 > 0.0f;
        case 310:
            SetActionSequence(788, 15);
            x = 480.0f;
            facing = 1;
            y = 960.0f;
            speedY = -15.0f;
            gravity = 0.5f;
            return false;
        case 311: return !(actionId == 788 && sequenceIndex == 6);
        case 313: return actionId == 788;
        case 400: pace(800.0f, -1); return false;
        case 401: standAt(800.0f, 1); return false;
        case 402: pose(7); return false;
        case 403: pose(1); return false;
        case 404: pose(3); return false;
        case 406: pose(5); return false;
        case 407: pose(6); return false;
        case 405:
            pose(1);
            facing = -1;
            return false;
        default: return true;
    }
}
