// Jandra's spell cards 600..689.
#include "fighters/jandra/Jandra.h"

bool Jandra::StartSpellCard() { return false; }
bool Jandra::UpdateSpellCard() { return false; }
