// Jandra's system-card, story and scene actions, the card-driven control of
// a story opponent and its own story-script commands.
#include "fighters/jandra/Jandra.h"

bool Jandra::StartStoryAction() { return false; }
bool Jandra::UpdateStoryAction() { return false; }
void Jandra::UpdateStoryPhase() {}
void Jandra::UpdateCardDrivenControl() {}
bool Jandra::RunCharacterScriptCommand(int32_t) { return false; }
