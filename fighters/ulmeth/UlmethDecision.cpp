// Ulmeth's input decision.
#include "fighters/ulmeth/Ulmeth.h"

bool Ulmeth::Built(int32_t) { return false; }

void Ulmeth::DecideAction() {
    int16_t level = 0;
    OpenDecision(level);
}
