// The computer controller's one instance on this game's fighter layout.
#include "battle/ComputerControl.h"

#include "common/battle/ComputerControlImpl.h"

template class computer::BasicController<CharacterEx>;
