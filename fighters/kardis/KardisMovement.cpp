// Kardis's movement actions 0..226.
#include "fighters/kardis/Kardis.h"

bool Kardis::StartMovement() { return false; }

bool Kardis::UpdateMovement() { return false; }
