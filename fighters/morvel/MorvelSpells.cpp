// Morvel's spells (not built yet: every id falls through).
#include "fighters/morvel/Morvel.h"

bool Morvel::StartSpell() { return false; }
bool Morvel::UpdateSpell() { return false; }
