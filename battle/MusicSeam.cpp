#include "battle/MusicSeam.h"

BattleMusicSeam g_battleMusicSeam;
