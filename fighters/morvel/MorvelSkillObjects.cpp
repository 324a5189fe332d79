// Morvel's skillobjects (not built yet: every id falls through).
#include "fighters/morvel/Morvel.h"

bool MorvelObject::StartSkillObject() { return false; }
bool MorvelObject::UpdateSkillObject() { return false; }
