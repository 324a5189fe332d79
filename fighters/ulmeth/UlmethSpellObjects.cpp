#include "fighters/ulmeth/Ulmeth.h"

bool UlmethObject::StartSpellObject() { return false; }

bool UlmethObject::UpdateSpellObject() { return false; }
