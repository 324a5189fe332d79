// The two computer opponents most fighters of both games share, as rows the
// controller walks on the fighter layout C: the first routine, and the
// second with its own rows and a distance gap in which no plan is chosen.
// Each game's CharacterEx runs them from its ComputerControl.cpp, where its
// ComputerLayout and its BasicController instance live.
#pragma once

#include "common/battle/ComputerControl.h"

namespace computer {

// The rows of one shared routine.
struct RoutineRows {
    std::span<const FollowUpRows> followUps;
    std::span<const Rule> dash;
    ReactionRows reactions;
    const PlanTable* (*tableFor)(const Situation&);
};
extern const RoutineRows kRoutineA;
extern const RoutineRows kRoutineB;

// One frame of a shared routine on the layout's routine words. A fighter
// whose layout keeps no rising-command flag asks for its rising commands
// with `risingCommands`.
template <class C>
void RunSharedRoutine(C& self, const RoutineRows& rows, bool risingCommands = false) {
    const RoutineWords w = ComputerLayout<C>::Routine(self);
    BasicController<C> k(self, w.roll, w.plan, w.timer, w.planRoll, w.frameRoll);
    if (!k.Prologue()) return;
    if (risingCommands) k.risingCommands = true;
    k.FollowUp(rows.followUps, rows.dash);
    k.React(rows.reactions);
    k.RunPlan(rows.tableFor);
}

}  // namespace computer
