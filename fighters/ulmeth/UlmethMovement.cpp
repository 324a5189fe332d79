#include "fighters/ulmeth/Ulmeth.h"

bool Ulmeth::StartMovement() { return false; }

bool Ulmeth::UpdateMovement() { return false; }
