// Grobb's phase declarations, final story phase and scripted landings.
#include "fighters/grobb/Grobb.h"

bool Grobb::UpdateFinal() { return false; }
