// The objects of Kardis's normal attacks, 800..809.
#include "fighters/kardis/Kardis.h"

bool KardisObject::StartNormalObject() { return false; }

bool KardisObject::UpdateNormalObject() { return false; }
