#include "fighters/ulmeth/Ulmeth.h"

bool UlmethObject::StartNormalObject() { return false; }

bool UlmethObject::UpdateNormalObject() { return false; }
