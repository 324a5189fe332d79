// Pirra's computer and card-driven control. Pirra's own computer routine is
// not written yet: until it is, the first shared routine drives her, and the
// decision's gate keeps it from starting any action without code.
#include "fighters/pirra/Pirra.h"

void Pirra::UpdateComputerControl() { UpdateComputerControlSharedA(); }

void Pirra::UpdateCardDrivenControl() {
    const int32_t card = BeginCardDrivenControl();
    if (card < 0) return;
    HandCardDrivenToComputer(card);
}
