// Lisket's input decision: turns this frame's stick, buttons, commands and
// front card into at most one new action; the first check that starts one
// ends the call.
#include "fighters/lisket/Lisket.h"

bool Lisket::Built(int32_t action) {
    return action < 500 || (action >= 500 && action <= 533) || (action >= 540 && action <= 573) ||
           (action >= 600 && action <= 611) || action == 650 || action == 652 || action == 655 ||
           action == 695 || action == 696 || action == 710 || action == 725 || action == 726 ||
           action == 730;
}

void Lisket::DecideAction() {
    int16_t level = 0;
    if (OpenDecision(level)) return;
}
