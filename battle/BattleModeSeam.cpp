#include "battle/BattleModeSeam.h"

BattleModeSeam g_battleModeSeam;
