// The framework's names for the families of steps a fighter writes for
// itself. A fighter's class that defines every step of a family declares
// the family with its one line here; each step is then defined in the
// fighter's own files. A fighter that lacks a step, gives one arguments or
// defines the steps of a family in different areas declares its steps one
// by one instead.
#pragma once

#include "battle/ActionTable.h"

// The rows of the movement steps (FIGHTER_MOVEMENT_STEPS) for the ids most
// fighters give them: the get-ups 197..199, the forward and back dashes 200
// and 201 with their guard cancels 223 and 224, the air dashes 202..203 and
// 225..226, the high jumps 208..212 and 220..222 and the flight 214. A
// fighter whose ids differ writes its own rows; the family line makes this
// a friend of the fighter's class.
template <class F>
struct StandardMovementRows {
    static bool Run(F& f) {
        static constexpr ActionRow<F> kRows[] = {
            {197, 199, &F::UpdateGetUp},       {200, 200, &F::UpdateForwardDash},
            {223, 223, &F::UpdateForwardDash}, {201, 201, &F::UpdateBackDash},
            {224, 224, &F::UpdateBackDash},    {202, 203, &F::UpdateAirDash},
            {225, 226, &F::UpdateAirDash},     {208, 212, &F::UpdateHighJump},
            {220, 222, &F::UpdateHighJump},    {214, 214, &F::UpdateFlight},
        };
        return RunActionRow(f, kRows);
    }
};

// Runs f's movement step for its action by the standard rows; false when
// the action is none of theirs.
template <class F>
bool RunStandardMovementRows(F& f) {
    return StandardMovementRows<F>::Run(f);
}

// The steps of the movement ids every fighter has: the get-ups 197..199
// (the rolls and the rise in place), the forward dash 200, the back dash
// 201, the air dashes 202..203, the high jumps 208..212 and the flight 214;
// most fighters give the guard cancels 220..226 the same steps. The
// fighter's movement table names them for its ids, or runs them by
// `StandardMovementRows`.
#define FIGHTER_MOVEMENT_STEPS            \
    template <class>                      \
    friend struct ::StandardMovementRows; \
    void UpdateGetUp();                   \
    void UpdateForwardDash();             \
    void UpdateBackDash();                \
    void UpdateAirDash();                 \
    void UpdateHighJump();                \
    void UpdateFlight()

// The rules of a decision kept in the usual order (`DecideInButtonOrder`):
// the hand card, the special commands, then buttons 1, 2 and 3, each at the
// decision's cancel level and true when it acted.
#define FIGHTER_BUTTON_DECISION_STEPS \
    bool TryHandCard(int16_t level);  \
    bool TryCommands(int16_t level);  \
    bool TryA(int16_t level);         \
    bool TryB(int16_t level);         \
    bool TryC(int16_t level)

// The overrides of Character a fighter's class file defines: the head of
// the update with the dispatch of the running action, the start of an
// action and the round's reset. The decision, the card-driven and computer
// control and the script commands are declared with the areas that define
// them.
#define FIGHTER_CLASS_OVERRIDES  \
    void Update() override;      \
    void StartAction() override; \
    void ResetForRound() override

// A content area's entry pair: Start<Area> begins the running action when
// it is one of the area's, Update<Area> runs one update of it; each is true
// when the action was the area's and false to hand it to the next area.
#define FIGHTER_AREA_STEPS(Area) \
    bool Start##Area();          \
    bool Update##Area()

// An object's own pair of steps: Start<Name> sets it up as it is made,
// Update<Name> runs one update of it. Name is its id, or a word with the id.
#define FIGHTER_OBJECT_STEPS(Name) \
    void Start##Name();            \
    void Update##Name()
