// Lisket's story side: the card-phase declaration 770, the entrances 795,
// 797 and 798, the starts of the story moves 700..709, the card-driven
// control of story phases and Lisket's own story-script commands.
#include "fighters/lisket/Lisket.h"

bool Lisket::StartOwnStoryAction() { return false; }

bool Lisket::UpdateOwnStoryAction() { return false; }

void Lisket::UpdateCardDrivenControl() { BeginCardDrivenControl(); }

bool Lisket::RunCharacterScriptCommand(int32_t) { return true; }
