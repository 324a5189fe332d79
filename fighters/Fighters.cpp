#include "fighters/Fighters.h"

#include "battle/CharacterManager.h"
#include "fighters/bexla/Bexla.h"

void InstallFighters() { g_characterFactorySeam.construct[kBexlaCharacterId] = &CreateBexla; }
