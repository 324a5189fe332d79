// Tulva's input decision: turns this frame's stick, buttons, commands and
// front card into at most one new action; the first check that starts one
// ends the call.
#include "fighters/tulva/Tulva.h"

bool Tulva::Built(int32_t action) { return action < 300 || BuiltCardAction(action); }

void Tulva::DecideAction() {
    int16_t level = 0;
    if (OpenDecision(level)) return;
}
