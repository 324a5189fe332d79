// Kardis's input decision: turns this frame's stick, buttons, commands and
// front card into at most one new action.
#include "fighters/kardis/Kardis.h"

bool Kardis::Built(int32_t action) { return action < 300 || BuiltByCards(action); }

void Kardis::DecideAction() {
    int16_t level = 0;
    OpenDecision(level);
}
