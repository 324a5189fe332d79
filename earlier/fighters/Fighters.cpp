#include "earlier/fighters/Fighters.h"

#include "earlier/battle/CharacterManager.h"
#include "earlier/fighters/bexla/Bexla.h"

namespace dorna {

void InstallEarlierFighters() { g_characterFactorySeam.construct[kBexlaCharacterId] = CreateBexla; }

}  // namespace dorna
