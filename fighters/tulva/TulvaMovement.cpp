// Tulva's movement actions 0..226.
#include "fighters/tulva/Tulva.h"

bool Tulva::StartMovement() { return false; }

bool Tulva::UpdateMovement() { return false; }
