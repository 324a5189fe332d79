// Grobb's computer and card-driven control.
#include "fighters/grobb/Grobb.h"

void Grobb::UpdateComputerControl() {}
void Grobb::UpdateCardDrivenControl() {}
