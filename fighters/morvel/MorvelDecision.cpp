// Morvel's input decision and its card-driven control.
#include "fighters/morvel/Morvel.h"

bool Morvel::Built(int32_t action) { return action < 300 || BuiltCardAction(action); }

void Morvel::DecideAction() {
    int16_t level = 0;
    if (OpenDecision(level)) return;
}

void Morvel::UpdateCardDrivenControl() {}
