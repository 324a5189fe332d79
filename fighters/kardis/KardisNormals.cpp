// Kardis's normal attacks 300..418.
#include "fighters/kardis/Kardis.h"

bool Kardis::StartNormal() { return false; }

bool Kardis::UpdateNormal() { return false; }
