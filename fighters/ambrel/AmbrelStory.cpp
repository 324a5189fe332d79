// Ambrel's story side: the card-phase declaration 770 and the entrances
// 795, 797 and 798, the card-driven control of story phases and Ambrel's own
// story-script commands.
#include "fighters/ambrel/Ambrel.h"

bool Ambrel::StartOwnStoryAction() { return false; }

bool Ambrel::UpdateOwnStoryAction() { return false; }

void Ambrel::UpdateCardDrivenControl() {}

bool Ambrel::RunCharacterScriptCommand(int32_t) { return true; }
