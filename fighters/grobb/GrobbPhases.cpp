// Grobb's boss movement 707..709 and card-phase attacks 710..740.
#include "fighters/grobb/Grobb.h"

bool Grobb::UpdatePhaseAttack() { return false; }
