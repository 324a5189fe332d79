#include "fighters/ulmeth/Ulmeth.h"

bool Ulmeth::StartSpell() { return false; }

bool Ulmeth::UpdateSpell() { return false; }
