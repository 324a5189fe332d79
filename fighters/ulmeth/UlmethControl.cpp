// Ulmeth's card-driven control and story-script commands.
#include "fighters/ulmeth/Ulmeth.h"

void Ulmeth::UpdateCardDrivenControl() {}

bool Ulmeth::RunCharacterScriptCommand(int32_t) { return false; }
