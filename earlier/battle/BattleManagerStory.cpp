#include "earlier/battle/BattleManagerStory.h"

#include <algorithm>
#include <cstdio>

#include "common/LoaderWait.h"
#include "common/battle/BattleCamera.h"
#include "common/battle/BattleSteps.h"
#include "common/battle/EffectManager.h"
#include "common/battle/MatchSteps.h"
#include "earlier/battle/BattleEffect.h"
#include "earlier/battle/BattleManager.h"
#include "earlier/battle/CharacterEx.h"
#include "earlier/battle/CharacterManager.h"
#include "earlier/battle/MatchRules.h"
#include "earlier/battle/Seams.h"
#include "earlier/battle/StageManager.h"
#include "engine/InputManager.h"
#include "engine/MathUtil.h"

namespace dorna {

namespace {

bool HasRunner() { return g_storyRunnerHooks.hasRunner && g_storyRunnerHooks.hasRunner(); }
int32_t StageCount() {
    return HasRunner() && g_storyRunnerHooks.stageCount ? g_storyRunnerHooks.stageCount() : 0;
}
int32_t StageIndex() {
    return HasRunner() && g_storyRunnerHooks.stageIndex ? g_storyRunnerHooks.stageIndex() : 0;
}
bool StageLeft() { return HasRunner() && StageIndex() < StageCount(); }
// The runner's scene; without a runner there is none, and it counts as
// finished.
int32_t UpdateScene() {
    return HasRunner() && g_storyRunnerHooks.updateScene ? g_storyRunnerHooks.updateScene() : 0;
}
bool JumpToLabel(const char* label) {
    return HasRunner() && g_storyRunnerHooks.jumpToLabel && g_storyRunnerHooks.jumpToLabel(label);
}
bool PlaybackDone() {
    return g_battleManagerHooks.isPlaybackDone && g_battleManagerHooks.isPlaybackDone();
}
int32_t LoaderJob() {
    return g_battleManagerHooks.getLoaderJob ? g_battleManagerHooks.getLoaderJob() : 0;
}

}  // namespace

CBattleManagerStory::~CBattleManagerStory() {
    if (g_battleManager == this) g_battleManager = nullptr;
}

void CBattleManagerStory::Load(const BattleSetup& in) {
    setup = in;
    const int32_t mode = ManagerGameMode();
    if (mode == kManagerModeStory && ManagerReplayState() == 0 &&
        g_battleManagerHooks.setReplayState)
        g_battleManagerHooks.setReplayState(kReplayRecording);
    if (ManagerPlayingBack() && g_battleManagerHooks.loadMatchSetup)
        g_battleManagerHooks.loadMatchSetup(0, &setup);
    if (HasRunner()) {
        if (g_storyRunnerHooks.begin)
            g_storyRunnerHooks.begin(static_cast<int32_t>(setup.players[0].character),
                                     setup.players[0].input, setup.level);
        if (g_storyRunnerHooks.prepareOpponent)
            g_storyRunnerHooks.prepareOpponent(&setup.players[1]);
    }
    // A story without stages (its table missing or refused, logged and told
    // on the title by the runner) has nothing to play or record: no fighter
    // is built and no replay begun (one kept from before is left as it is),
    // so the first update goes back to the title instead of fighting
    // whoever the select left in player 2's place.
    if (HasRunner() && StageCount() == 0) {
        std::fprintf(stderr, "battle: the story has no stages\n");
        return;
    }
    if (ManagerRecording()) {
        // The story battle without a runner records its one match.
        if (g_battleManagerHooks.beginRecording)
            g_battleManagerHooks.beginRecording(HasRunner() ? StageCount() : 1, mode);
        if (g_battleManagerHooks.storeMatchSetup) g_battleManagerHooks.storeMatchSetup(0, setup);
    }
    SeedRandom(setup.seed);
    g_difficulty = setup.level;
    if (g_stageManager) g_stageManager->Clear();
    // A story without stages (its table missing or refused, logged and told
    // on the title by the runner) has nothing to play: no fighter is built,
    // so the first update goes back to the title instead of fighting
    // whoever the select left in player 2's place.
    if (HasRunner() && StageCount() == 0) {
        std::fprintf(stderr, "battle: the story has no stages\n");
        return;
    }
    if (!battle_steps::LoadMatchFighters(*this, g_characterManager, setup, "story ")) return;
    if (HasRunner()) {
        if (g_storyRunnerHooks.loadStageScenario) g_storyRunnerHooks.loadStageScenario();
    } else {
        const int32_t opponent = static_cast<int32_t>(setup.players[1].character);
        int32_t stage = 16;
        if (static_cast<int32_t>(setup.players[0].character) != kCharacterOwnStages)
            stage = g_battleManagerHooks.homeStage ? g_battleManagerHooks.homeStage(opponent) : 0;
        const int32_t music =
            g_battleManagerHooks.themeMusic ? g_battleManagerHooks.themeMusic(opponent) : 0;
        setup.stage = static_cast<uint8_t>(std::clamp(stage, 0, 255));
        setup.music = static_cast<uint8_t>(std::clamp(music, 0, 255));
        SetStage(setup.stage, 0);
        char path[32];
        StageMusicPath(setup.music, path);
        if (g_battleManagerHooks.playBgm) g_battleManagerHooks.playBgm(path);
        SetState(kBattleRoundCall);
    }
    g_cardAwardCount = 0;
    continues = 3;
    continued = 0;
    fighters[0]->roundWins = 3;
    g_battleCamera.Update();
}

int32_t CBattleManagerStory::Update() {
    if (ManagerMenuOpen()) return storedResult;
    // A fighter that could not be built leaves nothing to play.
    if (!fighters[0] || !fighters[1]) return 2;
    if (ManagerEscPressed()) {
        if (ManagerPlayingBack()) return 2;
        PlaySystemSe(kCancelSe);
        ManagerOpenMenu(kMenuBattle, this);
        return 0;
    }
    if (ManagerPlayingBack()) {
        // A scene passes within one update of a replay.
        const int32_t scene = state;
        for (int32_t runs = 0; (scene == kBattleIntro || scene == kBattleResult) && state == scene;
             ++runs) {
            if (PlaybackDone()) return 2;
            if (runs == kSceneRunLimit) {
                std::fprintf(stderr, "battle: a story scene did not end in %d steps\n",
                             static_cast<int>(kSceneRunLimit));
                return 2;
            }
            ++stateFrame;
            // A step's own result (the end of the story, or a fighter that
            // could not be built) ends the playback: the state would not
            // change again.
            if (RunManagerState(*this) != 0 || !fighters[1]) return 2;
        }
    }
    ++stateFrame;
    return RunManagerState(*this);
}

void CBattleManagerStory::UpdateInput() {
    struct Input {
        CBattleManagerStory* m;
        bool playingBack = ManagerPlayingBack();
        bool networkPlay = ManagerNetworkPlay();
        bool recording() { return ManagerRecording(); }
        void playback() {
            if (g_battleManagerHooks.playbackFrameInputs)
                g_battleManagerHooks.playbackFrameInputs();
        }
        bool pausePressed(const Character* f) {
            return f->inputDevice && f->inputDevice->buttons[kStartButton] == 1;
        }
        void openPause() {
            PlaySystemSe(kCancelSe);
            ManagerOpenMenu(kMenuBattle, m);
        }
        void functionKeys() {
            if (g_battleManagerHooks.practiceFunctionKeys)
                g_battleManagerHooks.practiceFunctionKeys(m->fighters[0], m->fighters[1]);
        }
        void record() {
            if (g_battleManagerHooks.recordFrameInputs) g_battleManagerHooks.recordFrameInputs();
        }
    } input{this};
    battle_steps::StoryInput(*this, input);
}

int32_t CBattleManagerStory::UpdateIntro() { return battle_steps::StoryIntro(*this, UpdateScene); }

int32_t CBattleManagerStory::UpdateRoundCall() {
    return battle_steps::StoryRoundCall(*this, [] {
        if (g_battleManagerHooks.slideIn) g_battleManagerHooks.slideIn();
    });
}

int32_t CBattleManagerStory::UpdateFight() { return battle_steps::Fight(*this); }

int32_t CBattleManagerStory::UpdateRoundEnd() {
    return battle_steps::StoryRoundEnd(*this, StoryRoundEndLimit(roundEndKind), roundEndKind == 2);
}

int32_t CBattleManagerStory::UpdateMatchEnd() {
    if (!battle_steps::MatchEnd(*this, kMatchEndLastFrame)) return 0;
    if (ManagerPlayingBack() && (fighters[0]->lost || !StageLeft())) return 2;
    if (ManagerGameMode() == kManagerModeStoryBattle) return 2;
    SetState(kBattleResult);
    return 0;
}

int32_t CBattleManagerStory::UpdateResult() {
    ReleaseAllInput();
    ManagerSlideOut();
    if (UpdateScene() <= 0) {
        if (fighters[0]->lost) {
            SetState(kBattleExit);
            return 0;
        }
        if (!StageLeft()) return 3;
        // Loader job 4 fills slot 2: wait until it is done before the swap.
        if (!WaitOutLoaderJob(LoaderJob, "battle: the next story opponent did not load")) return 1;
        StartNextStage();
        // An opponent that could not be built ends the story's battle.
        if (!fighters[1]) return 1;
    }
    battle_steps::IdleStep(*this);
    return 0;
}

int32_t CBattleManagerStory::UpdateExit() { return 1; }

void CBattleManagerStory::OnKnockOut(Character* fighter) {
    battle_steps::StoryKnockOut(*this, fighter, [] {
        g_cardAwardCount = static_cast<int8_t>(std::min(g_cardAwardCount + 1, 127));
    });
}

void CBattleManagerStory::CheckRoundEnd() {
    Character* p = fighters[0];
    Character* o = fighters[1];
    battle_steps::KnockOutThoseLeftAtNoHealth(*this);
    bool fell = false;
    if (p->down) {
        playerFell = 1;
        if (p->roundWins <= 0) {
            p->lost = 1;
            static_cast<CharacterEx*>(o)->ShowFrontCardName(0);
            o->phaseTimer = -1;
            SetState(kBattleMatchEnd);
            return;
        }
        --p->roundWins;
        fell = true;
    }
    if (o->down) {
        battle_steps::EndCardPhase(o->phaseTimeValue, o->phaseTimer, o->phaseWon, playerFell,
                                   scoreB, scoreC);
        if (o->AdvanceStoryCardPhase()) {
            if (g_battleManagerHooks.refreshStoryPanel) g_battleManagerHooks.refreshStoryPanel();
            SetState(kBattleRoundEnd);
            return;
        }
        scoreA = StoryDamageScore(p->damageTaken, scoreA);
        o->lost = 1;
        if (HasRunner() && g_storyRunnerHooks.addScores)
            g_storyRunnerHooks.addScores(scoreA, scoreB, scoreC);
        p->down = 0;
        p->lost = 0;
        SetState(kBattleMatchEnd);
        return;
    }
    if (fell) SetState(kBattleRoundEnd);
}

void CBattleManagerStory::SetState(int32_t s) {
    state = s;
    Character* p = fighters[0];
    Character* o = fighters[1];
    // A match whose fighters could not be built only keeps its state word.
    if (!p || !o) {
        stateFrame = 0;
        return;
    }
    switch (s) {
        case kBattleIntro:
            scoreA = scoreB = scoreC = 0;
            playerFell = 0;
            p->damageTaken = 0;
            break;
        case kBattleRoundCall:
            p->RefillSpirit();
            o->RefillSpirit();
            ManagerCentreEffect(13);
            if (g_battleManagerHooks.showMusicTitle) g_battleManagerHooks.showMusicTitle(480.0f);
            break;
        case kBattleFight: p->ready = o->ready = 0; break;
        case kBattleRoundEnd:
            p->ready = p->down == 0 ? 1 : 0;
            o->ready = o->down == 0 ? 1 : 0;
            roundEndKind = 0;
            if (o->down) {
                // The story battle without a runner has no kinds: kind 0.
                if (HasRunner() && g_storyRunnerHooks.nextRoundEndKind)
                    roundEndKind = static_cast<int8_t>(
                        std::clamp(g_storyRunnerHooks.nextRoundEndKind(), -128, 127));
                ManagerCentreEffect(StoryRoundEndEffect(roundEndKind));
            } else if (p->down) {
                ManagerCentreEffect(22);
            }
            break;
        case kBattleMatchEnd:
            if (!p->lost && StageLeft() && g_battleManagerHooks.startLoaderJob)
                g_battleManagerHooks.startLoaderJob(4);
            ManagerCentreEffect(17);
            break;
        case kBattleResult:
            switch (StoryAfterMatchScene(p->lost != 0, g_currentStageId)) {
                case StoryAfterMatch::Exit: SetState(kBattleExit); return;
                case StoryAfterMatch::Lose: JumpToLabel("Lose"); break;
                case StoryAfterMatch::Win: JumpToLabel("Win"); break;
            }
            break;
        case kBattleExit: ManagerOpenMenu(continues < 1 ? kMenuEnd : kMenuContinue, this); break;
        default: break;
    }
    stateFrame = 0;
}

void CBattleManagerStory::StartNextStage() {
    const int32_t stage = StageIndex();
    if (ManagerPlayingBack() && g_battleManagerHooks.loadMatchSetup)
        g_battleManagerHooks.loadMatchSetup(stage, &setup);
    else if (ManagerRecording() && g_battleManagerHooks.storeMatchSetup)
        g_battleManagerHooks.storeMatchSetup(stage, setup);
    if (!battle_steps::NextStoryOpponent(*this, g_characterManager, g_effectManager)) return;
    if (g_battleManagerHooks.bindStoryOpponent) g_battleManagerHooks.bindStoryOpponent();
    if (HasRunner() && g_storyRunnerHooks.loadStageScenario) g_storyRunnerHooks.loadStageScenario();
    SetState(kBattleIntro);
}

void CBattleManagerStory::Continue() {
    struct Hooks {
        void endReplay() {
            if (g_battleManagerHooks.setReplayState) g_battleManagerHooks.setReplayState(0);
        }
        void rewindStory() {
            if (!HasRunner()) return;
            if (g_storyRunnerHooks.restoreRoundEndKinds) g_storyRunnerHooks.restoreRoundEndKinds();
            if (g_storyRunnerHooks.resetScene) g_storyRunnerHooks.resetScene();
        }
        void clearEffects() {
            if (g_effectManager) g_effectManager->Clear();
        }
        void clearCards() { g_cardAwardCount = 0; }
        void resetHud() {
            if (g_battleManagerSeam.resetHud) g_battleManagerSeam.resetHud();
        }
        bool jumpToLabel(const char* label) { return JumpToLabel(label); }
        int32_t stepScene() { return UpdateScene(); }
    } hooks;
    battle_steps::ContinueStory(*this, storedResult, g_battleFrame, kSceneRunLimit, hooks);
}

void CBattleManagerStory::UpdateWorld() {
    battle_steps::StoryWorld(g_weatherTimer, [this] { CBattleManagerBase::UpdateWorld(); });
}

void CBattleManagerStory::Draw() {
    CBattleManagerBase::Draw();
    if (HasRunner() && g_storyRunnerHooks.drawScene &&
        (state == kBattleIntro || state == kBattleResult || state == kBattleExit))
        g_storyRunnerHooks.drawScene();
}

}  // namespace dorna
