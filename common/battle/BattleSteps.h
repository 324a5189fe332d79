// The match-state steps and round rules that both games' battle managers
// run alike. M is a battle manager with the frame pieces (UpdateInput,
// UpdateFighters, CheckHits, SeparateFighters, PostUpdateFighters,
// FinishFrame, ReleaseAttackButtons, ReleaseAllInput, CheckRoundEnd,
// SetState), the state frame counter `stateFrame`, the round-start flag
// `roundStartFlag`, the state word `state` and the fighter pair `fighters`;
// a fighter has `down`, `ready`, `lost`, `roundWins` and `controlMode`.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/battle/BattleCamera.h"
#include "common/battle/Environment.h"
#include "engine/MathUtil.h"

namespace battle_steps {

// The fighters' part of a match start. The last match's weather goes first:
// the round reset applies the weather in effect, and a replay watched after
// a match would start differently from the match it recorded. Fighters 0 and
// 1 of the character manager become each other's opponents, are reset for
// the round and ready, and the camera takes their positions.
template <class M, class CharacterManager>
void TakeMatchFighters(M& m, CharacterManager* cm, int32_t noWeather) {
    g_activeWeather = noWeather;
    m.fighters[0] = cm ? cm->GetCharacter(0) : nullptr;
    m.fighters[1] = cm ? cm->GetCharacter(1) : nullptr;
    if (!m.fighters[0] || !m.fighters[1]) return;
    m.fighters[0]->SetOpponent(m.fighters[1]);
    m.fighters[1]->SetOpponent(m.fighters[0]);
    m.fighters[0]->ResetForRound();
    m.fighters[1]->ResetForRound();
    cm->IsReady(0);
    cm->IsReady(1);
    g_battleCamera.Reset(&m.fighters[0]->x, &m.fighters[0]->y, &m.fighters[1]->x,
                         &m.fighters[1]->y);
}

// The states both games number alike.
constexpr int32_t kRoundCall = 1;
constexpr int32_t kFight = 2;
constexpr int32_t kRoundEnd = 3;

// The practice dummy never goes down.
constexpr uint8_t kControlPracticeDummy = 3;

// Intro: the fighters move without input; after 60 frames the prepared
// stage music starts and the round call follows.
template <class M, class PlayMusic>
int32_t Intro(M& m, PlayMusic playMusic) {
    m.UpdateFighters();
    m.SeparateFighters();
    m.PostUpdateFighters();
    m.FinishFrame();
    if (m.stateFrame > 60) {
        playMusic();
        m.SetState(kRoundCall);
    }
    return 0;
}

// Round call: input without attacks until the round-call effect sets the
// round-start flag.
template <class M>
int32_t RoundCall(M& m) {
    m.UpdateInput();
    m.ReleaseAttackButtons();
    m.UpdateFighters();
    m.SeparateFighters();
    m.PostUpdateFighters();
    m.FinishFrame();
    if (m.roundStartFlag != 0) m.SetState(kFight);
    return 0;
}

// One fight frame, the round check last.
template <class M>
int32_t Fight(M& m) {
    m.UpdateInput();
    m.UpdateFighters();
    m.CheckHits();
    m.SeparateFighters();
    m.PostUpdateFighters();
    m.FinishFrame();
    m.CheckRoundEnd();
    return 0;
}

// A full step of the round end's slow motion: every 4th frame up to frame
// 120, then every frame.
inline bool RoundEndFullStep(uint32_t frame) { return frame > 120 || frame % 4 == 0; }

// How long a round end waits for its fighters to stand ready once its slow
// motion is over. A fighter taken out of its knock-down by anything but
// getting up (one of its objects, a script) never says it is ready, and the
// match would stand still for good. The longest knock-down a fighter plays
// (a scripted fall and rise) takes about 830 frames.
constexpr uint32_t kRoundEndWait = 1200;

// The frame of a round end whose slow motion lasts `slowUntil` frames from
// which nobody is waited for any longer.
inline uint32_t RoundEndWaitEnd(uint32_t slowUntil) {
    return slowUntil > UINT32_MAX - kRoundEndWait ? UINT32_MAX : slowUntil + kRoundEndWait;
}

// Past that frame a fighter not yet ready is taken as up: no longer down,
// ready, at full health. Logged: the fighter's own flow failed to finish its
// knock-down.
template <class M>
void EndRoundEndWait(M& m, uint32_t slowUntil) {
    if (m.stateFrame < RoundEndWaitEnd(slowUntil)) return;
    for (int side = 0; side < 2; ++side) {
        auto* f = m.fighters[side];
        if (f->ready) continue;
        std::fprintf(stderr,
                     "battle: fighter %d did not get up within %u frames of the round end; it "
                     "stands again (action %d)\n",
                     side, static_cast<unsigned>(m.stateFrame), static_cast<int>(f->actionId));
        f->down = 0;
        f->ready = 1;
        f->health = f->maxHealth;
    }
}

// Round end: slow motion until both fighters stand ready (or the wait is
// over, EndRoundEndWait), then the next round call.
template <class M>
int32_t RoundEnd(M& m) {
    const uint32_t f = m.stateFrame;
    auto bothReady = [&m] { return m.fighters[0]->ready && m.fighters[1]->ready; };
    if (RoundEndFullStep(f)) {
        m.UpdateInput();
        if (f > 120) m.ReleaseAttackButtons();
        m.UpdateFighters();
        if (!bothReady()) m.CheckHits();
        m.SeparateFighters();
        m.PostUpdateFighters();
    }
    m.FinishFrame();
    EndRoundEndWait(m, 120);
    if (bothReady()) m.SetState(kRoundCall);
    return 0;
}

// Knock-out of the versus and arcade rules.
template <class F>
void KnockOut(F* fighter) {
    if (fighter->controlMode != kControlPracticeDummy) fighter->down = 1;
}

// What a versus round's end leads to.
enum class RoundOutcome { None, NextRound, MatchOver };

// The versus round table, run after every fight frame: the winner of a
// knock-out takes a round; two wins take the match. A double knock-out gives
// both a round and the final round (round counter 2); when that leaves them
// level both stay at one win. The arcade rule (`doubleKnockOutDraws`) makes
// every double knock-out a level final round.
template <class F>
RoundOutcome SettleVersusRound(F* a, F* b, int8_t& roundCounter, bool doubleKnockOutDraws) {
    if (!a->down && !b->down) return RoundOutcome::None;
    if (a->down && b->down) {
        roundCounter = 2;
        if (doubleKnockOutDraws) {
            a->roundWins = 1;
            b->roundWins = 1;
            return RoundOutcome::NextRound;
        }
        ++a->roundWins;
        ++b->roundWins;
        if (a->roundWins == b->roundWins) {
            a->roundWins = 1;
            b->roundWins = 1;
            return RoundOutcome::NextRound;
        }
        (a->roundWins == 2 ? b : a)->lost = 1;
        return RoundOutcome::MatchOver;
    }
    F* winner = a->down ? b : a;
    F* loser = a->down ? a : b;
    ++winner->roundWins;
    if (winner->roundWins == 2) {
        loser->lost = 1;
        roundCounter = 2;
        return RoundOutcome::MatchOver;
    }
    ++roundCounter;
    return RoundOutcome::NextRound;
}

// ---- Win quote ----
// Chooses the quote's label family for the loser's name: "<name>R<n>",
// "<name>U<n>", "<name><n>" and "common<n>", weighted 1, 6, 3 and 10 out of a
// budget of 10. `jumpToLabel` answers whether a label exists (and jumps to
// it); `draw` (n) is the draw below n (RandomInt's contract: it may return
// n). Returns the label jumped to last, empty when no family had labels.
template <class JumpToLabel, class Draw>
std::string ChooseWinQuoteLabel(const std::string& loserName, JumpToLabel jumpToLabel, Draw draw) {
    // The prefixes are joined as strings, never used as formats: a name with
    // a '%' cannot change them.
    const std::string prefixes[4] = {loserName + "R", loserName + "U", loserName, "common"};
    static constexpr uint32_t kWeights[4] = {1, 6, 3, 10};
    uint32_t budget = 10;
    for (int i = 0; i < 4; ++i) {
        if (budget > 0 && draw(budget) >= kWeights[i]) {
            budget -= kWeights[i];
            continue;
        }
        uint32_t n = 0;
        while (n < 128 && jumpToLabel((prefixes[i] + std::to_string(n)).c_str())) ++n;
        if (n == 0 || n >= 128) continue;
        // RandomInt (n) can return n for its topmost words: held to the last
        // label.
        const uint32_t pick = std::min(draw(n), n - 1);
        std::string label = prefixes[i] + std::to_string(pick);
        jumpToLabel(label.c_str());
        return label;
    }
    return {};
}

// The same drawing from the match generator, so that a replay repeats it.
template <class JumpToLabel>
std::string ChooseWinQuoteLabel(const std::string& loserName, JumpToLabel jumpToLabel) {
    return ChooseWinQuoteLabel(loserName, jumpToLabel, [](uint32_t n) { return RandomInt(n); });
}

// ---- Story battles ----

// Story intro: the stage's scene plays (`stepScene` answers 0 once it has
// finished), then the round call.
template <class M, class StepScene>
int32_t StoryIntro(M& m, StepScene stepScene) {
    m.ReleaseAllInput();
    if (stepScene() == 0) m.SetState(kRoundCall);
    m.UpdateFighters();
    m.PostUpdateFighters();
    m.FinishFrame();
    return 0;
}

// Story round call: the HUD slides back in (`slideIn`: one step), then the
// versus round call.
template <class M, class SlideIn>
int32_t StoryRoundCall(M& m, SlideIn slideIn) {
    slideIn();
    return RoundCall(m);
}

// The input hooks of the story input step, each called as named.
// Input::playback() feeds a replay's frame, Input::pausePressed(fighter)
// reads a fighter's start button, Input::openPause() opens the pause menu,
// Input::functionKeys() runs the practice keys and Input::record() stores the
// frame while Input::recording(); playingBack and networkPlay are the modes
// in force when the step starts.
template <class M, class Input>
void StoryInput(M& m, Input& in) {
    if (in.playingBack) in.playback();
    m.fighters[0]->UpdateInput();
    m.fighters[1]->UpdateInput();
    if (!in.networkPlay && !in.playingBack) {
        for (auto* f : m.fighters) {
            if (in.pausePressed(f)) in.openPause();
        }
    }
    in.functionKeys();
    if (in.recording()) in.record();
    if (m.state == kRoundCall)
        m.ReleaseAllInput();
    else if (m.state != kFight && m.state != kRoundEnd)
        m.ReleaseAttackButtons();
}

// Story world step: no weather comes by itself; `baseStep` is the manager
// base's world step.
template <class Timer, class BaseStep>
void StoryWorld(Timer& weatherTimer, BaseStep baseStep) {
    weatherTimer = 0;
    baseStep();
}

}  // namespace battle_steps
