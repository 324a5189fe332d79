// Grobb's objects of the spell cards and the story attacks (850..998).
#include "fighters/grobb/Grobb.h"

bool GrobbObject::StartSpellObject() { return false; }
bool GrobbObject::UpdateSpellObject() { return false; }
