// Morvel's skills (not built yet: every id falls through).
#include "fighters/morvel/Morvel.h"

bool Morvel::StartSkill() { return false; }
bool Morvel::UpdateSkill() { return false; }
