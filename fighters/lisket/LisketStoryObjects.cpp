// Lisket: Objects 900..999 of the story and the guard glow; not built yet. The
// decision does not start these ids (Lisket::Built), so every one of them
// runs the shared rules until this file has them.
#include "fighters/lisket/Lisket.h"

bool LisketObject::StartStoryObject() { return false; }

bool LisketObject::UpdateStoryObject() { return false; }
