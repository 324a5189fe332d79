// Ambrel's input decision: turns this frame's stick, buttons, commands and
// front card into at most one new action; the first check that starts one
// ends the call.
#include "fighters/ambrel/Ambrel.h"

bool Ambrel::Built(int32_t action) { return action < 300 || BuiltCardAction(action); }

void Ambrel::DecideAction() {
    int16_t level = 0;
    OpenDecision(level);
}
