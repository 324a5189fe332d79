// The rest of the match-state steps both games' battle managers run alike:
// the match end's slow motion, the win quote, loading a match's fighters and
// the story's round end and stage change. The managers are those of
// BattleSteps.h; what differs between the games comes in as values and
// callables.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "common/battle/BattleCamera.h"
#include "common/battle/BattleSteps.h"

namespace battle_steps {

// The fighters' step without hits: scenes, intro and results.
template <class M>
void IdleStep(M& m) {
    m.UpdateFighters();
    m.SeparateFighters();
    m.PostUpdateFighters();
    m.FinishFrame();
}

// The match start: the fighters taken (TakeMatchFighters), then no
// effects, a fresh hit rectangle, the stored `result`, `battleFrame`, the
// state frame and the round-start flag at 0, no ground heights, the HUD
// reset (`h.resetHud()`), the weather gone (its manager reset, timer 0, no
// weather), the practice settings back at their defaults
// (`h.resetPractice()`), then the intro (state 0).
template <class M, class CharacterManager, class Effects, class Weather, class Timer, class Hooks>
void BeginMatch(M& m, CharacterManager* cm, Effects* effects, Weather* weather, int32_t noWeather,
                int32_t& result, uint32_t& battleFrame, Timer& weatherTimer, Hooks& h) {
    TakeMatchFighters(m, cm, noWeather);
    if (effects) effects->Clear();
    m.ResetHitRect();
    m.ReleaseWallPins();
    result = 0;
    battleFrame = 0;
    m.stateFrame = 0;
    m.roundStartFlag = 0;
    ClearGroundHeights();
    h.resetHud();
    if (weather) weather->Reset();
    weatherTimer = 0;
    Environment::ChangeWeather(noWeather, true);
    h.resetPractice();
    m.SetState(0);
}

// Match end: slow motion (a full step every 4th frame, every frame after
// frame 180 or whenever `everyFrame`), the fighters without input from
// frame 180 on. True once the state has run past `lastFrame`.
template <class M>
bool MatchEnd(M& m, uint32_t lastFrame, bool everyFrame = false) {
    const uint32_t f = m.stateFrame;
    if (f > 180 || f % 4 == 0 || everyFrame) {
        m.UpdateInput();
        if (f >= 180) m.ReleaseAllInput();
        m.UpdateFighters();
        m.CheckHits();
        m.SeparateFighters();
        m.PostUpdateFighters();
    }
    m.FinishFrame();
    return f > lastFrame;
}

// Both players' fighters into character slots 0 and 1, then the match
// start. False, and logged, when a slot stayed empty (an id without a
// fighter); `what` names the match in the log ("" or "story ").
template <class M, class CharacterManager, class Setup>
bool LoadMatchFighters(M& m, CharacterManager* cm, const Setup& setup, const char* what) {
    if (cm) {
        cm->LoadCharacter(0, setup.players[0], false);
        cm->LoadCharacter(1, setup.players[1], false);
    }
    m.BeginMatch();
    if (m.fighters[0] && m.fighters[1]) return true;
    std::fprintf(stderr, "battle: a %sfighter could not be built (character %d, %d)\n", what,
                 static_cast<int>(setup.players[0].character),
                 static_cast<int>(setup.players[1].character));
    return false;
}

// ---- Versus rounds ----

// The entries of the states every versus round goes through: the round call
// (spirit refilled, the call of the round's number as centre effect
// 10 + round counter, the music title at the first, full health), the fight
// (nobody ready) and the round end (who still stands is ready; centre effect
// 16). `centreEffect(id)` and `musicTitle()` reach the HUD. False for any
// other state.
template <class M, class CentreEffect, class MusicTitle>
bool EnterVersusRoundState(M& m, int32_t s, CentreEffect centreEffect, MusicTitle musicTitle) {
    switch (s) {
        case kRoundCall:
            for (auto* f : m.fighters) f->RefillSpirit();
            centreEffect(10 + m.roundCounter);
            if (m.roundCounter == 0) musicTitle();
            for (auto* f : m.fighters) f->health = f->maxHealth;
            return true;
        case kFight:
            for (auto* f : m.fighters) f->ready = 0;
            return true;
        case kRoundEnd:
            for (auto* f : m.fighters) f->ready = f->down ? 0 : 1;
            centreEffect(16);
            return true;
        default: return false;
    }
}

// The round table after a fight frame (SettleVersusRound) and the state it
// leads to: the round end, or `matchEndState`.
template <class M>
void EndVersusRound(M& m, bool doubleKnockOutDraws, int32_t matchEndState) {
    switch (SettleVersusRound(m.fighters[0], m.fighters[1], m.roundCounter, doubleKnockOutDraws)) {
        case RoundOutcome::NextRound: m.SetState(kRoundEnd); break;
        case RoundOutcome::MatchOver: m.SetState(matchEndState); break;
        case RoundOutcome::None: break;
    }
}

// ---- Arcade ----

// The next arcade match: the prepared opponent (character slot 2) takes
// slot 1, the match starts again and the ladder moves on.
template <class M, class CharacterManager>
void NextArcadeMatch(M& m, CharacterManager* cm) {
    if (cm) {
        cm->UnloadCharacter(1);
        cm->SwapSlots(1, 2);
    }
    m.roundCounter = 0;
    m.BeginMatch();
    ++m.stageCounter;
    if (!m.opponents.empty()) m.opponents.pop_front();
}

// The arcade's result state. While `advancing`, the next stage waits until
// `h.nextReady()` (the screen faded out, the next opponent loaded), then
// starts (m.StartNextStage, `h.fadeIn()`). Otherwise the win quote plays
// (m.StepWinQuote); once it has, the ladder ends at `exitState` when no
// opponent is left or the player lost, or the next stage comes
// (`h.fadeOut()`: music and screen).
template <class M, class Hooks>
int32_t ArcadeResult(M& m, uint8_t& advancing, int32_t exitState, Hooks& h) {
    if (advancing) {
        if (h.nextReady()) {
            m.StartNextStage();
            h.fadeIn();
            advancing = 0;
        }
        return 0;
    }
    if (m.StepWinQuote()) {
        if (m.opponents.empty() || m.fighters[0]->lost) {
            m.SetState(exitState);
        } else {
            h.fadeOut();
            advancing = 1;
        }
    }
    m.UpdateFighters();
    m.PostUpdateFighters();
    m.FinishFrame();
    return 0;
}

// ---- Win quote ----

// The win quote's step: no input, the HUD slides out (`slideOut`: one step)
// and the quote plays (`playQuote`: 0 or less once it has played). True once
// it has.
template <class M, class SlideOut, class PlayQuote>
bool WinQuote(M& m, SlideOut slideOut, PlayQuote playQuote) {
    m.UpdateInput();
    m.ReleaseAllInput();
    slideOut();
    return playQuote() <= 0;
}

// The quote of a decided match: the winner's script with both fighters on
// it (left out without a winner or a quote player), then the label for the
// loser. `nameOf` gives a fighter's name (empty for none).
template <class Quote, class F, class NameOf>
void StartWinQuote(Quote* quote, const F* winner, const F* loser, NameOf nameOf) {
    if (winner && loser && quote) {
        const std::string path = "data/scenario/" + nameOf(winner) + "/win.txt";
        quote->Load(path.c_str());
        quote->AddCharacter("win", nameOf(winner).c_str(), winner->side, 160.0f, 0.0f, 160, 160,
                            255);
        quote->AddCharacter("lose", nameOf(loser).c_str(), loser->side, 160.0f, 0.0f, 160, 160,
                            255);
    }
    ChooseWinQuoteLabel(nameOf(loser),
                        [quote](const char* label) { return quote && quote->JumpToLabel(label); });
}

// ---- Story battles ----

// A story fighter that a step stood up again (down before it, up after it)
// has its full health: the player that of its next life, the card-driven
// opponent that of its next phase, whose maximum the phase change set.
template <class F>
void RestoreRisenHealth(F* f, bool wasDown) {
    if (wasDown && f->down == 0) f->health = f->maxHealth;
}

// Story round end: slow motion (every 4th frame before `slowUntil`, then
// every frame; no input after it when `releaseAfter`); whoever gets up has
// full health again in that very update, before the hit check. The
// opponent's phase declaration restores it too, but only frames into the
// fight: a hit or a guard before then left the phase running at no health.
// The fight goes on once both stand ready, or once the round end's wait is
// over (EndRoundEndWait).
template <class M>
int32_t StoryRoundEnd(M& m, uint32_t slowUntil, bool releaseAfter) {
    const uint32_t f = m.stateFrame;
    if (f >= slowUntil || f % 4 == 0) {
        m.UpdateInput();
        if (releaseAfter && f > slowUntil) m.ReleaseAllInput();
        auto* p = m.fighters[0];
        auto* o = m.fighters[1];
        const bool playerDown = p->down != 0;
        const bool opponentDown = o->down != 0;
        m.UpdateFighters();
        RestoreRisenHealth(p, playerDown);
        RestoreRisenHealth(o, opponentDown);
        m.CheckHits();
        m.SeparateFighters();
        m.PostUpdateFighters();
    }
    m.FinishFrame();
    EndRoundEndWait(m, slowUntil);
    if (m.fighters[0]->ready && m.fighters[1]->ready) m.SetState(kFight);
    return 0;
}

// The story opponent's card-driven control mode (both games number it 2).
constexpr uint8_t kControlStoryCards = 2;

// Before the story's round check: a fighter standing in the fight at no
// health is knocked out now. A hit reports a knock-out only as it takes the
// last health, so one that got there otherwise would fight on at 0 for good.
template <class M>
void KnockOutThoseLeftAtNoHealth(M& m) {
    for (auto* f : m.fighters)
        if (f && f->health <= 0 && f->down == 0) m.OnKnockOut(f);
}

// A story knock-out: the fighter is down for good (2) under a spark that
// tells a card-driven opponent's state: 64 while it has cards left, 66
// once its last is gone (`lastCardGone()` then runs first), 67 for anyone
// else.
template <class M, class F, class LastCardGone>
void StoryKnockOut(M& m, F* fighter, LastCardGone lastCardGone) {
    fighter->down = 2;
    int32_t effect = 67;
    if (fighter->controlMode == kControlStoryCards) {
        if (fighter->handCount > 1) {
            effect = 64;
        } else {
            lastCardGone();
            effect = 66;
        }
    }
    m.SpawnHitEffect(effect, fighter->facing);
}

// The end of the story opponent's card phase: a phase on a clock
// (`phaseTime` > 0) costs a point of `phaseScore` unless it was won without
// the player falling, and a point of `timeScore` when its clock ran out
// (`timeLeft` 0). The player's fall is then forgotten.
template <class Won, class Fell>
void EndCardPhase(int32_t phaseTime, int32_t timeLeft, Won& phaseWon, Fell& playerFell,
                  int32_t& timeScore, int32_t& phaseScore) {
    if (phaseTime > 0) {
        if (!phaseWon || playerFell) {
            phaseWon = 0;
            --phaseScore;
        }
        if (timeLeft == 0) --timeScore;
    }
    playerFell = 0;
}

// The next story stage's opponent: the prepared one (character slot 2)
// takes slot 1 and faces the player, who starts with full health. The old
// opponent's effects go first: effects its objects own would point at freed
// objects. Returns the new opponent; null without a character manager
// (nothing changes) or when it could not be built (logged; fighters[1] is
// then null).
template <class M, class CharacterManager, class Effects>
auto NextStoryOpponent(M& m, CharacterManager* cm, Effects* effects)
    -> decltype(cm->GetCharacter(1)) {
    if (effects) {
        effects->ForgetOwner(m.fighters[1]);
        effects->Clear();
    }
    if (!cm) return nullptr;
    cm->UnloadCharacter(1);
    cm->SwapSlots(1, 2);
    auto* p = m.fighters[0];
    auto* o = cm->GetCharacter(1);
    m.fighters[1] = o;
    if (!o) {
        std::fprintf(stderr, "battle: the next story opponent could not be built\n");
        return nullptr;
    }
    if (!cm->IsSlotReady(1)) {
        o->SetOpponent(p);
        o->ResetForRound();
        cm->IsReady(1);
    }
    p->SetOpponent(o);
    g_battleCamera.BindTargets(&p->x, &p->y, &o->x, &o->y);
    m.stateFrame = 0;
    m.roundStartFlag = 0;
    p->health = p->maxHealth;
    return o;
}

// The continue after a lost story match: the stage starts again at its
// round call, the player with all lives. The hooks reach the game:
// h.endReplay() (a continued story records no more), h.rewindStory() (the
// runner's stage values and scene back to the stage's start),
// h.clearEffects(), h.clearCards() (the match's card awards),
// h.resetHud(), h.jumpToLabel(label) and h.stepScene() (the scenario: 0 or
// less once it has ended). `result` is the manager's stored result and
// `battleFrame` the game's battle frame counter. The "Continue" scene runs
// within this call, cut off after `sceneStepLimit` steps: a page that waits
// for a button would hold the game loop for ever.
template <class M, class Hooks>
void ContinueStory(M& m, int32_t& result, uint32_t& battleFrame, int32_t sceneStepLimit, Hooks& h) {
    h.endReplay();
    m.fighters[0]->ResetForRound();
    m.fighters[1]->ResetForRound();
    g_battleCamera.Update();
    g_battleCamera.SnapToTarget();
    h.rewindStory();
    h.clearEffects();
    m.ResetHitRect();
    result = 0;
    battleFrame = 0;
    m.stateFrame = 0;
    m.roundStartFlag = 0;
    h.clearCards();
    ClearGroundHeights();
    h.resetHud();
    m.fighters[0]->roundWins = 3;
    if (h.jumpToLabel("Continue")) {
        int32_t steps = 0;
        while (h.stepScene() > 0) {
            if (++steps == sceneStepLimit) {
                std::fprintf(stderr, "battle: the \"Continue\" scene did not end in %d steps\n",
                             static_cast<int>(sceneStepLimit));
                break;
            }
        }
    }
    m.SetState(kRoundCall);
}

}  // namespace battle_steps
