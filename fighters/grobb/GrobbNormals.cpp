// Grobb's normal attacks 300..418.
#include "fighters/grobb/Grobb.h"

bool Grobb::UpdateNormal() { return false; }
