#include "earlier/shell/BattleJobs.h"

#include "common/Music.h"
#include "common/ScreenFade.h"
#include "common/battle/ObjectSeam.h"
#include "earlier/battle/BattleManagerBase.h"
#include "earlier/battle/BattleSingletons.h"
#include "earlier/battle/CharacterManager.h"
#include "earlier/battle/FighterWorldSeam.h"
#include "earlier/battle/Hud.h"
#include "earlier/battle/InfoEffect.h"
#include "earlier/battle/Seams.h"
#include "earlier/scenario/StoryRunner.h"
#include "earlier/shell/BattleHooks.h"
#include "earlier/shell/BattleSetup.h"
#include "earlier/shell/Cards.h"
#include "earlier/shell/GameData.h"
#include "earlier/shell/ScoreData.h"

namespace dorna {

void RunLoaderJob(int32_t job) {
    switch (job) {
        case 1: LoadCommonResources(); break;
        case 2: CreateBattleObjectsJob(); break;
        case 3: LoadMatchJob(); break;
        case 4: LoadNextOpponentJob(); break;
        case 5: UnloadBattleJob(); break;
        default: break;
    }
}

void CreateBattleObjectsJob() {
    switch (GetGameMode()) {
        case kModeStory: CreateStoryBattle(); break;
        case kModeArcade: CreateArcadeBattle(); break;
        case kModeStoryBattle: CreateStoryBattleNoRunner(); break;
        default: CreateVersusBattle(); break;
    }
}

void LoadMatchJob() {
    if (g_battleManager) g_battleManager->Load(*GetBattleSetup());
}

void LoadNextOpponentJob() {
    // In story mode the runner names the next opponent and its deck.
    if (GetGameMode() == kModeStory)
        if (StoryRunner* runner = GetStoryRunner())
            runner->PrepareNextMatch(&GetBattleSetup()->players[1]);
    if (g_characterManager)
        g_characterManager->LoadCharacter(2, GetBattleSetup()->players[1], false);
}

void UnloadBattleJob() {
    if (g_characterManager) g_characterManager->UnloadAll();
}

void InstallBattleShellSeams() {
    ::g_objectSeam.playSystemSe = PlaySystemSe;
    ::g_objectSeam.getWeatherEffectId = GetWeatherEffectId;
    ::g_objectSeam.getCharacterName = [](int32_t id) -> const char* {
        const char* name = GetCharacterName(id);
        return *name ? name : nullptr;
    };
    g_characterSeam.createBattleDeck = []() -> IBattleDeck* { return new BattleDeck; };
    g_characterSeam.countCardAttempt = [](int32_t opponentId, int32_t ownId, int32_t cardId) {
        GetScoreData()->CountCardAttempt(opponentId, ownId, cardId);
    };
    g_characterSeam.countCardSuccess = [](int32_t opponentId, int32_t ownId, int32_t cardId,
                                          int32_t value) {
        GetScoreData()->CountCardSuccess(opponentId, ownId, cardId, value);
    };
    g_hudSeam.createCardNameBanner = []() -> ICardNameBanner* { return new CardNameBanner; };
    g_fighterWorldSeam.playBgm = PlayBgm;
    g_fighterWorldSeam.screenFade = [](bool out, uint32_t argb, int32_t frames) {
        if (out)
            StartScreenFadeOut(argb, frames);
        else
            StartScreenFadeIn(argb, frames);
    };
    g_infoEffectHooks.getGameMode = GetGameMode;
    g_battleManagerSeam.getGameMode = GetGameMode;
    InstallBattleManagerHooks();
    InstallStoryMode();
}

}  // namespace dorna
