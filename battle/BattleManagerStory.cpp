#include "battle/BattleManagerStory.h"

#include <cstdio>

#include "battle/BattleEffect.h"
#include "battle/BattleModeSeam.h"
#include "battle/Character.h"
#include "battle/CharacterEx.h"
#include "battle/CharacterManager.h"
#include "battle/HudStory.h"
#include "battle/PracticeController.h"
#include "battle/ShellSeam.h"
#include "battle/ShellSeamCalls.h"
#include "battle/StageManager.h"
#include "battle/StoryRunner.h"
#include "common/battle/BattleCamera.h"
#include "common/battle/BattleSteps.h"
#include "common/battle/EffectManager.h"
#include "common/battle/MatchSteps.h"
#include "engine/InputManager.h"
#include "engine/MathUtil.h"

StoryRunner* g_storyRunner = nullptr;

namespace {

constexpr int32_t kModeStory = 0;
constexpr int32_t kModeSingleStory = 7;

// The game mode, story when the entry is unset.
int32_t StoryGameMode() {
    return g_battleShellSeam.getGameMode ? g_battleShellSeam.getGameMode() : 0;
}
int32_t ReplayState() {
    return g_battleShellSeam.getReplayState ? g_battleShellSeam.getReplayState() : 0;
}
bool PlaybackDone() {
    return g_battleShellSeam.isPlaybackDone && g_battleShellSeam.isPlaybackDone();
}
void CentreEffect(int32_t id) {
    if (g_hud && id >= 0) g_hud->SpawnCentreEffect(id);
}
// Knocked out and on its own way up: in the reaction or lying until its
// rise (a fighter the script holds down rises only when the script says).
bool RisingFromKnockOut(const Character& f) {
    if (f.down != 2 || f.lost) return false;
    if (f.actionId == 99)
        return f.sequenceIndex < 2 && !static_cast<const CharacterEx&>(f).holdDown;
    return f.IsInHitReaction();
}
int8_t PopStageValue() { return g_storyRunner ? g_storyRunner->PopStageValue() : 0; }
bool MoreStages() {
    return g_storyRunner && g_storyRunner->StageCounter() < g_storyRunner->StageTotal();
}
void JumpToLabel(const char* label) {
    if (g_storyRunner) g_storyRunner->JumpToLabel(label);
}

}  // namespace

CBattleManagerStory::~CBattleManagerStory() {
    if (g_battleManager == this) g_battleManager = nullptr;
}

int32_t CBattleManagerStory::DamageScore(int32_t tally, int32_t current) {
    if (tally > 5000) return -3;
    if (tally > 2500) return -2;
    if (tally > 0) return -1;
    return current;
}

uint32_t CBattleManagerStory::RoundOverSlowFrames(int32_t v) {
    if (v == 1 || v == 4) return 120;
    if (v == 2 || v == 5) return 180;
    return 0;
}

int32_t CBattleManagerStory::RoundOverEffect(int32_t v) {
    if (v == 1 || v == 4) return 18;
    if (v == 2 || v == 5) return 17;
    if (v == 0 || v == 3) return 22;
    return -1;
}

void CBattleManagerStory::Load(const MatchSetup& in) {
    setup = in;
    const int32_t mode = StoryGameMode();
    if (mode == kModeStory && ReplayState() == 0 && g_battleModeSeam.setReplayState)
        g_battleModeSeam.setReplayState(1);
    if (PlayingBack() && g_battleModeSeam.loadReplayMatchSetup)
        g_battleModeSeam.loadReplayMatchSetup(0, &setup);
    hud = dynamic_cast<CInfoManagerStory*>(g_hud);
    if (g_storyRunner) {
        CInputManager* input =
            g_battleModeSeam.getPlayerInput ? g_battleModeSeam.getPlayerInput(0) : nullptr;
        g_storyRunner->Start(setup.players[0].character, input, setup.cpuLevel);
        g_storyRunner->PrepareNextMatch(&setup.players[1]);
    }
    if (Recording()) {
        if (g_battleModeSeam.beginReplayRecording)
            g_battleModeSeam.beginReplayRecording(g_storyRunner ? g_storyRunner->StageTotal() : 1,
                                                  mode);
        if (g_battleModeSeam.storeReplayMatchSetup)
            g_battleModeSeam.storeReplayMatchSetup(0, setup);
    }
    SeedRandom(setup.seed);
    g_cpuLevel = setup.cpuLevel;
    if (g_stageManager) g_stageManager->Clear();
    failedResult = 0;
    if (!battle_steps::LoadMatchFighters(*this, g_characterManager, setup, "story ")) {
        failedResult = kBattleToTitle;
        return;
    }
    // A story without stages (its table missing or refused, logged by the
    // runner) has nothing to play.
    if (g_storyRunner && g_storyRunner->StageTotal() == 0) {
        std::fprintf(stderr, "battle: the story has no stages\n");
        failedResult = kBattleToTitle;
        return;
    }
    if (g_storyRunner) {
        g_storyRunner->LoadStageScenario();
    } else {
        const int32_t opponent = fighters[1]->characterId;
        int32_t stage = 16;
        if (fighters[0]->characterId != 6)
            stage = g_battleModeSeam.getCharacterStage
                        ? g_battleModeSeam.getCharacterStage(opponent)
                        : 0;
        setup.stage = static_cast<int8_t>(stage);
        setup.music = static_cast<int8_t>(
            g_battleModeSeam.getCharacterBgm ? g_battleModeSeam.getCharacterBgm(opponent) : 0);
        SetStage(setup.stage, 0);
        char path[64];
        std::snprintf(path, sizeof path, "data/bgm/st%02d.ogg", static_cast<int>(setup.music));
        if (g_hud) g_hud->musicPlate = StageMusicPlate(path);
        if (g_battleShellSeam.playBgm) g_battleShellSeam.playBgm(path);
        SetState(kBattleRoundCall);
    }
    if (g_battleShellSeam.clearMatchCards) g_battleShellSeam.clearMatchCards();
    continues = 3;
    continued = 0;
    fighters[0]->roundWins = 3;
    g_battleCamera.Update();
}

void CBattleManagerStory::Unload() {
    if (g_storyRunner) g_storyRunner->ClearScenario();
}

int32_t CBattleManagerStory::RunState() {
    switch (state) {
        case kBattleIntro: return UpdateIntro();
        case kBattleRoundCall: return UpdateRoundCall();
        case kBattleFight: return UpdateFight();
        case kBattleRoundOver: return UpdateRoundEnd();
        case kBattleDialogue: return UpdateDialogue();
        case kBattleMatchOver: return UpdateMatchEnd();
        case kBattleResults: return UpdateResult();
        case kBattleExit: return UpdateExit();
        default: return 0;
    }
}

int32_t CBattleManagerStory::Update() {
    if (g_battleShellSeam.isMenuOpen && g_battleShellSeam.isMenuOpen()) return result;
    if (failedResult != 0) return failedResult;
    if (g_battleShellSeam.isEscPressed && g_battleShellSeam.isEscPressed()) {
        if (PlayingBack()) return kBattleToTitle;
        PlaySystemSe(41);
        OpenMenu(kMenuBattle);
        return kBattleGoOn;
    }
    int32_t steps = 1;
    if (PlayingBack()) {
        if (PlaybackDone()) return kBattleToTitle;
        // The scenario parts pass within one update of a replay.
        for (;;) {
            if (MenuButton(2) == 2) return kBattleToTitle;
            if (state != kBattleIntro && state != kBattleResults && state != kBattleDialogue) break;
            ++stateFrame;
            // A step's own result (the ending after the last stage) ends the
            // playback; otherwise an edited replay could repeat it for ever.
            if (RunState() != 0) return kBattleToTitle;
            if (PlaybackDone()) return kBattleToTitle;
        }
        if (MenuButton(1) != 0) steps = 0;
        if (MenuButton(3) != 0) steps = 2;
        if (MenuButton(4) != 0) steps = 4;
        if (MenuButton(5) != 0) steps = 8;
        if (MenuButton(6) != 0) steps = 16;
    }
    for (int32_t i = 0; i < steps; ++i) {
        ++stateFrame;
        const int32_t r = RunState();
        if (r != 0) return r;
        if (failedResult != 0) return failedResult;
    }
    return kBattleGoOn;
}

void CBattleManagerStory::UpdateInput() {
    struct Input {
        CBattleManagerStory* m;
        bool playingBack = PlayingBack();
        bool networkPlay = NetworkPlay();
        bool recording() { return Recording(); }
        void playback() {
            if (g_battleShellSeam.playbackFrameInputs) g_battleShellSeam.playbackFrameInputs();
        }
        bool pausePressed(const Character* f) {
            return f->inputSource.input && f->inputSource.input->buttons[6] == 1;
        }
        void openPause() {
            PlaySystemSe(41);
            OpenMenu(kMenuBattle);
        }
        void functionKeys() {
            if (g_practiceController)
                g_practiceController->HandleFunctionKeys(StoryGameMode(), networkPlay, playingBack,
                                                         m->fighters[0], m->fighters[1]);
        }
        void record() {
            if (g_battleShellSeam.recordFrameInputs) g_battleShellSeam.recordFrameInputs();
        }
    } input{this};
    battle_steps::StoryInput(*this, input);
}

int32_t CBattleManagerStory::UpdateIntro() {
    return battle_steps::StoryIntro(
        *this, [] { return g_storyRunner ? g_storyRunner->UpdateScenario() : 0; });
}

int32_t CBattleManagerStory::UpdateRoundCall() {
    return battle_steps::StoryRoundCall(*this, [] {
        if (g_hud && g_hud->slideOut > 0) --g_hud->slideOut;
    });
}

int32_t CBattleManagerStory::UpdateFight() {
    if (g_hud && g_hud->slideOut > 0) --g_hud->slideOut;
    StepFight();
    return 0;
}

int32_t CBattleManagerStory::UpdateRoundEnd() {
    // Stage value 2 slows until frame 180.
    return battle_steps::StoryRoundEnd(*this, RoundOverSlowFrames(stageValue), stageValue == 2);
}

int32_t CBattleManagerStory::UpdateDialogue() {
    ReleaseAllInput();
    SlideHudOut();
    // The scene between two phases may stand the opponent up (or it gets up
    // on its own meanwhile): it goes into the fight with its phase's health.
    const bool down[2] = {fighters[0]->down != 0, fighters[1]->down != 0};
    const int32_t r = g_storyRunner ? g_storyRunner->UpdateScenario() : 0;
    // A scene paged through at once would send the fight on while the
    // opponent still lies knocked out of the last phase: the fight's check
    // would take that knock-out for the end of the next phase too, skipping
    // it (its break and the match's end called together). Then the round's
    // end waits, as after a phase without a scene, until both stand (its
    // call for a scene's stage value is none).
    if (r == 0) SetState(RisingFromKnockOut(*fighters[1]) ? kBattleRoundOver : kBattleFight);
    battle_steps::IdleStep(*this);
    for (int i = 0; i < 2; ++i) battle_steps::RestoreRisenHealth(fighters[i], down[i]);
    return 0;
}

int32_t CBattleManagerStory::UpdateMatchEnd() {
    Character* p = fighters[0];
    // A scripted timeout of the opponent plays at full speed.
    if (!battle_steps::MatchEnd(*this, 300, fighters[1]->down == 3)) return 0;
    if (PlayingBack() && (!g_storyRunner || p->lost || !MoreStages())) return kBattleToTitle;
    if (StoryGameMode() != kModeSingleStory) {
        SetState(kBattleResults);
        return 0;
    }
    const int32_t saving =
        g_battleModeSeam.getReplaySaving ? g_battleModeSeam.getReplaySaving() : 2;
    if (saving == 0 || saving == 1) {
        if (g_battleModeSeam.saveCurrentReplay) g_battleModeSeam.saveCurrentReplay();
        return kBattleToTitle;
    }
    if (saving == 4) {
        if (g_battleShellSeam.clearMatchCards) g_battleShellSeam.clearMatchCards();
        OpenMenu(kMenuEnd);
        return 0;
    }
    return kBattleToTitle;
}

int32_t CBattleManagerStory::UpdateResult() {
    ReleaseAllInput();
    SlideHudOut();
    const int32_t r = g_storyRunner ? g_storyRunner->UpdateScenario() : 0;
    if (r <= 0) {
        Character* p = fighters[0];
        if (p->lost && p->down != 3) {
            SetState(kBattleExit);
            return 0;
        }
        if (!MoreStages()) return kBattleToEnding;
        // Loader job 4 fills slot 2: wait until it is done before swapping.
        const auto loaderJob = [] {
            return g_battleModeSeam.getLoaderJob ? g_battleModeSeam.getLoaderJob() : 0;
        };
        if (!WaitOutLoaderJob(loaderJob, "battle: the next story opponent did not load",
                              loaderWaitMs))
            return kBattleLeave;
        StartNextStage();
        if (failedResult != 0) return 0;
    }
    battle_steps::IdleStep(*this);
    return 0;
}

int32_t CBattleManagerStory::UpdateExit() { return kBattleLeave; }

void CBattleManagerStory::OnKnockOut(Character* fighter) {
    battle_steps::StoryKnockOut(*this, fighter, [] {
        if (g_battleShellSeam.awardRandomCard) g_battleShellSeam.awardRandomCard();
    });
}

void CBattleManagerStory::AddScores() {
    if (g_storyRunner) g_storyRunner->AddScores(damageScore, timeoutPenalty, phasePenalty);
}

void CBattleManagerStory::CheckRoundEnd() {
    Character* p = fighters[0];
    Character* o = fighters[1];
    battle_steps::KnockOutThoseLeftAtNoHealth(*this);
    bool lifeLost = false;
    if (p->down) {
        playerDowned = 1;
        if (p->roundWins == 0) {
            p->lost = 1;
            static_cast<CharacterEx*>(o)->ShowFrontCardName(0);
            o->cardPhaseTimeLeft = -1;
            if (g_storyRunner) {
                stageValue = PopStageValue();
                // A scripted loss: the story goes on with the next stage.
                if (stageValue >= 3 && stageValue <= 5) p->down = 3;
                if (g_battleShellSeam.awardCommonCardFor)
                    g_battleShellSeam.awardCommonCardFor(p->characterId);
            }
            SetState(kBattleMatchOver);
            return;
        }
        --p->roundWins;
        lifeLost = true;
    }
    if (o->down) {
        battle_steps::EndCardPhase(o->frontCardPhaseTime, o->cardPhaseTimeLeft, o->phaseWon,
                                   playerDowned, timeoutPenalty, phasePenalty);
        if (o->down == 3) {
            damageScore = DamageScore(p->damageTally, damageScore);
            AddScores();
            SetState(kBattleMatchOver);
            return;
        }
        if (o->AdvanceStoryCardPhase()) {
            static_cast<CharacterEx*>(o)->phaseHandedOver = 1;
            stageValue = PopStageValue();
            if (stageValue >= 10) {
                SetState(kBattleDialogue);
                if (hud) hud->RefreshPanel();
            } else {
                if (hud) hud->RefreshPanel();
                SetState(kBattleRoundOver);
            }
            return;
        }
        damageScore = DamageScore(p->damageTally, damageScore);
        o->lost = 1;
        AddScores();
        // A double knock-out at the opponent's last phase goes to the player.
        p->down = 0;
        p->lost = 0;
        if (g_battleShellSeam.awardCommonCardFor)
            g_battleShellSeam.awardCommonCardFor(o->characterId);
        SetState(kBattleMatchOver);
        return;
    }
    if (lifeLost) SetState(kBattleRoundOver);
}

void CBattleManagerStory::SetState(int32_t s) {
    state = s;
    Character* p = fighters[0];
    Character* o = fighters[1];
    switch (s) {
        case kBattleIntro:
            damageScore = timeoutPenalty = phasePenalty = 0;
            playerDowned = 0;
            if (p) p->damageTally = 0;
            break;
        case kBattleRoundCall:
            for (Character* f : fighters)
                if (f) f->RefillSpirit();
            CentreEffect(13);
            if (g_hud) g_hud->ShowMusicTitle(480.0f);
            break;
        case kBattleFight:
            for (Character* f : fighters) f->ready = 0;
            break;
        case kBattleRoundOver:
            for (Character* f : fighters) f->ready = f->down ? 0 : 1;
            if (o->down) {
                CentreEffect(RoundOverEffect(stageValue));
            } else if (p->down) {
                stageValue = 0;
                CentreEffect(22);
            }
            break;
        case kBattleDialogue: {
            for (Character* f : fighters) f->ready = f->down ? 0 : 1;
            char label[32];
            std::snprintf(label, sizeof label, "Intermission%d", static_cast<int>(stageValue));
            JumpToLabel(label);
            CentreEffect(18);
            break;
        }
        case kBattleMatchOver: {
            auto rollDeck = [p] {
                if (g_battleShellSeam.rollDefeatedDeckCards)
                    g_battleShellSeam.rollDefeatedDeckCards(p);
            };
            auto loadNext = [] {
                if (g_battleModeSeam.startLoaderJob) g_battleModeSeam.startLoaderJob(4);
            };
            if (p->lost) {
                if (p->down == 3 && !g_storyRunner) {
                } else if (p->down == 3 && MoreStages()) {
                    loadNext();
                } else {
                    rollDeck();
                }
                CentreEffect(17);
            } else {
                if (MoreStages())
                    loadNext();
                else
                    rollDeck();
                if (o->down != 3) CentreEffect(17);
            }
            break;
        }
        case kBattleResults: {
            const char* label = nullptr;
            if (p->lost) {
                if (p->down == 3) {
                    label = "Timeout";
                } else if (g_currentStageId == 6) {
                    SetState(kBattleExit);
                    return;
                } else {
                    label = "Lose";
                }
            } else {
                label = o->down == 3 ? "Timeout" : "Win";
            }
            JumpToLabel(label);
            break;
        }
        case kBattleExit: OpenMenu(continues < 1 ? kMenuEnd : kMenuContinue); break;
        default: break;
    }
    stateFrame = 0;
}

void CBattleManagerStory::StartNextStage() {
    const int32_t stage = g_storyRunner ? g_storyRunner->StageCounter() : 0;
    if (g_battleModeSeam.readBattleSetup) g_battleModeSeam.readBattleSetup(&setup);
    if (PlayingBack() && g_battleModeSeam.loadReplayMatchSetup)
        g_battleModeSeam.loadReplayMatchSetup(stage, &setup);
    if (Recording() && g_battleModeSeam.storeReplayMatchSetup)
        g_battleModeSeam.storeReplayMatchSetup(stage, setup);
    if (!battle_steps::NextStoryOpponent(*this, g_characterManager, g_effectManager)) {
        if (!fighters[1]) failedResult = kBattleLeave;
        return;
    }
    if (hud) hud->BindOpponent();
    if (g_storyRunner) g_storyRunner->LoadStageScenario();
    SetState(kBattleIntro);
}

void CBattleManagerStory::Continue() {
    struct Hooks {
        void endReplay() {
            if (g_battleModeSeam.setReplayState) g_battleModeSeam.setReplayState(0);
        }
        void rewindStory() {
            if (!g_storyRunner) return;
            g_storyRunner->RestoreStageValues();
            g_storyRunner->ResetScenario();
        }
        void clearEffects() {
            if (g_effectManager) g_effectManager->Clear();
        }
        void clearCards() {
            if (g_battleShellSeam.clearMatchCards) g_battleShellSeam.clearMatchCards();
        }
        void resetHud() {
            if (g_hud) g_hud->Reset();
        }
        bool jumpToLabel(const char* label) {
            return g_storyRunner && g_storyRunner->JumpToLabel(label);
        }
        int32_t stepScene() { return g_storyRunner ? g_storyRunner->UpdateScenario() : 0; }
    } hooks;
    battle_steps::ContinueStory(*this, result, g_battleFrame, kContinueSceneSteps, hooks);
}

void CBattleManagerStory::UpdateWorld() {
    battle_steps::StoryWorld(g_weatherTimer, [this] { CBattleManagerBase::UpdateWorld(); });
}

void CBattleManagerStory::Draw() {
    CBattleManagerBase::Draw();
    if (g_storyRunner && (state == kBattleIntro || state == kBattleDialogue ||
                          state == kBattleResults || state == kBattleExit))
        g_storyRunner->DrawScenario();
}
