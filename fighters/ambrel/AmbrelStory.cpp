// Ambrel's story side: the card-phase declaration 770 and the entrances
// 795, 797 and 798, the card-driven control of story phases and Ambrel's own
// story-script commands.
#include <algorithm>

#include "battle/StoryScriptCommands.h"
#include "common/fighters/ambrel/AmbrelControl.h"
#include "common/fighters/ambrel/AmbrelSteps.h"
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
    if (ambrel_steps::EntranceStep(*this)) return;
    AdvanceInto(actionId == 798 ? kActionStoryCardPhase : kActionStand);
}

// ---- Card-driven control ----

namespace {

// The layout the control both games' Ambrel share reads.
struct ControlView {
    Ambrel& a;
    int16_t& actionId;
    float& x;
    int8_t& facing;
    int16_t& ControlStep() { return a.fighterCounters[kStep]; }
    int16_t& ControlTimer() { return a.fighterCounters[kTimer]; }
    float& WalkSpeedForward() { return a.scriptWalkSpeed1; }
    float& WalkSpeedBack() { return a.scriptWalkSpeed2; }
    float& LeapSpeedX() { return a.scriptJumpSpeedX; }
    float& LeapSpeedY() { return a.scriptJumpSpeedY; }
    float& LeapGravity() { return a.scriptJumpGravity; }
    bool OpponentStanding() const { return a.target && a.target->health > 0; }
    static bool Built(int16_t action) { return Ambrel::Built(action); }
    // The phase only asks for 750 and declares nothing.
    void RequestAction(int16_t action) { a.specialCommandBits = static_cast<uint32_t>(action); }
    void SetAction(int16_t action) { a.SetAction(action); }
    void TurnToOpponent() { a.TurnToOpponent(); }
};

}  // namespace

void Ambrel::UpdateCardDrivenControl() {
    const int32_t card = BeginCardDrivenControl();
    if (card < 0 || HandCardDrivenToComputer(card) || card > 19) return;
    ControlView view{*this, actionId, x, facing};
    ambrel_steps::RunCardDrivenControl(view, card);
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
