// Pirra's class: construction, the head of the per-update action step with
// its dispatch, the shared steps of her actions, the computer and
// card-driven control and her own story-script commands.
#include "earlier/fighters/pirra/Pirra.h"

#include <algorithm>

#include "common/battle/Environment.h"
#include "common/fighters/pirra/PirraControl.h"
#include "earlier/battle/ActionIds.h"
#include "earlier/battle/ComputerControl.h"
#include "earlier/battle/Seams.h"

namespace dorna {

int32_t pirra::Difficulty() { return g_difficulty >= 0 && g_difficulty <= 3 ? g_difficulty : -1; }

Character* CreatePirra(const PlayerSetup& setup) { return new Pirra(setup); }

Pirra::Pirra(const PlayerSetup& setup) : CharacterEx(setup) {
    // Owned through the base's pointer; the Character destructor deletes it.
    objectManager = new CharacterObjectManager<Pirra, PirraObject>(this);
}

// ---- Head of the update -----------------------------------------------------

void Pirra::Update() {
    storedSpriteOffsets[0] = 0;
    storedSpriteOffsets[1] = 101;
    ShowGuardFlash();
    StepAction([this] {
        return UpdateMovement() || UpdateNormal() || UpdateSpecial() || UpdateSpellCard() ||
               UpdateStoryAction();
    });
}

void Pirra::StartAction() {
    if (StartMovement() || StartNormalAction() || StartSpecialAction() || StartCardOrStory())
        return;
    StartCommonAction();
}

// ---- Shared steps -----------------------------------------------------------

void Pirra::Spawn(int16_t id, float dx, float dy, std::initializer_list<float> values, int8_t layer,
                  int8_t f) {
    SpawnAt(id, Ahead(dx), y + dy, values, layer, f);
}

void Pirra::SpawnAt(int16_t id, float px, float py, std::initializer_list<float> values,
                    int8_t layer, int8_t f) {
    SpawnObject(id, px, py, f != 0 ? f : facing, layer, values.size() ? values.begin() : nullptr,
                static_cast<int32_t>(values.size()));
}

bool Pirra::LandInto(int16_t n) {
    if (!HasLanded()) return false;
    SetAction(n);
    Land();
    return true;
}

float Pirra::Aim() const {
    if (!opponent) return 0.0f;
    const float a = -Atan2Deg(opponent->y - y, (opponent->x - x) * static_cast<float>(facing));
    return static_cast<float>(TruncToInt32(a));
}

void Pirra::Ring(int n, float start, float step) {
    for (int k = 0; k < n; ++k) {
        const float a = start + step * static_cast<float>(k);
        Spawn(821, 0.0f, 0.0f, {a, 15.0f, 1.0f}, a >= 0.0f && a <= 180.0f ? 1 : -1);
    }
}

void Pirra::Declare(float dx, float dy) {
    timeStopRequest = 40;
    PlaySystemSe(23);
    Effect(115, dx, dy, facing);
    UseHandCard(0, 0, 60);
    AdvanceWeatherForecast();
}

void Pirra::Dust(int8_t f) {
    if (actionTicks % 5 != 0) return;
    const float r1 = static_cast<float>(RandomUInt32() % 200);
    const float r2 = static_cast<float>(RandomUInt32() % 100);
    SpawnEffect(124, x + 50.0f - r2, y + r1, f, 1);
}

void Pirra::DashFlash(float h, float dx, int8_t f) {
    SpawnEffect(125, x + dx, y + h, f, 1);
    SpawnEffect(126, x, y + h, f, 1);
    PlaySystemSe(31);
}

// ---- Computer and card-driven control ---------------------------------------

namespace {

// The layout the shared control reads, over her work fields.
struct PirraControlView {
    Pirra& p;
    int16_t& actionId;
    float& x;
    int8_t& facing;
    int16_t& ControlStep() { return p.CardScriptStep(); }
    int16_t& ControlChoice() { return p.AiMode2(); }
    void PlanJump(int16_t action, float sx, float sy, float g) {
        p.scriptedJumpSpeedX = sx;
        p.scriptedJumpSpeedY = sy;
        p.scriptedJumpGravity = g;
        p.SetAction(action);
    }
    bool Idle() const { return p.actionId == pirra::kStoryIdle || p.actionId == kActionStand; }
    bool OpponentStanding() const { return p.opponent && p.opponent->health > 0; }
    float OpponentX() const { return p.opponent ? p.opponent->x : p.x; }
    void RequestAction(int16_t action) { p.xCommandBits = static_cast<uint32_t>(action); }
    void SetAction(int16_t action) { p.SetAction(action); }
    void TurnToOpponent() { p.TurnToOpponent(); }
};

}  // namespace

void Pirra::UpdateComputerControl() {
    pirra_steps::RunComputerControl(static_cast<CharacterEx&>(*this));
}

void Pirra::UpdateCardDrivenControl() {
    if (!StepCardDrivenControl()) return;
    const uint16_t card = hand.front().id;
    if (card >= 248 && card <= 255) {
        if (actionId == pirra::kStoryIdle) SetAction(kActionStand);
        UpdateComputerControl();
        return;
    }
    PirraControlView view{*this, actionId, x, facing};
    pirra_steps::RunCardDrivenControl(view, card);
}

// ---- Script commands --------------------------------------------------------

uint8_t Pirra::RunCharacterScriptCommand(int32_t command) {
    if (const int32_t shared = RunDescentStoryCommand(command); shared >= 0)
        return static_cast<uint8_t>(shared);
    switch (command) {
        case 50:
            x = 360.0f;
            y = 600.0f;
            SetAction(797);
            return 0;
        case 52: SetAction(791); return 0;
        case 53: return actionId == 791 && sequenceIndex > 1 ? 0 : 1;
        case 101:
            x = 920.0f;
            y = 600.0f;
            SetAction(798);
            return 0;
        case 103: StartWeatherEffect(10); return 0;
        case 113: Environment::SetDisplayedWeather(10); return 0;
        default: return 1;
    }
}

}  // namespace dorna
