#include "earlier/battle/BattleManager.h"

#include <cstdio>
#include <string>

#include "common/battle/BattleSteps.h"
#include "common/battle/MatchSteps.h"
#include "earlier/battle/Character.h"
#include "earlier/battle/CharacterManager.h"
#include "earlier/battle/MatchRules.h"
#include "earlier/battle/Seams.h"
#include "earlier/battle/StageManager.h"
#include "engine/InputManager.h"
#include "engine/MathUtil.h"

namespace dorna {

BattleManagerHooks g_battleManagerHooks;
StoryRunnerHooks g_storyRunnerHooks;

int32_t ManagerGameMode() {
    return g_battleManagerSeam.getGameMode ? g_battleManagerSeam.getGameMode() : 3;
}
int32_t ManagerReplayState() {
    return g_battleManagerHooks.getReplayState ? g_battleManagerHooks.getReplayState() : 0;
}
bool ManagerPlayingBack() { return ManagerReplayState() == kReplayPlayingBack; }
bool ManagerRecording() { return ManagerReplayState() == kReplayRecording; }
bool ManagerNetworkPlay() {
    return g_battleManagerHooks.isNetworkPlay && g_battleManagerHooks.isNetworkPlay();
}
bool ManagerEscPressed() {
    return g_battleManagerHooks.isEscPressed && g_battleManagerHooks.isEscPressed();
}
bool ManagerMenuOpen() {
    return g_battleManagerHooks.isMenuOpen && g_battleManagerHooks.isMenuOpen();
}
void ManagerOpenMenu(int32_t menu, CBattleManagerBase* manager) {
    if (g_battleMenuSeam.openBattleMenu) g_battleMenuSeam.openBattleMenu(menu, manager);
}
void ManagerCentreEffect(int32_t id) {
    if (id >= 0 && g_battleManagerHooks.spawnCentreEffect)
        g_battleManagerHooks.spawnCentreEffect(id);
}
void ManagerSlideOut() {
    if (g_battleManagerHooks.slideOut) g_battleManagerHooks.slideOut();
}
void StageMusicPath(int32_t music, char (&path)[32]) {
    std::snprintf(path, sizeof path, "data/bgm/st%02d.ogg", static_cast<int>(music));
}

int32_t RunManagerState(CBattleManagerBase& m) {
    switch (m.state) {
        case kBattleIntro: return m.UpdateIntro();
        case kBattleRoundCall: return m.UpdateRoundCall();
        case kBattleFight: return m.UpdateFight();
        case kBattleRoundEnd: return m.UpdateRoundEnd();
        case kBattleMatchEnd: return m.UpdateMatchEnd();
        case kBattleResult: return m.UpdateResult();
        case kBattleExit: return m.UpdateExit();
        default: return 0;
    }
}

// ---- CBattleManager ---------------------------------------------------------

CBattleManager::CBattleManager() {
    if (g_battleManagerHooks.createWinQuote) winQuote.reset(g_battleManagerHooks.createWinQuote());
}

CBattleManager::~CBattleManager() {
    if (g_battleManager == this) g_battleManager = nullptr;
}

void CBattleManager::Load(const BattleSetup& in) { LoadMatch(in); }

void CBattleManager::LoadMatch(const BattleSetup& in) {
    setup = in;
    // A replay plays its recorded setup; a recorded match keeps its setup.
    if (ManagerPlayingBack()) {
        if (g_battleManagerHooks.loadMatchSetup) g_battleManagerHooks.loadMatchSetup(0, &setup);
    } else if (ManagerRecording()) {
        if (g_battleManagerHooks.beginRecording)
            g_battleManagerHooks.beginRecording(1, ManagerGameMode());
        if (g_battleManagerHooks.storeMatchSetup) g_battleManagerHooks.storeMatchSetup(0, setup);
    }
    g_difficulty = setup.level;
    SeedRandom(setup.seed);
    if (g_stageManager) g_stageManager->Clear();
    SetStage(setup.stage, 0);
    char path[32];
    StageMusicPath(setup.music, path);
    if (g_battleManagerHooks.prepareBgm) g_battleManagerHooks.prepareBgm(path);
    // A slot left empty is seen by Update, which then leaves to the title.
    battle_steps::LoadMatchFighters(*this, g_characterManager, setup, "");
    roundCounter = 0;
    g_cardAwardCount = static_cast<int8_t>(3 + RandomInt(4));
}

int32_t CBattleManager::Update() {
    if (ManagerMenuOpen()) return storedResult;
    // A fighter that could not be built leaves nothing to play.
    if (!fighters[0] || !fighters[1]) return 2;
    if (ManagerEscPressed()) {
        PlaySystemSe(kCancelSe);
        if (ManagerNetworkPlay()) return 1;
        if (ManagerPlayingBack()) return 2;
        ManagerOpenMenu(ManagerGameMode() == kManagerModePractice ? kMenuPractice : kMenuBattle,
                        this);
        return 0;
    }
    if (ManagerPlayingBack() && g_battleManagerHooks.isPlaybackDone &&
        g_battleManagerHooks.isPlaybackDone())
        return 2;
    ++stateFrame;
    return RunManagerState(*this);
}

int32_t CBattleManager::UpdateIntro() {
    return battle_steps::Intro(*this, [] {
        if (g_battleManagerHooks.playBgm) g_battleManagerHooks.playBgm(nullptr);
    });
}

int32_t CBattleManager::UpdateRoundCall() { return battle_steps::RoundCall(*this); }

int32_t CBattleManager::UpdateFight() { return battle_steps::Fight(*this); }

int32_t CBattleManager::UpdateRoundEnd() { return battle_steps::RoundEnd(*this); }

int32_t CBattleManager::UpdateMatchEnd() {
    if (battle_steps::MatchEnd(*this, kMatchEndLastFrame)) {
        if (ManagerPlayingBack()) return 2;
        SetState(kBattleResult);
    }
    return 0;
}

bool CBattleManager::StepWinQuote() {
    return battle_steps::WinQuote(*this, ManagerSlideOut,
                                  [this] { return winQuote ? winQuote->Update() : 0; });
}

int32_t CBattleManager::UpdateResult() {
    if (StepWinQuote()) SetState(kBattleExit);
    battle_steps::IdleStep(*this);
    return 0;
}

int32_t CBattleManager::UpdateExit() { return 1; }

void CBattleManager::OnKnockOut(Character* fighter) { battle_steps::KnockOut(fighter); }

void CBattleManager::CheckRoundEnd() {
    battle_steps::EndVersusRound(*this, false, kBattleMatchEnd);
}

void CBattleManager::SetState(int32_t s) {
    state = s;
    const bool entered = battle_steps::EnterVersusRoundState(*this, s, ManagerCentreEffect, [] {
        if (g_battleManagerHooks.showMusicTitle) g_battleManagerHooks.showMusicTitle(400.0f);
    });
    if (!entered) {
        switch (s) {
            case kBattleMatchEnd:
                for (Character* f : fighters)
                    if (f->roundWins >= 2) f->ready = f->down == 0 ? 1 : 0;
                ManagerCentreEffect(17);
                break;
            case kBattleResult: StartWinQuote(); break;
            case kBattleExit: ManagerOpenMenu(kMenuEnd, this); break;
            default: break;
        }
    }
    stateFrame = 0;
}

void CBattleManager::StartWinQuote() {
    Character* loser = fighters[0]->lost ? fighters[0] : fighters[1]->lost ? fighters[1] : nullptr;
    // Only a decided match has a quote.
    if (!loser) return;
    Character* winner = loser == fighters[0] ? fighters[1] : fighters[0];
    auto nameOf = [](const Character* f) -> std::string {
        const char* n = g_battleManagerHooks.characterName
                            ? g_battleManagerHooks.characterName(f->characterId)
                            : nullptr;
        return n ? n : "";
    };
    if (winQuote) winQuote->Reset();
    battle_steps::StartWinQuote(winQuote.get(), winner, loser, nameOf);
}

void CBattleManager::Draw() {
    CBattleManagerBase::Draw();
    if ((state == kBattleResult || state == kBattleExit) && winQuote) winQuote->Draw();
}

void CBattleManager::UpdateWorld() {
    if (state == kBattleFight) StepWeatherTimer(g_weatherTimer, g_battleFrame);
    CBattleManagerBase::UpdateWorld();
}

void CBattleManager::UpdateInput() {
    const bool playingBack = ManagerPlayingBack();
    if (playingBack && g_battleManagerHooks.playbackFrameInputs)
        g_battleManagerHooks.playbackFrameInputs();
    fighters[0]->UpdateInput();
    fighters[1]->UpdateInput();
    if (!ManagerNetworkPlay() && !playingBack) {
        for (Character* f : fighters) {
            if (f->inputDevice && f->inputDevice->buttons[kStartButton] == 1) {
                PlaySystemSe(kCancelSe);
                ManagerOpenMenu(
                    ManagerGameMode() == kManagerModePractice ? kMenuPractice : kMenuBattle, this);
            }
        }
    }
    if (g_battleManagerHooks.practiceFunctionKeys)
        g_battleManagerHooks.practiceFunctionKeys(fighters[0], fighters[1]);
    if (ManagerRecording() && g_battleManagerHooks.recordFrameInputs)
        g_battleManagerHooks.recordFrameInputs();
}

}  // namespace dorna
