#include "earlier/shell/BattleHooks.h"

#include <algorithm>

#include "common/LoaderJobs.h"
#include "common/Music.h"
#include "common/ScreenFade.h"
#include "earlier/battle/ManagerSeams.h"
#include "earlier/scenario/WinQuote.h"
#include "earlier/shell/BattleSetup.h"
#include "earlier/shell/GameData.h"
#include "earlier/shell/Menu.h"
#include "earlier/shell/ReplayRecorder.h"
#include "earlier/shell/ScoreData.h"
#include "earlier/shell/Select.h"

namespace dorna {

void InstallBattleManagerHooks() {
    BattleManagerHooks& h = g_battleManagerHooks;
    h.getReplayState = GetReplayState;
    h.setReplayState = SetReplayState;
    h.isNetworkPlay = NetworkSessionExists;
    h.isEscPressed = EscapePressed;
    h.isMenuOpen = IsMenuOpen;

    h.isPlaybackDone = [] { return GetReplayRecorder()->IsPlaybackDone(); };
    h.loadMatchSetup = [](int32_t match, BattleSetup* setup) {
        GetReplayRecorder()->LoadMatchSetup(match, setup);
    };
    h.beginRecording = [](int32_t matches, int32_t mode) {
        GetReplayRecorder()->BeginRecording(matches, mode);
    };
    h.storeMatchSetup = [](int32_t match, const BattleSetup& setup) {
        GetReplayRecorder()->StoreMatchSetup(match, setup);
    };
    h.playbackFrameInputs = [] { GetReplayRecorder()->PlaybackFrameInputs(); };
    h.recordFrameInputs = [] { GetReplayRecorder()->RecordFrameInputs(); };

    h.prepareBgm = PrepareBgm;
    h.playBgm = PlayBgm;
    h.fadeOutBgm = [](int32_t milliseconds) { FadeOutBgm(milliseconds, 0); };
    h.isScreenFadingOut = IsScreenFadingOut;
    h.startScreenFade = [](bool out, uint32_t argb, int32_t frames) {
        if (out)
            StartScreenFadeOut(argb, frames);
        else
            StartScreenFadeIn(argb, frames);
    };
    h.getLoaderJob = GetLoaderJob;
    h.startLoaderJob = [](int32_t job) { StartLoaderJob(job); };
    h.setNextOpponent = [](const BattleSetup& setup) {
        BattleSetup* next = GetBattleSetup();
        next->stage = setup.stage;
        next->music = setup.music;
        next->players[1] = setup.players[1];
    };

    h.isCharacterAvailable = [](int32_t id) {
        const std::vector<int32_t>& offered = GetScoreData()->unlockedFighters;
        return std::find(offered.begin(), offered.end(), id) != offered.end();
    };
    h.scoreFlags = [] { return GetScoreData()->progressAll; };
    h.homeStage = GetCharacterStage;
    h.themeMusic = GetCharacterBgm;
    h.characterName = [](int32_t id) -> const char* {
        const char* name = GetCharacterName(id);
        return *name ? name : nullptr;
    };
    h.loadDefaultDeck = [](int32_t id, PlayerSetup* player) {
        player->deck = DefaultDeckFor(static_cast<uint32_t>(id));
    };

    h.createWinQuote = []() -> IWinQuoteScenario* { return new WinQuoteScenario; };
}

}  // namespace dorna
