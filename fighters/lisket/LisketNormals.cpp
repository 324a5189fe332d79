// Lisket's normal attacks 300..418.
#include "fighters/lisket/Lisket.h"

bool Lisket::StartNormal() { return false; }

bool Lisket::UpdateNormal() { return false; }
