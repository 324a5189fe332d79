#include "fighters/ulmeth/Ulmeth.h"

bool Ulmeth::StartStoryAction() { return false; }

bool Ulmeth::UpdateStoryAction() { return false; }
