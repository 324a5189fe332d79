// Lisket: Skill-card moves 500..533; not built yet. The
// decision does not start these ids (Lisket::Built), so every one of them
// runs the shared rules until this file has them.
#include "fighters/lisket/Lisket.h"

bool Lisket::StartSpecial() { return false; }

bool Lisket::UpdateSpecial() { return false; }
