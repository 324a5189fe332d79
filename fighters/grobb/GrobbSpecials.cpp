// Grobb's special moves 500..599.
#include "fighters/grobb/Grobb.h"

bool Grobb::UpdateSpecial() { return false; }
