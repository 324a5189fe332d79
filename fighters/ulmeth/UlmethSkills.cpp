#include "fighters/ulmeth/Ulmeth.h"

bool Ulmeth::StartSkill() { return false; }

bool Ulmeth::UpdateSkill() { return false; }
