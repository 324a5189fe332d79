// AmbrelObject: the objects of the spell cards and the story (852..999).
// None is built yet; their ids fall through to the framework's rules.
#include "fighters/ambrel/Ambrel.h"

bool AmbrelObject::StartSpellObject() { return false; }

bool AmbrelObject::UpdateSpellObject() { return false; }
