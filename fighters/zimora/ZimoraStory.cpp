// Zimora under card-driven (story) control and her story-script commands.
#include "fighters/zimora/Zimora.h"

// Her story phases are not built yet: the card-driven fighter fights as the
// computer does.
void Zimora::UpdateCardDrivenControl() { UpdateComputerControlSharedA(); }

// No command of her own yet: every command id is left to the caller.
bool Zimora::RunCharacterScriptCommand(int32_t) { return false; }
