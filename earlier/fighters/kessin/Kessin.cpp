// Kessin's class: construction, the status step that records how Kessin was
// drawn, the round reset, the head of the per-update action step with its
// dispatch, and the companion's spawn at the first action start of a round.
#include "earlier/fighters/kessin/Kessin.h"

#include <algorithm>

#include "common/fighters/kessin/KessinClass.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/battle/Seams.h"

namespace dorna {

namespace {

constexpr int16_t kCompanion = 899;

}  // namespace

Character* CreateKessin(const PlayerSetup& setup) { return new Kessin(setup); }

int32_t KessinDifficulty() { return std::clamp<int32_t>(g_difficulty, 0, 3); }

Kessin::Kessin(const PlayerSetup& setup) : CharacterEx(setup) {
    // Owned through the base's pointer; the Character destructor deletes it.
    objectManager = new CharacterObjectManager<Kessin, KessinObject>(this);
}

// The history goes first: the objects that replay it are released by the
// base destructor after it, and none of them reads it while that runs.
Kessin::~Kessin() { snapshots.clear(); }

void Kessin::UpdateStatus() {
    kessin::RecordSnapshot(*this, static_cast<const CharacterFrameData*>(currentFrameData));
    CharacterEx::UpdateStatus();
}

void Kessin::ResetForRound() {
    kessin::ResetOwnFields(*this);
    companionRequest = 0;
    CharacterEx::ResetForRound();
}

void Kessin::Spawn(int16_t id, float dx, float dy, std::initializer_list<float> values,
                   int8_t layer, int8_t f) {
    SpawnAbs(id, Ahead(dx), y + dy, values, layer, f);
}

void Kessin::SpawnAbs(int16_t id, float sx, float sy, std::initializer_list<float> values,
                      int8_t layer, int8_t f) {
    SpawnObject(id, sx, sy, f != 0 ? f : facing, layer, values.size() ? values.begin() : nullptr,
                static_cast<int32_t>(values.size()));
}

bool Kessin::LandInto(int16_t action) {
    if (!HasLanded()) return false;
    SetAction(action);
    Land();
    ClearVelocity();
    return true;
}

// ---- Head of the update -------------------------------------------------------

void Kessin::Prologue() {
    storedSpriteOffsets[0] = 0;
    storedSpriteOffsets[1] = 90;
    kessin::CompanionUpkeep(*this, cardGainFactor);
}

void Kessin::Update() {
    Prologue();
    StepAction([this] {
        return UpdateMovement() || UpdateNormal() || UpdateSpecial() || UpdateSpellAction() ||
               UpdateStoryAction();
    });
}

void Kessin::StartAction() {
    if (companionSpawned == 0) {
        // Behind Kessin and above it, drawn behind the fighters.
        Spawn(kCompanion, -600.0f, 100.0f, {0.0f, 0.0f, 0.0f}, -1);
        companionSpawned = 1;
    }
    if (StartMovement() || StartNormalAction() || StartSpecialAction() || StartSpellAction() ||
        StartStoryAction())
        return;
    StartCommonAction();
}

}  // namespace dorna
