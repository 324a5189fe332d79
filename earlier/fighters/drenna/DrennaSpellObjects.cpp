// The objects of Drenna's spell cards and scripted actions, 850..930.
#include "earlier/fighters/drenna/Drenna.h"

namespace dorna {

bool DrennaObject::StartSpellObject() { return false; }

bool DrennaObject::UpdateSpellObject() { return false; }

}  // namespace dorna
