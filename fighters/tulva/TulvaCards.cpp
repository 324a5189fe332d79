// Tulva's skill-card moves, spell cards, system cards and story actions.
// None has rules yet: the decision and the card-driven control start none
// of them (BuiltCardAction).
#include "fighters/tulva/Tulva.h"

bool Tulva::BuiltCardAction(int32_t) { return false; }

bool Tulva::StartCardAction() { return false; }

bool Tulva::UpdateCardAction() { return false; }
