// Ulmeth's input decision.
#include "fighters/ulmeth/Ulmeth.h"

bool Ulmeth::Built(int32_t action) { return BuiltCardAction(action); }

void Ulmeth::DecideAction() {
    int16_t level = 0;
    OpenDecision(level);
}
