// Jandra's skill-card specials 500..599.
#include "fighters/jandra/Jandra.h"

bool Jandra::StartSpecial() { return false; }
bool Jandra::UpdateSpecial() { return false; }
