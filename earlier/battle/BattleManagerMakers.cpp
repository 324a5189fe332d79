#include "earlier/battle/BattleManager.h"
#include "earlier/battle/BattleManagerArcade.h"
#include "earlier/battle/BattleManagerStory.h"
#include "earlier/battle/BattleSingletons.h"
#include "earlier/battle/Hud.h"
#include "earlier/battle/PracticeController.h"

namespace dorna {

namespace {

CBattleManagerStory* Story(CBattleManagerBase* m) { return dynamic_cast<CBattleManagerStory*>(m); }
CInfoManagerStory* StoryHud() { return dynamic_cast<CInfoManagerStory*>(g_hud); }

}  // namespace

void InstallBattleManagerMakers() {
    g_battleObjectMakers.createBattleManager = [](int32_t kind) {
        switch (kind) {
            case kBattleManagerArcade: g_battleManager = new CBattleManagerArcade(); break;
            case kBattleManagerStory: g_battleManager = new CBattleManagerStory(); break;
            default: g_battleManager = new CBattleManager(); break;
        }
    };

    g_menuManagerSeam.storedResult = [](CBattleManagerBase* m) { return m ? m->storedResult : 0; };
    g_menuManagerSeam.setStoredResult = [](CBattleManagerBase* m, int32_t result) {
        if (m) m->storedResult = result;
    };
    g_menuManagerSeam.continuesLeft = [](CBattleManagerBase* m) {
        CBattleManagerStory* s = Story(m);
        return s ? s->continues : 0;
    };
    g_menuManagerSeam.hasContinued = [](CBattleManagerBase* m) {
        CBattleManagerStory* s = Story(m);
        return s && s->continued != 0;
    };
    g_menuManagerSeam.useContinue = [](CBattleManagerBase* m) {
        if (CBattleManagerStory* s = Story(m)) {
            if (s->continues > 0) --s->continues;
            s->continued = 1;
        }
    };
    g_menuManagerSeam.continueStory = [](CBattleManagerBase* m) {
        if (CBattleManagerStory* s = Story(m)) s->Continue();
    };

    BattleManagerHooks& h = g_battleManagerHooks;
    h.spawnCentreEffect = [](int32_t id) {
        if (g_hud) g_hud->SpawnCentreEffect(id);
    };
    h.showMusicTitle = [](float y) {
        if (g_hud) g_hud->ShowMusicTitle(y);
    };
    h.slideOut = [] {
        if (g_hud) g_hud->SlideOut();
    };
    h.slideIn = [] {
        if (g_hud) g_hud->SlideIn();
    };
    h.refreshStoryPanel = [] {
        if (CInfoManagerStory* hud = StoryHud()) hud->RefreshPanel();
    };
    h.bindStoryOpponent = [] {
        if (CInfoManagerStory* hud = StoryHud()) hud->BindOpponent();
    };
    h.practiceFunctionKeys = [](Character* p1, Character* p2) {
        if (g_practiceController)
            g_practiceController->HandleFunctionKeys(ManagerGameMode(), ManagerNetworkPlay(), p1,
                                                     p2);
    };
}

}  // namespace dorna
