// Tulva's story side: the card-driven control of story phases and Tulva's
// own story-script commands.
#include <algorithm>
#include <cmath>

#include "battle/StoryScriptCommands.h"
#include "battle/WeatherIds.h"
#include "common/fighters/tulva/TulvaControl.h"
#include "engine/MathUtil.h"
#include "fighters/tulva/Tulva.h"

// ---- Card-driven control ----

namespace {

// The card-driven control's words (the shared story phase's layout).
enum : int { kStep = 3, kChoice = 4 };

// The layout the shared control reads, over Tulva's fields.
struct ControlView {
    Tulva& t;
    int16_t& actionId;
    float& x;
    int8_t& facing;
    int16_t& Step() { return t.fighterCounters[kStep]; }
    int16_t& Choice() { return t.fighterCounters[kChoice]; }
    float& HopX() { return t.scriptJumpSpeedX; }
    float& HopY() { return t.scriptJumpSpeedY; }
    float& HopGravity() { return t.scriptJumpGravity; }
    float OpponentGap() const { return t.target ? std::fabs(t.target->x - t.x) : 0.0f; }
    float Y() const { return t.y; }
    static int32_t Level() { return MatchLevel(); }
    int32_t& Ticks() { return t.patternTicks; }
    int32_t& Burst() { return t.burstShots; }
    int32_t& BurstTicks() { return t.burstTicks; }
    void Shot(float px, float py, float a, float b, float c) {
        t.SpawnObjectWith(930, px, py, t.facing, 1, {a, b, c}, 3);
    }
    void Se(int32_t n) { t.PlayCharacterSe(n); }
    void HoldInvulnerable() { t.strikeInvulnerability = t.projectileInvulnerability = 2; }
    static bool Built(int32_t action) { return Tulva::Built(action); }
    void SetAction(int16_t action) { t.SetAction(action); }
    void TurnToOpponent() { t.TurnToOpponent(); }
};

}  // namespace

void Tulva::PlanHop() {
    ControlView view{*this, actionId, x, facing};
    tulva_steps::PlanHop(view);
}

void Tulva::UpdateCardDrivenControl() {
    const int32_t card = BeginCardDrivenControl();
    if (card < 0 || HandCardDrivenToComputer(card) || card > 15) return;
    ControlView view{*this, actionId, x, facing};
    tulva_steps::RunCardDrivenControl(view, card);
}

// ---- Script commands ----

namespace {

// The reset of the scenes that open on the scrolled stage (138, 139).
void ResetScene(Tulva& t) {
    t.actionWork4 = t.actionWork3 = t.actionWork2 = t.actionWork1 = 0;
    t.actionWork5 = 700;
    t.SetDisplayedWeather(13);
    t.stageOffsetY = 300.0f;
    t.SetStageOffset(0.0f, t.stageOffsetY);
}

}  // namespace

// The story commands whose meaning Tulva shares with the other story
// opponents.
constexpr int16_t kSharedStoryCommands[] = {4, 5, 6, 7, 8, 11, 51, 105, 110};

bool Tulva::RunCharacterScriptCommand(int32_t command) {
    if (bool wait = false; RunDescentStoryCommand(*this, command, wait)) return wait;
    switch (command) {
        case 9: EnterFromLeft(*this); return false;
        case 50:
            x = 70.0f;
            y = 160.0f;
            SetAction(797);
            return false;
        case 101:
            x = 1210.0f;
            y = 160.0f;
            SetAction(798);
            return false;
        case 102:
        case 106:
        case 111: return actionId != kActionStoryCardPhase;
        case 103: StartStoryParticles(*this, 13); return false;
        case 113: SetDisplayedWeather(13); return false;
        case 130:
            x = 800.0f;
            y = 640.0f;
            color = (color & 0xFF000000u) | 0x202020u;
            flightAngle = 100.0f;
            actionWork1 = 0;
            SetAction(780);
            return false;
        case 131: actionWork1 = 1; return false;
        case 132: actionWork1 = 3; return false;
        case 133: SetDisplayedWeather(kWeatherNone); return false;
        case 134: {
            SetAction(781);
            sceneTint = 32;
            const int32_t zeros[3] = {};
            SpawnObject(995, 0.0f, 0.0f, 1, 1, zeros, 3);
            return false;
        }
        case 135:
            SetAction(781);
            SelectSequence(1);
            return false;
        case 138:
            x = 0.0f;
            SetAction(kActionStand);
            floatWork1 = 0.0f;
            flightAngle = 100.0f;
            floatWork3 = 800.0f;
            floatWork4 = 0.0f;
            ResetScene(*this);
            return false;
        case 139:
            x = 1280.0f;
            SetAction(kActionStoryCardPhase);
            floatWork1 = 0.0f;
            flightAngle = 100.0f;
            floatWork3 = 800.0f;
            ResetScene(*this);
            return false;
        default: return RunTakenStoryCommand(*this, command, kSharedStoryCommands);
    }
}
