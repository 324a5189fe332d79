// Tovik's class: construction, the round reset, the head of the per-frame
// update (pivot, story phase block, the orbiting objects' upkeep, the guard
// flash) and the dispatch to the content areas.
#include "fighters/tovik/Tovik.h"

#include "common/fighters/tovik/TovikReset.h"
#include "engine/MathUtil.h"

namespace {

using TovikPool = CharacterObjectManager<Tovik, TovikObject>;

// Story damage weights of the phase cards 0..3, 4..7 and 8..11.
constexpr CharacterEx::StoryPhaseWeights kPhaseWeights[] = {
    {2.0f, 3.5f, 5.0f}, {1.0f, 4.0f, 7.0f}, {1.0f, 3.0f, 6.0f}};

constexpr float kRestSpin = 3.0f;
constexpr float kVolleySpin = 12.0f;
constexpr float kSlowSpin = 0.5f;
constexpr float kSpinStep = 0.1f;

float Toward(float v, float goal, float step) {
    if (v > goal) return v - step < goal ? goal : v - step;
    if (v < goal) return v + step > goal ? goal : v + step;
    return v;
}

}  // namespace

Character* CreateTovik(const PlayerSetup& setup) { return new Tovik(setup); }

Tovik::Tovik(const PlayerSetup& setup) : CharacterEx(setup) {
    // Owned through the base's pointer; the Character destructor deletes it.
    objectManager = new TovikPool(this);
}

int32_t Tovik::SlotLevel(int32_t slot) const {
    return slot >= 0 && slot < 32 ? bonusTable[slot] : 0;
}

void Tovik::ResetForRound() {
    tovik::ResetOwnFields(*this);
    CharacterEx::ResetForRound();
}

void Tovik::UpdateOrbit() {
    auto clearAll = [this] {
        orbitCommand = orbitLifetime = orbitCommandTimer = 0;
        orbitAngle = orbitSpin = 0.0f;
    };
    if (orbitLifetime <= 0) {
        clearAll();
        return;
    }
    // Another spell card, or the orbit card declared again, removes them.
    if ((actionId >= 600 && actionId != 615) || (actionId == 615 && frameIndex == 0)) clearAll();
    --orbitLifetime;
    --orbitCommandTimer;
    if (health <= 0 || (target && target->health <= 0))
        orbitLifetime = orbitCommandTimer = orbitCommand = 0;
    if (IsInHitReaction()) orbitCommandTimer = orbitCommand = 0;
    if (orbitCommandTimer <= 0) orbitCommandTimer = orbitCommand = 0;
    if (orbitCommand == 0) {
        orbitSpin = Toward(orbitSpin, kRestSpin, kSpinStep);
    } else if (orbitCommand >= 1 && orbitCommand <= 7) {
        if (orbitSpin < kVolleySpin) {
            orbitSpin += kSpinStep;
            if (orbitSpin > kRestSpin) orbitSpin = kVolleySpin;
        } else if (orbitSpin > kVolleySpin) {
            orbitSpin -= kSpinStep;
        }
    } else if (orbitCommand == 8) {
        orbitSpin = Toward(orbitSpin, kSlowSpin, kSpinStep);
    }
    if (orbitCommand == 1 && orbitCommandTimer > 0 && orbitCommandTimer % 5 == 0)
        orbitCommand = static_cast<int16_t>(2 + RandomInt(4));
    orbitAngle -= orbitSpin;
}

void Tovik::Update() {
    downOffsetX = 0;
    downOffsetY = 106;
    if (controlMode == 2) UpdateStoryPhaseBreak(kPhaseWeights, 3);
    UpdateOrbit();
    ShowGuardFlash();
    if (ActionHeld() || UpdateMovement() || UpdateNormal() || UpdateSpecial() ||
        UpdateSpellCard() || UpdateStoryAction() || UpdateCardAttack())
        return;
    HandleCommonAction();
}

void Tovik::StartAction() {
    if (StartMovement() || StartNormal() || StartSpecial() || StartSpellCard() ||
        StartStoryAction() || StartCardAttack())
        return;
    StartCommonAction();
}
