// The objects of Kardis's skill cards of slots 2 and 3, and object 848.
#include "fighters/kardis/Kardis.h"

bool KardisObject::StartSkillObjectB() { return false; }

bool KardisObject::UpdateSkillObjectB() { return false; }
