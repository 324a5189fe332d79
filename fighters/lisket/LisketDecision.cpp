// Lisket's input decision: turns this frame's stick, buttons, commands and
// front card into at most one new action; the first check that starts one
// ends the call.
#include "fighters/lisket/Lisket.h"

bool Lisket::Built(int32_t action) { return action < 500; }

void Lisket::DecideAction() {
    int16_t level = 0;
    if (OpenDecision(level)) return;
}
