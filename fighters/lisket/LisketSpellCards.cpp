// Lisket: Spell-card and card-use actions 600..730; not built yet. The
// decision does not start these ids (Lisket::Built), so every one of them
// runs the shared rules until this file has them.
#include "fighters/lisket/Lisket.h"

bool Lisket::StartSpell() { return false; }

bool Lisket::UpdateSpell() { return false; }
