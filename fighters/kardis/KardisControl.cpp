// Kardis's card-driven control and its story-script commands.
#include "fighters/kardis/Kardis.h"

void Kardis::UpdateCardDrivenControl() {}

bool Kardis::RunCharacterScriptCommand(int32_t) { return false; }
