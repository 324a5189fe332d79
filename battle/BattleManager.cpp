#include "battle/BattleManager.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "battle/BattleEffect.h"
#include "battle/BattleModeSeam.h"
#include "battle/CharacterManager.h"
#include "battle/EffectSeam.h"
#include "battle/Hud.h"
#include "battle/PracticeController.h"
#include "battle/Seams.h"
#include "battle/ShellSeam.h"
#include "battle/ShellSeamCalls.h"
#include "battle/StageManager.h"
#include "battle/Weather.h"
#include "battle/WeatherIds.h"
#include "common/battle/BattleCamera.h"
#include "common/battle/BattleSteps.h"
#include "common/battle/EffectManager.h"
#include "common/battle/FrameSteps.h"
#include "common/battle/MatchSteps.h"
#include "engine/InputManager.h"
#include "engine/MathUtil.h"
#include "engine/Renderer.h"

uint32_t g_battleFrame = 0;
int32_t g_weatherTimer = 0;
int8_t g_rightWallOwner = -1;
int8_t g_leftWallOwner = -1;
CEffectManager<EffectObject>* g_effectManager = nullptr;
CBattleManagerBase* g_battleManager = nullptr;

namespace {

bool EscPressed() { return g_battleShellSeam.isEscPressed && g_battleShellSeam.isEscPressed(); }

}  // namespace

void SetRoundStartFlag(int32_t value) {
    if (g_battleManager) g_battleManager->roundStartFlag = value;
}

void SlideHudOut() {
    if (g_hud && g_hud->slideOut < 30) ++g_hud->slideOut;
}

// ---- CBattleManagerBase ---------------------------------------------------

void CBattleManagerBase::BeginMatch() {
    struct Hooks {
        void resetHud() {
            if (g_hud) g_hud->Reset();
        }
        void resetPractice() {
            if (g_practiceController) g_practiceController->Reset();
        }
    } hooks;
    LogEmptyBattleSeams();
    battle_steps::BeginMatch(*this, g_characterManager, g_effectManager, g_weatherManager,
                             kWeatherNone, result, g_battleFrame, g_weatherTimer, hooks);
}

void CBattleManagerBase::UpdateFighters() { battle_steps::UpdateFighters(g_characterManager); }

void CBattleManagerBase::PostUpdateFighters() {
    battle_steps::PostUpdateFighters(g_characterManager);
}

void CBattleManagerBase::FinishFrame() {
    battle_steps::FinishFrame(*this, [] {
        if (g_hud) g_hud->Update();
    });
}

void CBattleManagerBase::UpdateWorld() {
    battle_steps::StepWorld(*this, g_stageManager, g_effectManager, g_battleFrame, [this] {
        // The practice settings and refills (not in network play).
        if (g_practiceController && GameMode() != 4 && GameMode() != 5)
            g_practiceController->Update(GameMode(), fighters[0], fighters[1]);
    });
}

void CBattleManagerBase::ReleaseAttackButtons() {
    battle_steps::ReleaseAttackButtons(
        *this, [](Character&, int) {}, [](Character& f) { f.specialCommandBits = 0; });
}

void CBattleManagerBase::ReleaseAllInput() {
    for (Character* f : fighters) {
        if (!f) continue;
        f->stickX = f->stickY = 0;
        std::fill(std::begin(f->buttons), std::end(f->buttons), 0);
        f->bufferedInput = BufferedInput{};
        f->commandBits = f->specialCommandBits = 0;
    }
}

void CBattleManagerBase::Draw() {
    g_renderer.Clear();
    DrawLayers();
    if (g_hud) g_hud->Draw();
    if (g_battleShellSeam.drawFpsCounter) g_battleShellSeam.drawFpsCounter();
}

void CBattleManagerBase::DrawLayers() {
    CharacterManager* cm = g_characterManager;
    battle_steps::DrawBackLayers(g_renderer, g_stageManager, cm);
    if (cm) cm->DrawObjectLayer(-2);
    if (g_effectManager) g_effectManager->Draw(-1);
    if (cm) cm->DrawObjectLayer(-1);
    if (cm) cm->DrawCharacters();
    if (g_stageManager) g_stageManager->DrawFrontLayer();
    if (cm) {
        cm->DrawObjectLayer(1);
        cm->DrawObjectLayer(2);
    }
    if (g_effectManager) g_effectManager->Draw(1);
    if (cm) cm->DrawObjectLayer(3);
}

// ---- CBattleManager --------------------------------------------------------

CBattleManager::CBattleManager() {
    if (g_battleShellSeam.createWinQuoteScenario)
        winQuote.reset(g_battleShellSeam.createWinQuoteScenario());
}

CBattleManager::~CBattleManager() {
    if (g_battleManager == this) g_battleManager = nullptr;
}

void CBattleManager::Load(const MatchSetup& in) {
    // A replay plays its recorded setup; a recorded match keeps its setup for
    // the replay file (and the recorder takes the players' inputs from it).
    MatchSetup setup = in;
    if (PlayingBack()) {
        if (g_battleModeSeam.loadReplayMatchSetup) g_battleModeSeam.loadReplayMatchSetup(0, &setup);
    } else if (Recording()) {
        if (g_battleModeSeam.beginReplayRecording)
            g_battleModeSeam.beginReplayRecording(1, GameMode());
        if (g_battleModeSeam.storeReplayMatchSetup)
            g_battleModeSeam.storeReplayMatchSetup(0, setup);
    }
    g_cpuLevel = setup.cpuLevel;
    SeedRandom(setup.seed);
    if (g_stageManager) g_stageManager->Clear();
    SetStage(setup.stage, 0);
    char path[64];
    std::snprintf(path, sizeof path, "data/bgm/st%02d.ogg", static_cast<int>(setup.music));
    if (g_battleShellSeam.prepareBgm) g_battleShellSeam.prepareBgm(path);
    if (g_hud) g_hud->musicPlate = StageMusicPlate(path);
    // An id without a fighter class leaves a slot empty: the match cannot be
    // played, and Update leaves to the title instead of stepping it.
    loadFailed = !battle_steps::LoadMatchFighters(*this, g_characterManager, setup, "");
    roundCounter = 0;
    if (g_battleShellSeam.clearMatchCards) g_battleShellSeam.clearMatchCards();
    const uint32_t cards = 2 + RandomInt(3);
    for (uint32_t i = 0; i < cards; ++i)
        if (g_battleShellSeam.awardRandomCard) g_battleShellSeam.awardRandomCard();
}

void CBattleManager::Unload() {
    if (winQuote) winQuote->Clear();
}

int32_t CBattleManager::Update() {
    if (g_battleShellSeam.isMenuOpen && g_battleShellSeam.isMenuOpen()) return result;
    if (loadFailed) return kBattleToTitle;
    if (NetworkPlay()) {
        if (EscPressed()) {
            PlaySystemSe(41);
            return kBattleLeave;
        }
    } else if (EscPressed()) {
        PlaySystemSe(41);
        if (PlayingBack()) return kBattleToTitle;
        OpenMenu(GameMode() == kModePractice ? kMenuPractice : kMenuBattle);
        return kBattleGoOn;
    }
    int32_t steps = 1;
    if (PlayingBack()) {
        if (MenuButton(1) != 0) steps = 0;
        if ((g_battleShellSeam.isPlaybackDone && g_battleShellSeam.isPlaybackDone()) ||
            MenuButton(2) == 1)
            return kBattleToTitle;
        if (MenuButton(3) != 0) steps = 2;
        if (MenuButton(4) != 0) steps = 4;
        if (MenuButton(5) != 0) steps = 8;
        if (MenuButton(6) != 0) steps = 16;
    }
    for (int32_t i = 0; i < steps; ++i) {
        ++stateFrame;
        int32_t r = 0;
        switch (state) {
            case kBattleIntro: r = UpdateIntro(); break;
            case kBattleRoundCall: r = UpdateRoundCall(); break;
            case kBattleFight: r = UpdateFight(); break;
            case kBattleRoundOver: r = UpdateRoundEnd(); break;
            case kBattleMatchOver: r = UpdateMatchEnd(); break;
            case kBattleResults: r = UpdateResult(); break;
            case kBattleExit: r = UpdateExit(); break;
            default: break;
        }
        if (r != 0) return r;
    }
    return kBattleGoOn;
}

int32_t CBattleManager::UpdateIntro() {
    return battle_steps::Intro(*this, [] {
        if (g_battleShellSeam.playBgm) g_battleShellSeam.playBgm(nullptr);
    });
}

int32_t CBattleManager::UpdateRoundCall() { return battle_steps::RoundCall(*this); }

void CBattleManagerBase::StepFight() { battle_steps::Fight(*this); }

int32_t CBattleManager::UpdateFight() {
    StepFight();
    return 0;
}

int32_t CBattleManager::UpdateRoundEnd() { return battle_steps::RoundEnd(*this); }

int32_t CBattleManager::UpdateMatchEnd() {
    if (battle_steps::MatchEnd(*this, 360)) {
        if (PlayingBack()) return kBattleToTitle;
        SetState(kBattleResults);
    }
    return 0;
}

bool CBattleManager::StepWinQuote() {
    return battle_steps::WinQuote(
        *this, [] { SlideHudOut(); }, [this] { return winQuote ? winQuote->Update() : 0; });
}

int32_t CBattleManager::UpdateResult() {
    if (StepWinQuote()) SetState(kBattleExit);
    battle_steps::IdleStep(*this);
    return 0;
}

int32_t CBattleManager::UpdateExit() { return kBattleLeave; }

void CBattleManager::OnKnockOut(Character* fighter) { battle_steps::KnockOut(fighter); }

void CBattleManager::CheckRoundEnd() {
    battle_steps::EndVersusRound(*this, false, kBattleMatchOver);
}

void CBattleManager::SetState(int32_t s) {
    state = s;
    const bool entered = battle_steps::EnterVersusRoundState(
        *this, s,
        [](int32_t id) {
            if (g_hud) g_hud->SpawnCentreEffect(id);
        },
        [] {
            if (g_hud) g_hud->ShowMusicTitle(390.0f);
        });
    if (!entered) {
        switch (s) {
            case kBattleMatchOver:
                for (Character* f : fighters)
                    if (f->roundWins >= 2) f->ready = f->down ? 0 : 1;
                for (Character* f : fighters)
                    if (f->lost && g_battleShellSeam.awardCommonCardFor)
                        g_battleShellSeam.awardCommonCardFor(f->characterId);
                if (g_hud) g_hud->SpawnCentreEffect(17);
                break;
            case kBattleResults: {
                auto rollDeck = [](Character* f) {
                    if (g_battleShellSeam.rollDefeatedDeckCards)
                        g_battleShellSeam.rollDefeatedDeckCards(f);
                };
                auto rollUsed = [](Character* f) {
                    if (g_battleShellSeam.rollUsedCardDrops) g_battleShellSeam.rollUsedCardDrops(f);
                };
                switch (GameMode()) {
                    case 2:
                    case 4:
                        rollDeck(fighters[0]);
                        rollUsed(fighters[1]);
                        break;
                    case 3:
                        rollDeck(fighters[0]);
                        rollDeck(fighters[1]);
                        break;
                    case 5:
                        rollUsed(fighters[0]);
                        rollDeck(fighters[1]);
                        break;
                    default: break;
                }
                StartWinQuote();
                break;
            }
            case kBattleExit: OpenMenu(kMenuEnd); break;
            default: break;
        }
    }
    stateFrame = 0;
}

void CBattleManager::StartWinQuote() {
    Character* loser = nullptr;
    if (fighters[0]->lost)
        loser = fighters[0];
    else if (fighters[1]->lost)
        loser = fighters[1];
    Character* winner = loser ? loser->target : nullptr;
    battle_steps::StartWinQuote(winQuote.get(), winner, loser, [](const Character* f) {
        if (!f || !g_battleShellSeam.getCharacterName) return std::string();
        const char* n = g_battleShellSeam.getCharacterName(f->characterId);
        return std::string(n ? n : "");
    });
}

void CBattleManager::Draw() {
    CBattleManagerBase::Draw();
    if ((state == kBattleResults || state == kBattleExit) && winQuote) winQuote->Draw();
}

void CBattleManager::UpdateWorld() {
    if (state == kBattleFight) {
        if (g_activeWeather != kWeatherNone) {
            if (g_battleFrame & 1u) --g_weatherTimer;
            if (g_weatherTimer <= 0) {
                g_weatherTimer = 0;
                ChangeWeather(kWeatherNone, true);
            }
        } else {
            ++g_weatherTimer;
            if (g_forecastWeather == kWeatherNone && g_weatherTimer >= 0) {
                SetWeatherForecast(static_cast<int32_t>(RandomInt(20)));
            } else if (g_weatherTimer >= 999) {
                g_weatherTimer = 999;
                const int32_t w = g_forecastWeather;
                ChangeWeather(w, true);
                if (w == 5 || w == 10)
                    g_weatherTimer = 499;
                else if (w == 8 || w == 13)
                    g_weatherTimer = 749;
            }
        }
    }
    CBattleManagerBase::UpdateWorld();
}

void CBattleManager::UpdateInput() {
    if (PlayingBack() && g_battleShellSeam.playbackFrameInputs)
        g_battleShellSeam.playbackFrameInputs();
    // The practice recorder's word drives the dummy before it reads input.
    if (g_practiceController) g_practiceController->PlayRecordedInput(GameMode(), fighters[1]);
    fighters[0]->UpdateInput();
    fighters[1]->UpdateInput();
    if (!NetworkPlay() && !PlayingBack()) {
        for (Character* f : fighters) {
            if (f->inputSource.input && f->inputSource.input->buttons[6] == 1) {
                PlaySystemSe(41);
                OpenMenu(GameMode() == kModePractice ? kMenuPractice : kMenuBattle);
            }
        }
    }
    if (g_practiceController)
        g_practiceController->HandleFunctionKeys(GameMode(), NetworkPlay(), PlayingBack(),
                                                 fighters[0], fighters[1]);
    if (Recording() && g_battleShellSeam.recordFrameInputs) g_battleShellSeam.recordFrameInputs();
    if (g_practiceController) {
        auto pressed = [](uint8_t key) {
            return g_battleModeSeam.isKeyPressed && g_battleModeSeam.isKeyPressed(key);
        };
        g_practiceController->RecordInput(GameMode(), fighters[1], pressed(kKeyF2),
                                          pressed(kKeyF3));
    }
}

void InstallBattleFlowSeams() {
    InstallObjectSeam();
    g_battleWorldSeam.applyDamage = [](Character* attacker, Character* defender, int32_t damage,
                                       float rate, int32_t hits, int32_t scaled) {
        if (g_battleManager)
            g_battleManager->ApplyDamage(attacker, defender, damage, rate, hits, scaled);
    };
    g_battleWorldSeam.spawnBattleEffect = [](int32_t id, float x, float y, int8_t facing,
                                             int8_t layer,
                                             AnimationObject* owner) -> EffectObject* {
        return g_effectManager ? g_effectManager->CreateObject(id, x, y, facing, layer, owner)
                               : nullptr;
    };
    g_battleWorldSeam.spawnHudEffect = [](int32_t id, float x, float y, int8_t facing,
                                          int8_t layer) {
        if (g_hud) g_hud->SpawnEffect(id, x, y, facing, layer);
    };
    g_battleWorldSeam.showPlayerEffect = [](int32_t side, int32_t effect, int32_t value) {
        if (g_hud) g_hud->ShowPlayerEffect(effect, side, value);
    };
    g_battleWorldSeam.showCardName = [](int32_t side, int32_t cardId, int32_t frames) {
        if (g_hud) g_hud->ShowCardName(side, cardId, frames);
    };
    g_battleWorldSeam.hudHideCounter = []() -> int32_t { return g_hud ? g_hud->slideOut : 0; };
    g_battleEffectSeam.weatherTimer = &g_weatherTimer;
}
