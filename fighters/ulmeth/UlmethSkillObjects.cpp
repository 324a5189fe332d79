#include "fighters/ulmeth/Ulmeth.h"

bool UlmethObject::StartSkillObject() { return false; }

bool UlmethObject::UpdateSkillObject() { return false; }
