// The content areas whose rules Kardis does not have yet: skill slots 0 and
// 1, the spell cards and the story actions, with their objects. Each pair
// answers "not handled" so the ids fall through to the common actions; the
// decision's Built gate keeps them from being started.
#include "fighters/kardis/Kardis.h"

bool Kardis::StartSkillA() { return false; }
bool Kardis::UpdateSkillA() { return false; }
bool Kardis::StartSpell() { return false; }
bool Kardis::UpdateSpell() { return false; }
bool Kardis::StartStory() { return false; }
bool Kardis::UpdateStory() { return false; }

bool KardisObject::StartSkillObjectA() { return false; }
bool KardisObject::UpdateSkillObjectA() { return false; }
bool KardisObject::StartSpellObject() { return false; }
bool KardisObject::UpdateSpellObject() { return false; }
bool KardisObject::StartStoryObject() { return false; }
bool KardisObject::UpdateStoryObject() { return false; }
