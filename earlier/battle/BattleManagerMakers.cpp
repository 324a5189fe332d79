#include "earlier/battle/BattleManager.h"
#include "earlier/battle/BattleManagerArcade.h"
#include "earlier/battle/BattleManagerStory.h"
#include "earlier/battle/BattleSingletons.h"

namespace dorna {

void InstallBattleManagerMakers() {
    g_battleObjectMakers.createBattleManager = [](int32_t kind) {
        switch (kind) {
            case kBattleManagerArcade: g_battleManager = new CBattleManagerArcade(); break;
            case kBattleManagerStory: g_battleManager = new CBattleManagerStory(); break;
            default: g_battleManager = new CBattleManager(); break;
        }
    };
}

}  // namespace dorna
