// Lisket: Objects 815..827 of the second to fourth skills; not built yet. The
// decision does not start these ids (Lisket::Built), so every one of them
// runs the shared rules until this file has them.
#include "fighters/lisket/Lisket.h"

bool LisketObject::StartSkillObject() { return false; }

bool LisketObject::UpdateSkillObject() { return false; }
