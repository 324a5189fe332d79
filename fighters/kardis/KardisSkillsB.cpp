// Kardis's skill-card actions of slots 2 (cards 102, 106, 110: 540..553) and
// 3 (cards 103, 107, 111: 560..573).
#include "fighters/kardis/Kardis.h"

bool Kardis::StartSkillB() { return false; }

bool Kardis::UpdateSkillB() { return false; }
