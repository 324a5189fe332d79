// Lisket's movement actions 0..226 and the starts of her hit reactions.
#include "fighters/lisket/Lisket.h"

bool Lisket::StartMovement() { return false; }

bool Lisket::UpdateMovement() { return false; }
