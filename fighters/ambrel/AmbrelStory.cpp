// Ambrel's story side: the card-phase declaration 770 and the entrances
// 795, 797 and 798, the card-driven control of story phases and Ambrel's own
// story-script commands.
#include <algorithm>

#include "battle/StoryScriptCommands.h"
#include "engine/MathUtil.h"
#include "fighters/ambrel/Ambrel.h"

namespace {

// The card-driven control's words (the shared story phase's layout).
enum : int { kTimer = 2, kStep = 3 };

}  // namespace

// ---- Story actions ----

bool Ambrel::StartOwnStoryAction() {
    if (actionId != 797 && actionId != 798) return false;
    ClearVelocity();
    PlaySystemSe(31);
    Launch(12.0f, 0.0f, 0.5f);
    actionWork1 = 0;
    return true;
}

bool Ambrel::UpdateOwnStoryAction() {
    switch (actionId) {
        case 770: StoryDeclarationStep(8); return true;
        case 795: StoryDropStep(true, true); return true;
        case 797:
        case 798: UpdateEntrance(); return true;
        default: return false;
    }
}

void Ambrel::UpdateEntrance() {
    const bool right = actionId == 798;
    const float stop = right ? 800.0f : 480.0f;
    if (sequenceIndex <= 2) {
        speedY -= gravity;
        if (HasLanded()) {
            SelectSequence(3);
            PlaySystemSe(30);
            y = GetGroundHeight();
            speedY = 0.0f;
            return;
        }
    } else if (sequenceIndex == 3) {
        speedX -= 0.75f;
        if (speedX < 0.0f) {
            speedX = 0.0f;
            x = stop;
        }
        x = right ? std::max(x, stop) : std::min(x, stop);
    }
    AdvanceInto(right ? kActionStoryCardPhase : kActionStand);
}

// ---- Card-driven control ----

void Ambrel::ControlWalk() {
    int16_t& timer = fighterCounters[kTimer];
    if ((facing == 1 && x < 180.0f) || (facing == -1 && x > 1100.0f)) {
        scriptWalkSpeed1 = 5.0f;
        timer = static_cast<int16_t>(60 + RandomInt(30));
        SetAction(705);
        return;
    }
    const bool forward = RandomInt(100) > 50;
    if (forward)
        scriptWalkSpeed1 = 4.0f;
    else
        scriptWalkSpeed2 = -4.0f;
    timer = static_cast<int16_t>(30 + RandomInt(60));
    SetAction(forward ? 705 : 706);
}

void Ambrel::ControlWalkEnd() {
    if ((actionId != 705 && actionId != 706) || fighterCounters[kTimer] > 0) return;
    fighterCounters[kStep] = 1;
    SetAction(kActionStoryCardPhase);
}

void Ambrel::UpdateCardDrivenControl() {
    const int32_t card = BeginCardDrivenControl();
    if (card < 0 || HandCardDrivenToComputer(card) || card > 19) return;
    int16_t& step = fighterCounters[kStep];
    const bool idle = actionId == kActionStoryCardPhase || actionId == kActionStand;
    const bool ready = idle && target && target->health > 0;
    // Starts a story move Ambrel has rules for; the step moves on with it.
    const auto start = [this, &step](int32_t action, int16_t next) {
        if (!Built(action)) return;
        SetAction(action);
        step = next;
    };
    if (card >= 16) {
        // The phase only asks for 750 and declares nothing; Ambrel has no
        // rules for 750, so the request is never made (it would freeze her).
        if (actionId != 750 && Built(750)) specialCommandBits = 750;
        return;
    }
    if (step == 0) {
        if (idle) start(770, 1);
        return;
    }
    switch (card / 4) {
        case 0:
            if (step == 1) {
                if (ready) start(710, 2);
            } else if (step == 2) {
                if (ready) start(711, 3);
            } else if (step == 3 && ready) {
                TurnToOpponent();
                ControlWalk();
            } else if (step == 3) {
                ControlWalkEnd();
            }
            return;
        case 1:
            if (step == 1 && ready) {
                TurnToOpponent();
                scriptJumpSpeedX = 10.0f - static_cast<float>(RandomInt(20));
                scriptJumpSpeedY = 10.0f + static_cast<float>(RandomInt(4));
                scriptJumpGravity = 0.5f;
                start(701, 2);
            } else if (step == 2 && ready && Built(720)) {
                TurnToOpponent();
                start(720, 1);
            }
            return;
        case 2:
            if (step == 1 && ready) {
                start(730, 2);
            } else if (step == 2) {
                if (!ready) {
                    ControlWalkEnd();
                    return;
                }
                TurnToOpponent();
                if (RandomInt(100) < 50 && Built(732))
                    start(732, 1);
                else
                    ControlWalk();
            }
            return;
        default:
            // Action 740 has no rules of Ambrel's or the framework's: the
            // fighter would stand frozen in it, so the phase stays idle.
            if (step == 1 && idle) start(740, 2);
            return;
    }
}

// ---- Script commands ----

// The story commands whose meaning Ambrel shares with the other story
// opponents.
constexpr int16_t kSharedStoryCommands[] = {4,   5,   6,   7,   8,   11,  51,
                                            101, 102, 105, 106, 110, 111, 121};

bool Ambrel::RunCharacterScriptCommand(int32_t command) {
    if (bool wait = false; RunDescentStoryCommand(*this, command, wait)) return wait;
    switch (command) {
        case 9: LeapInFromLeft(*this, 795, 2.0f, 6.0f, 15.0f); return false;
        case 50:
            x = 70.0f;
            y = 240.0f;
            SetAction(797);
            return false;
        case 103: StartStoryParticles(*this, 12); return false;
        case 113: SetDisplayedWeather(12); return false;
        case 120: LeapInFromLeft(*this, 796, 0.0f, 13.0f, 15.0f); return false;
        default: return RunTakenStoryCommand(*this, command, kSharedStoryCommands);
    }
}
