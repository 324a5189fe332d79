// Tulva's class: construction, the round reset, the head of the per-update
// action step with its dispatch, the shared steps of her actions and the
// card-driven story control.
#include "earlier/fighters/tulva/Tulva.h"

#include <cmath>

#include "common/fighters/tulva/TulvaControl.h"
#include "earlier/battle/ActionIds.h"
#include "earlier/battle/CharacterSetup.h"
#include "earlier/battle/FighterContent.h"

namespace dorna {

using namespace content;

Character* CreateTulva(const PlayerSetup& setup) { return new Tulva(setup); }

Tulva::Tulva(const PlayerSetup& setup) : CharacterEx(setup) {
    tulva_steps::Construct<CharacterObjectManager<Tulva, TulvaObject>>(*this);
}

void Tulva::ResetForRound() {
    stageScrollY = 0.0f;
    boostTimer = 0;
    stormLevel = 0;
    cardDrivenCount = 0;
    cardDrivenBurst = 0;
    cardDrivenBurstTick = 0;
    CharacterEx::ResetForRound();
}

// ---- Head of the update -----------------------------------------------------

void Tulva::Update() {
    storedSpriteOffsets[0] = 0;
    storedSpriteOffsets[1] = 117;
    if (health <= 0 || (opponent && opponent->health < 0)) boostTimer = 0;
    if (boostTimer > 0) --boostTimer;
    if (actionId >= 150 && actionId <= 158 && GuardObjectActive() == 0) {
        GuardObjectActive() = 1;
        const float dx = actionId <= 153 ? 71.0f : actionId <= 157 ? 58.0f : 43.0f;
        const float dy = actionId <= 153 ? 137.0f : actionId <= 157 ? 87.0f : 136.0f;
        SpawnObject(998, Ahead(dx), y + dy, facing, 1, nullptr, 0);
    }
    StepAction([this] {
        return UpdateMovement() || UpdateNormal() || UpdateSpecial() || UpdateSpellCard() ||
               UpdateStoryAction();
    });
}

void Tulva::StartAction() {
    if (StartMovement() || StartNormalAction() || StartSpecialAction() || StartSpellCard() ||
        StartStoryMove())
        return;
    StartCommonAction();
}

// ---- Shared steps -----------------------------------------------------------

void Tulva::Settle() {
    y = GetGroundHeight();
    ClearVelocity();
}

void Tulva::Land() {
    Settle();
    SetAction(kActionLand);
}

void Tulva::Fire(int32_t gain, int32_t se, int32_t delay) {
    ConsumeSpirit(200, delay);
    AddCardGaugeScaled(gain);
    contactState = 1;
    PlayCharacterSe(se);
}

void Tulva::Cost() {
    ConsumeSpirit(200, 120);
    AddCardGaugeScaled(50);
}

bool Tulva::Extend(int16_t f, float dx, float dy) {
    if (!FrameOf(0, f) || CancelReady() != 1) return false;
    Effect(62, dx, dy, facing);
    NextSequence();
    return true;
}

void Tulva::TrackHeld(int b) {
    if (buttons[b] == 0) CancelReady() = 0;
}

void Tulva::Sparks(float dx, float v) {
    for (int k = 0; k < 6; ++k) {
        const float a = static_cast<float>(60 * k + 30) + tulva::Roll(30);
        Spawn(815, dx, 0.0f, {a, v, 2.0f}, tulva::AngleLayer(a));
    }
}

void Tulva::Declare(float dx, float dy) {
    timeStopRequest = 40;
    PlaySystemSe(23);
    Effect(115, dx, dy, facing);
    UseHandCard(0, 0, 60);
    AdvanceWeatherForecast();
}

// ---- Card-driven control ----------------------------------------------------

namespace {

// The layout the shared control reads, over Tulva's fields.
struct TulvaControlView {
    Tulva& t;
    int16_t& actionId;
    float& x;
    int8_t& facing;
    int16_t& Step() { return t.CardScriptStep(); }
    int16_t& Choice() { return t.AiMode2(); }
    float& HopX() { return t.scriptedJumpSpeedX; }
    float& HopY() { return t.scriptedJumpSpeedY; }
    float& HopGravity() { return t.scriptedJumpGravity; }
    float OpponentGap() const { return t.opponent ? std::fabs(t.opponent->x - t.x) : 0.0f; }
    float Y() const { return t.y; }
    static int32_t Level() { return tulva::Difficulty(); }
    int32_t& Ticks() { return t.cardDrivenCount; }
    int32_t& Burst() { return t.cardDrivenBurst; }
    int32_t& BurstTicks() { return t.cardDrivenBurstTick; }
    void Shot(float px, float py, float a, float b, float c) { t.SpawnAt(930, px, py, {a, b, c}); }
    void Se(int32_t n) { t.PlayCharacterSe(n); }
    void HoldInvulnerable() { t.meleeInvulnerable = t.bulletInvulnerable = 2; }
    // Every story action the control starts has rules of hers or of the
    // framework's (the hop 701).
    static bool Built(int32_t) { return true; }
    void SetAction(int16_t action) { t.SetAction(action); }
    void TurnToOpponent() { t.TurnToOpponent(); }
};

}  // namespace

void Tulva::UpdateCardDrivenControl() {
    const int32_t card = CardDrivenFrontCard();
    if (card < 0) return;
    TulvaControlView view{*this, actionId, x, facing};
    tulva_steps::RunCardDrivenControl(view, static_cast<uint16_t>(card));
}

}  // namespace dorna
