#include "earlier/battle/MenuSeams.h"

#include "earlier/battle/BattleManagerBase.h"

namespace dorna {

BattleMenuSeam g_battleMenuSeam;
MenuManagerSeam g_menuManagerSeam;
int8_t g_cardAwardCount = 0;

void InstallMenuResultEntries() {
    g_menuManagerSeam.storedResult = [](CBattleManagerBase* m) { return m->storedResult; };
    g_menuManagerSeam.setStoredResult = [](CBattleManagerBase* m, int32_t result) {
        m->storedResult = result;
    };
}

}  // namespace dorna
