// Lisket: Skill-card moves 540..571; not built yet. The
// decision does not start these ids (Lisket::Built), so every one of them
// runs the shared rules until this file has them.
#include "fighters/lisket/Lisket.h"

bool Lisket::StartLaterSkill() { return false; }

bool Lisket::UpdateLaterSkill() { return false; }
