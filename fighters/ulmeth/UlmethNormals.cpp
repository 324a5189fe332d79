#include "fighters/ulmeth/Ulmeth.h"

bool Ulmeth::StartNormal() { return false; }

bool Ulmeth::UpdateNormal() { return false; }
