// Tovik's system-card actions 695 and 696, the story actions 770, 788, 795,
// 797 and 798, the card-driven control of a story opponent and the story
// script commands.
#include <algorithm>

#include "battle/StoryScriptCommands.h"
#include "engine/MathUtil.h"
#include "fighters/tovik/Tovik.h"

namespace {

// Card-driven control words (fighterCounters): timer and phase.
constexpr int kTimer = 2;
constexpr int kPhase = 3;

}  // namespace

bool Tovik::StartStoryAction() {
    switch (actionId) {
        case 797:
            actionWork1 = 0;
            PlayCharacterSe(5);
            return true;
        case 798:
            PlayCharacterSe(5);
            ClearVelocity();
            Launch(15.0f, 0.0f, 0.5f);
            actionWork1 = 0;
            return true;
        default: return false;
    }
}

bool Tovik::UpdateStoryAction() {
    switch (actionId) {
        case 695:
            if (StartFallIfUnsupported()) return true;
            if (AdvanceInto(0)) return true;
            if (EnteredFrame(0, 4)) {
                PlaySystemSe(55);
                for (int i = 0; i < 3; ++i) Effect(140, 0.0f, 100.0f);
                Effect(141, 0.0f, 100.0f, -1);
                Effect(142, 0.0f, 0.0f, -1);
            }
            return true;
        case 696:
            if (StartFallIfUnsupported()) return true;
            if (frameIndex > 5) speedX = std::max(speedX - 3.0f, 0.0f);
            if (AdvanceInto(0)) return true;
            if (EnteredFrame(4)) {
                speedX = 15.0f;
                Spawn(848, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f});
            }
            SwingAt(5, 29);
            return true;
        case 770: {
            const bool ended = AdvanceFrame();
            if (ended) {
                SetAction(0);
                return true;
            }
            if (EnteredFrame(0, 5)) {
                const int32_t emblem[3] = {0, 0, FloatParameter(1.0f)};
                OpenStoryPhase(2, emblem, 3);
            }
            return true;
        }
        case 788:
            if (AdvanceFrame()) SetAction(kActionStoryCardPhase);
            return true;
        case 795: StoryDropStep(false, true); return true;
        case 797: StoryTumbleStep(480.0f, kActionStand, true); return true;
        case 798: StoryTumbleStep(800.0f, kActionStoryCardPhase, true); return true;
        default: return false;
    }
}

void Tovik::UpdateCardDrivenControl() {
    const int32_t card = BeginCardDrivenControl();
    if (card < 0) return;
    if (HandCardDrivenToComputer(card)) return;
    if (card > 11) return;
    int16_t& timer = fighterCounters[kTimer];
    int16_t& phase = fighterCounters[kPhase];
    const int group = card / 4;  // 0 A, 1 B, 2 C
    const bool idle =
        (actionId == 0 || actionId == kActionStoryCardPhase) && target && target->health > 0;
    if (phaseStarted && IsInHitReaction()) {
        phase = RandomInt(100) > 50 ? 2 : 1;
        timer = 0;
    }
    if (phase == 0 && !phaseStarted && (actionId == 0 || actionId == kActionStoryCardPhase)) {
        timer = 600;
        SetAction(770);
        phase = RandomInt(100) > 50 ? 2 : 1;
        return;
    }
    if (phase == 1 && idle && CardAttackStep(group)) return;
    if (phase == 2 && idle) {
        TurnToOpponent();
        const bool towardCentre = (facing == 1 && x < 640.0f) || (facing == -1 && x >= 640.0f);
        const float size = group == 1 ? 3.0f + RandomInt(3) : 8.0f + RandomInt(8);
        scriptJumpSpeedX = towardCentre ? size : -size;
        scriptJumpSpeedY = RandomInt(50) * 0.1f + (group == 1 ? 5.0f : 10.0f);
        scriptJumpGravity = group == 1 ? 0.25f : 0.75f;
        phase = 1;
        SetAction(701);
    }
}

bool Tovik::RunCharacterScriptCommand(int32_t command) {
    bool wait = false;
    if (RunSharedStoryCommand(*this, command, wait)) return wait;
    switch (command) {
        case 3: FixStoryCamera(*this, false); return false;
        case 30:
            x = 800.0f;
            facing = 1;
            SetAction(kActionStoryCardPhase);
            return false;
        case 50: EnterStoryScene(*this, 797, 70.0f, 240.0f, 15.0f); return false;
        case 400: SetAction(788); return false;
        case 401:
            SetActionSequence(788, 2);
            TurnToOpponent();
            return false;
        case 402: SetActionSequence(788, 4); return false;
        case 403: SetActionSequence(788, 6); return false;
        case 404: SetAction(199); return false;
        default: return true;
    }
}
