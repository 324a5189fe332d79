// The computer controller's one instance on this game's fighter layout, and
// the shared routines on it.
#include "earlier/battle/ComputerControl.h"

#include "common/battle/ComputerControlImpl.h"
#include "common/battle/ComputerRoutines.h"

template class computer::BasicController<dorna::CharacterEx>;

namespace dorna {

void CharacterEx::UpdateComputerControlSharedA() {
    computer::RunSharedRoutine(*this, computer::kRoutineA);
}

void CharacterEx::UpdateComputerControlSharedB() {
    computer::RunSharedRoutine(*this, computer::kRoutineB);
}

}  // namespace dorna
