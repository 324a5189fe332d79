// Ambrel's class: construction, the round reset, the head of the per-update
// action step with its dispatch, the start values, the shared steps of her
// actions, the card-driven story control and her own story-script commands.
#include "earlier/fighters/ambrel/Ambrel.h"

#include <algorithm>

#include "common/fighters/ambrel/AmbrelClass.h"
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
    ambrel_steps::ResetOwnFields(*this);
}

// ---- Head of the update -----------------------------------------------------

void Ambrel::Update() {
    storedSpriteOffsets[0] = 0;
    storedSpriteOffsets[1] = 106;
    if (objectSignalTime > 0) --objectSignalTime;
    StepAction([this] {
        return UpdateMovement() || UpdateNormal() || UpdateSpecial() || UpdateSpellCard() ||
               UpdateStoryAction();
    });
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

void Ambrel::UpdateCardDrivenControl() {
    const int32_t card = CardDrivenFrontCard();
    if (card < 0) return;
    ambrel_steps::RunCardDrivenControl(*this, card);
}

// ---- Script commands --------------------------------------------------------

// The commands both games' Ambrel answer alike, and dorna's own camera
// descent (1, 2) and aura (103): 0 when done, 1 while a wait goes on and
// for an unknown number.
uint8_t Ambrel::RunCharacterScriptCommand(int32_t command) {
    switch (command) {
        case 1:
        case 2: return static_cast<uint8_t>(RunDescentStoryCommand(command));
        case 103: StartWeatherEffect(12); return 0;
        default: break;
    }
    bool wait = false;
    if (ambrel_steps::RunScriptCommand(*this, command, wait)) return wait ? 1 : 0;
    return 1;
}

}  // namespace dorna
