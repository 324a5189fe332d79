// Morvel's spellobjects (not built yet: every id falls through).
#include "fighters/morvel/Morvel.h"

bool MorvelObject::StartSpellObject() { return false; }
bool MorvelObject::UpdateSpellObject() { return false; }
