#include "fighters/ulmeth/Ulmeth.h"

bool UlmethObject::StartStoryObject() { return false; }

bool UlmethObject::UpdateStoryObject() { return false; }
