// Ambrel's normal attacks 300..418 and the skill 500.
#include "fighters/ambrel/Ambrel.h"

bool Ambrel::StartNormal() { return false; }

bool Ambrel::UpdateNormal() { return false; }
