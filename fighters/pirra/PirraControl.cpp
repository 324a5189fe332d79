// Pirra's computer and card-driven control. Her computer opponent is the
// first shared routine with its two rising commands (set in her
// constructor); her card-driven patterns are not written yet: under them she
// plays as the computer does only for the front cards 248..255.
#include "fighters/pirra/Pirra.h"

void Pirra::UpdateComputerControl() { UpdateComputerControlSharedA(); }

void Pirra::UpdateCardDrivenControl() {
    const int32_t card = BeginCardDrivenControl();
    if (card < 0) return;
    HandCardDrivenToComputer(card);
}
