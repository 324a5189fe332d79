// Ambrel's skill-card moves 501..571 (500 is with the normal attacks). None
// is built yet; the decision starts none of them (Ambrel::Built).
#include "fighters/ambrel/Ambrel.h"

bool Ambrel::StartSkill() { return false; }

bool Ambrel::UpdateSkill() { return false; }
