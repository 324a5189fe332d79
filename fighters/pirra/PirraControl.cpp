// Pirra's computer and card-driven control: both bodies are the ones the
// two games' Pirra share (common/fighters/pirra/PirraControl.h). Under the
// card-driven control the front card picks a pattern of her story actions,
// each declared first by 770; the front cards 248..255 hand her to the
// computer.
#include "common/fighters/pirra/PirraControl.h"

#include "battle/ComputerControl.h"
#include "fighters/pirra/Pirra.h"

namespace {

// The card-driven control's words (fighterCounters).
enum : int { kStep = 3, kChoice = 4 };

// The layout the shared control reads, over her fields.
struct ControlView {
    Pirra& p;
    int16_t& actionId;
    float& x;
    int8_t& facing;
    int16_t& ControlStep() { return p.fighterCounters[kStep]; }
    int16_t& ControlChoice() { return p.fighterCounters[kChoice]; }
    void PlanJump(int32_t action, float sx, float sy, float g) { p.PlanJump(action, sx, sy, g); }
    bool Idle() const { return p.actionId == kActionStoryCardPhase || p.actionId == kActionStand; }
    bool OpponentStanding() const { return p.target && p.target->health > 0; }
    float OpponentX() const { return p.target ? p.target->x : p.x; }
    void RequestAction(int16_t action) { p.specialCommandBits = static_cast<uint32_t>(action); }
    void SetAction(int16_t action) { p.SetAction(action); }
    void TurnToOpponent() { p.TurnToOpponent(); }
};

}  // namespace

void Pirra::UpdateComputerControl() {
    pirra_steps::RunComputerControl(static_cast<CharacterEx&>(*this));
}

void Pirra::PlanJump(int32_t action, float sx, float sy, float g) {
    scriptJumpSpeedX = sx;
    scriptJumpSpeedY = sy;
    scriptJumpGravity = g;
    SetAction(action);
}

void Pirra::UpdateCardDrivenControl() {
    const int32_t card = BeginCardDrivenControl();
    if (card < 0 || HandCardDrivenToComputer(card)) return;
    ControlView view{*this, actionId, x, facing};
    pirra_steps::RunCardDrivenControl(view, card);
}
