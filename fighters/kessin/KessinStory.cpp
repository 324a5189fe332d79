// Kessin's card-driven control and script commands. Its own story actions
// and commands are not built yet: in story phases the shared computer
// opponent drives Kessin, and its own command numbers end at once.
#include "fighters/kessin/Kessin.h"

void Kessin::UpdateCardDrivenControl() { UpdateComputerControlSharedA(); }

bool Kessin::RunCharacterScriptCommand(int32_t) { return false; }
