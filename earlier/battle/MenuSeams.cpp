#include "earlier/battle/MenuSeams.h"

namespace dorna {

BattleMenuSeam g_battleMenuSeam;
MenuManagerSeam g_menuManagerSeam;
int8_t g_cardAwardCount = 0;

}  // namespace dorna
