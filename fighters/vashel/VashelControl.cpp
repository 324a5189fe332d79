// Vashel's computer opponent on this game's layout: the body both games
// share (common/fighters/vashel/VashelComputerImpl.h).
#include "battle/ComputerControl.h"
#include "common/fighters/vashel/VashelComputerImpl.h"
#include "fighters/vashel/Vashel.h"

template void computer::RunVashelComputer<CharacterEx>(CharacterEx&, int32_t);

void Vashel::UpdateComputerControl() {
    computer::RunVashelComputer<CharacterEx>(*this, placedCount);
}
