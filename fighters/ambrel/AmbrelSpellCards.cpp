// Ambrel's spell cards 600..611, the system cards 695 and 696 and the story
// moves 710..732. None is built yet; the decision starts none of them
// (Ambrel::Built) and the card-driven control skips them.
#include "fighters/ambrel/Ambrel.h"

bool Ambrel::StartSpell() { return false; }

bool Ambrel::UpdateSpell() { return false; }
