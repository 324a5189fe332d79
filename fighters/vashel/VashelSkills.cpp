// Vashel's skill-card actions 500..571. The skills whose dolls are not built
// yet are left out here and in the decision (VashelDecision.cpp), so nothing
// reaches them.
#include "fighters/vashel/Vashel.h"

bool Vashel::StartSkill() { return false; }
bool Vashel::UpdateSkill() { return false; }

bool VashelObject::StartSkillObject() { return false; }
bool VashelObject::UpdateSkillObject() { return false; }
