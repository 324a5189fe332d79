// Ambrel's movement actions 0..226: stand, crouch, walks, jumps, get-ups,
// dashes, high jumps and flight, and the notation the attack files share.
#include "fighters/ambrel/Ambrel.h"

bool Ambrel::StartMovement() { return false; }

bool Ambrel::UpdateMovement() { return false; }
