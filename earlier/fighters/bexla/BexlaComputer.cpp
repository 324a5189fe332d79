// Bexla's computer opponent: the body both games' Bexla share, on this
// game's layout. It writes the stick, the button counters and the command
// words that Bexla's decision reads.
#include "common/fighters/bexla/BexlaComputerImpl.h"
#include "earlier/battle/ComputerControl.h"
#include "earlier/fighters/bexla/Bexla.h"

template void computer::RunBexlaComputer<dorna::CharacterEx>(dorna::CharacterEx&);

namespace dorna {

void Bexla::UpdateComputerControl() { computer::RunBexlaComputer<CharacterEx>(*this); }

}  // namespace dorna
