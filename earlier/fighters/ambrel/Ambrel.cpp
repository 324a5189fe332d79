// Ambrel's class: construction, the round reset, the head of the per-update
// action step with its dispatch, the start values, the shared steps of her
// actions, the card-driven story control and her own story-script commands.
#include "earlier/fighters/ambrel/Ambrel.h"

#include <algorithm>

#include "common/battle/BattleCamera.h"
#include "common/battle/Saturate.h"
#include "common/fighters/ambrel/AmbrelControl.h"
#include "earlier/battle/ActionIds.h"
#include "earlier/battle/CharacterSetup.h"
#include "earlier/battle/FighterContent.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace content;

Character* CreateAmbrel(const PlayerSetup& setup) { return new Ambrel(setup); }

Ambrel::Ambrel(const PlayerSetup& setup) : CharacterEx(setup) {
    // Owned through the base's pointer; the Character destructor deletes it.
    objectManager = new CharacterObjectManager<Ambrel, AmbrelObject>(this);
}

void Ambrel::ResetForRound() {
    CharacterEx::ResetForRound();
    shadowOffset = -6.0f;
    soulTimer = 0;
}

// ---- Head of the update -----------------------------------------------------

void Ambrel::Update() {
    storedSpriteOffsets[0] = 0;
    storedSpriteOffsets[1] = 106;
    if (soulTimer > 0) --soulTimer;
    if (hitStop != 0 || OpponentStopsTime()) return;
    if (UpdateMovement() || UpdateNormal() || UpdateSpecial() || UpdateSpellCard() ||
        UpdateStoryAction())
        return;
    HandleCommonAction();
}

void Ambrel::StartAction() {
    if (StartMovement() || StartNormalAction() || StartSpecialAction() || StartCardOrStory())
        return;
    StartCommonAction();
}

// ---- Shared steps -----------------------------------------------------------

void Ambrel::Land() {
    y = GetGroundHeight();
    ClearVelocity();
    SetAction(kActionLand);
}

float Ambrel::BurstRing(float px, float py, float v, int n, float step, int spread) {
    float a = 0.0f;
    for (int i = 0; i < n; ++i) {
        a = static_cast<float>(i) * step + 30.0f + static_cast<float>(RandomInt(spread));
        SpawnAt(817, px, py, {a, v, 2.0f}, a >= 0.0f && a <= 180.0f ? 1 : -1);
    }
    return a;
}

void Ambrel::Aim(float lo, float hi) {
    float a = 0.0f;
    if (opponent) a = -Atan2Deg(opponent->y - y, (opponent->x - x) * static_cast<float>(facing));
    a = std::max(a, lo);
    ActionValue2() = std::min(a, hi);
}

void Ambrel::Cost(int16_t spiritCost, int32_t delay, int32_t gauge) {
    ConsumeSpirit(spiritCost, delay);
    AddCardGaugeScaled(gauge);
}

bool Ambrel::Extend(int16_t f, float dx, float dy) {
    if (!FreshFrameOf(0, f) || CancelReady() != 1) return false;
    NextSequence();
    Effect(62, dx, dy, facing);
    return true;
}

void Ambrel::TrackHeld(int b) {
    if (buttons[b] == 0) CancelReady() = 0;
}

void Ambrel::UseCard(float px, float py) {
    timeStopRequest = 40;
    PlaySystemSe(23);
    SpawnEffect(115, px, py, facing, 1);
    UseHandCard(0, 0, 60);
    AdvanceWeatherForecast();
}

// ---- Card-driven control ----------------------------------------------------

namespace {

// The layout the shared control reads, over the fighter's work fields.
struct ControlView {
    Ambrel& a;
    int16_t& actionId;
    float& x;
    int8_t& facing;
    int16_t& ControlStep() { return a.CardScriptStep(); }
    int16_t& ControlTimer() { return a.AiTimer(); }
    float& WalkSpeedForward() { return a.storedWalkSpeeds[0]; }
    float& WalkSpeedBack() { return a.storedWalkSpeeds[1]; }
    float& LeapSpeedX() { return a.scriptedJumpSpeedX; }
    float& LeapSpeedY() { return a.scriptedJumpSpeedY; }
    float& LeapGravity() { return a.scriptedJumpGravity; }
    bool OpponentStanding() const { return a.opponent && a.opponent->health > 0; }
    // 740 and 750 have no rules of hers or of the framework's.
    static bool Built(int16_t action) { return action != 740 && action != 750; }
    void RequestAction(int16_t action) { a.xCommandBits = static_cast<uint32_t>(action); }
    void SetAction(int16_t action) { a.SetAction(action); }
    void TurnToOpponent() { a.TurnToOpponent(); }
};

}  // namespace

void Ambrel::UpdateCardDrivenControl() {
    const int32_t card = CardDrivenFrontCard();
    if (card < 0) return;
    ControlView view{*this, actionId, x, facing};
    ambrel_steps::RunCardDrivenControl(view, card);
}

// ---- Script commands --------------------------------------------------------

uint8_t Ambrel::RunCharacterScriptCommand(int32_t command) {
    if (const int32_t shared = RunDescentStoryCommand(command); shared >= 0)
        return static_cast<uint8_t>(shared);
    switch (command) {
        case 50:
            x = 70.0f;
            y = 240.0f;
            SetAction(797);
            return 0;
        case 101: StoryPlaceAtRight(798); return 0;
        case 103: StartWeatherEffect(12); return 0;
        case 113: Environment::SetDisplayedWeather(12); return 0;
        default: return 1;
    }
}

}  // namespace dorna
