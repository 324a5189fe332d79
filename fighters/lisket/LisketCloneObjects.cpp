// Lisket: Objects 847..855 (clones and the rapid chain's trail); not built yet. The
// decision does not start these ids (Lisket::Built), so every one of them
// runs the shared rules until this file has them.
#include "fighters/lisket/Lisket.h"

bool LisketObject::StartCloneObject() { return false; }

bool LisketObject::UpdateCloneObject() { return false; }
