// Lisket: Objects 856..861 of the spell cards; not built yet. The
// decision does not start these ids (Lisket::Built), so every one of them
// runs the shared rules until this file has them.
#include "fighters/lisket/Lisket.h"

bool LisketObject::StartSpellObject() { return false; }

bool LisketObject::UpdateSpellObject() { return false; }
