// The objects of Drenna's specials, 810..818.
#include "earlier/fighters/drenna/Drenna.h"

namespace dorna {

bool DrennaObject::StartSkillObject() { return false; }

bool DrennaObject::UpdateSkillObject() { return false; }

}  // namespace dorna
