// Grobb's spell cards 600..657 and the card actions 695, 696.
#include "fighters/grobb/Grobb.h"

bool Grobb::UpdateSpellCard() { return false; }
