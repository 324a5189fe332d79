// Tulva's objects of the skill cards, spell cards and the story. None has
// rules yet; no built action creates one.
#include "fighters/tulva/Tulva.h"

bool TulvaObject::StartCardObject() { return false; }

bool TulvaObject::UpdateCardObject() { return false; }
