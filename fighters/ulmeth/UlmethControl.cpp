// Ulmeth's card-driven control (the hand picks the story patterns) and its
// story-script commands.
#include "battle/StoryScriptCommands.h"
#include "common/battle/BattleCamera.h"
#include "engine/MathUtil.h"
#include "fighters/ulmeth/Ulmeth.h"

namespace {

// The card-driven control's words (fighterCounters): two work words, the
// countdown, the step and one more work word; the opening flag is
// phaseStarted.
enum : int { kWork2 = 0, kWork1 = 1, kTimer = 2, kStep = 3, kWork0 = 4, kWork3 = 5 };

bool Idle(const Character& c) { return c.actionId == 0 || c.actionId == 700; }

}  // namespace

void Ulmeth::StoryJump() {
    const int32_t r = static_cast<int32_t>(RandomInt(16));
    const bool towardCentre = (facing == 1 && x <= 640.0f) || (facing == -1 && x >= 640.0f);
    scriptJumpSpeedX = static_cast<float>(towardCentre ? r - 2 : 2 - r);
    scriptJumpSpeedY = 10.0f + RandomFloat(6);
    scriptJumpGravity = 0.35f + 0.01f * RandomFloat(15);
    SetAction(scriptJumpSpeedX >= 5.0f ? 702 : scriptJumpSpeedX <= -5.0f ? 703 : 701);
}

void Ulmeth::FallingStone() {
    int16_t& timer = fighterCounters[kTimer];
    if ((actionId != 751 && actionId != 759) || !target || target->health <= 0 || health <= 0 ||
        maxHealth <= 0 || timer > 0 || displayCounter <= 0)
        return;
    const auto fraction = [this] {
        return static_cast<float>(health) / static_cast<float>(maxHealth);
    };
    if (fraction() > 0.75f) return;
    SpawnObjectWith(941, target->x, -200.0f, facing, 1, {0.0f, 0.0f, 3.0f}, 3);
    static constexpr int16_t kIntervals[4] = {600, 360, 270, 180};
    timer = kIntervals[MatchLevel()];
    const float f = fraction();
    if (f <= 0.25f)
        timer = static_cast<int16_t>(static_cast<float>(timer) * 0.33f);
    else if (f <= 0.5f)
        timer = static_cast<int16_t>(static_cast<float>(timer) * 0.66f);
}

void Ulmeth::UpdateCardDrivenControl() {
    const int32_t card = BeginCardDrivenControl();
    if (card < 0) return;
    if (HandCardDrivenToComputer(card)) return;
    int16_t& step = fighterCounters[kStep];
    int16_t& timer = fighterCounters[kTimer];
    const bool hitAfterOpening = phaseStarted && IsInHitReaction();
    const bool opening = step == 0 && !phaseStarted && Idle(*this);
    const bool opponentUp = target && target->health > 0;
    if (card >= 0 && card <= 15) {
        const int32_t group = card / 4;
        if (hitAfterOpening) {
            step = static_cast<int16_t>(group == 0 ? 1 + RandomInt(2) : 1);
            timer = group == 0 ? 600 : 180;
            return;
        }
        if (opening) {
            if (group == 0) fighterCounters[kWork3] = 0;
            SetAction(770);
            timer = 600;
            step = group == 0 ? 2 : 1;
            return;
        }
        static constexpr int16_t kPattern[4] = {0, 720, 730, 740};
        if (group == 0) {
            if (step == 1 && opponentUp && Idle(*this)) {
                TurnToOpponent();
                StoryJump();
                step = 2;
            } else if (step == 2) {
                if (opponentUp && Idle(*this)) {
                    TurnToOpponent();
                    SetAction(710);
                    step = 1;
                } else if (!opponentUp) {
                    step = 1;
                }
            }
        } else if (step == 1 && opponentUp && Idle(*this)) {
            TurnToOpponent();
            SetAction(kPattern[group]);
            timer = 60;
            step = group == 2 ? 2 : 1;
        }
        return;
    }
    if (card >= 16 && card <= 19) {
        if (hitAfterOpening) {
            step = static_cast<int16_t>(1 + RandomInt(2));
            timer = 180;
            return;
        }
        if (opening) {
            SetAction(773);
            step = 1;
            return;
        }
        FallingStone();
        if (step == 1 && Idle(*this)) SetAction(759);
    }
}

bool Ulmeth::RunCharacterScriptCommand(int32_t command) {
    bool wait = false;
    switch (command) {
        case 3:
            FixStoryCamera(*this, false);
            groundAwareMovement = 1;
            return false;
        case 50: EnterStoryScene(*this, 797, 70.0f, 240.0f, 15.0f); return false;
        case 101:
            x = 640.0f;
            y = 600.0f;
            SetAction(780);
            return false;
        case 400:
            x = 560.0f;
            y = 1000.0f;
            facing = -1;
            SetActionSequence(780, 1);
            return false;
        case 401:
            facing = -1;
            SetActionSequence(780, 3);
            return false;
        case 402: SetAction(788); return false;
        case 403: SetActionSequence(788, 2); return false;
        case 404: SetActionSequence(788, 4); return false;
        case 405: SetActionSequence(780, 4); return false;
        case 406: SetActionSequence(780, 8); return false;
        case 407:
            facing = -1;
            SetActionSequence(780, 11);
            return false;
        case 408: SetActionSequence(788, 6); return false;
        case 409: return !(actionId == 788 && sequenceIndex == 7);
        case 410:
            facing = -1;
            SetActionSequence(780, 16);
            return false;
        case 499: SetStageOffset(0.0f, 0.0f); return false;
        default: break;
    }
    // The commands the story opponents share; one Ulmeth does not know
    // finishes at once, so that a scene never waits on it for ever.
    if (RunSharedStoryCommand(*this, command, wait)) return wait;
    return false;
}
