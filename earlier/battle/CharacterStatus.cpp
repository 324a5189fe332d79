#include "earlier/battle/CharacterEx.h"

namespace dorna {

void CharacterEx::UpdateStatus() {}

void CharacterEx::ResetForRound() { Character::ResetForRound(); }

uint8_t CharacterEx::RunScriptCommand(int32_t command) {
    return RunCharacterScriptCommand(command);
}

}  // namespace dorna
