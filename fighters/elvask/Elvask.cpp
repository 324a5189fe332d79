// Elvask's class: construction, the round reset, the head of the per-frame
// update (drift, cooldowns, guard sparks) with its dispatch.
#include "fighters/elvask/Elvask.h"

#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/elvask/ElvaskData.h"

using namespace elvask;

namespace {

using ElvaskPool = CharacterObjectManager<Elvask, ElvaskObject>;

constexpr float kLeftEdgeX = 41.0f;
constexpr float kRightEdgeX = 1239.0f;
constexpr float kDriftCeiling = 680.0f;

}  // namespace

Character* CreateElvask(const PlayerSetup& setup) { return new Elvask(setup); }

Elvask::Elvask(const PlayerSetup& setup) : CharacterEx(setup) {
    // Owned through the base's pointer; the Character destructor deletes it.
    objectManager = new ElvaskPool(this);
}

float Elvask::SpawnX() const {
    return attackFrame ? static_cast<float>(attackFrame->anchorPoints[0].x) : 0.0f;
}
float Elvask::SpawnY() const {
    return attackFrame ? static_cast<float>(attackFrame->anchorPoints[0].y) : 0.0f;
}
int16_t Elvask::FrameCue() const { return attackFrame ? attackFrame->extraValues[0] : 0; }
int16_t Elvask::FrameSignal() const { return attackFrame ? attackFrame->extraValues[1] : 0; }

int32_t Elvask::CardLevel(int32_t card) const {
    if (card < 100 || card > 131) return 0;
    return bonusTable[card - 100];
}

void Elvask::ResetForRound() {
    driftSpeed = driftAngle = 0.0f;
    driftDirection = 0;
    shotRelease = spreadRelease = storyObjectFlag = 0;
    skill3Cooldown = skill4Cooldown = skill3CooldownBase = skill4CooldownBase = 0;
    shadowOffset = -6.0f;
    CharacterEx::ResetForRound();
    if (controlMode == 2) return;
    const int8_t gaugeFacing = side == 0 ? 1 : -1;
    for (const GaugePlace& g : kRoundGauges) {
        const int32_t values[3] = {FloatParameter(0.0f), FloatParameter(0.0f),
                                   FloatParameter(static_cast<float>(g.sequence))};
        const float gx = side == 0 ? g.x : 640.0f - g.x;
        SpawnObject(996, gx, g.y, gaugeFacing, 3, values, 3);
    }
}

// ---- Head of the update ---------------------------------------------------

void Elvask::UpdateDrift() {
    if (hitStop == 0) {
        if (timeStop != 0) return;  // the drift and its decay wait
        if (driftSpeed != 0.0f) {
            const float s = SinDeg(driftAngle) * driftSpeed;
            const float ground = GetGroundHeight();
            if ((y > ground || floating) && (s < 0.0f || (s > 0.0f && y < kDriftCeiling))) {
                y += s;
                if (!floating && y < GetGroundHeight()) y = GetGroundHeight();
            }
            const float c = CosDeg(driftAngle) * driftSpeed * static_cast<float>(driftDirection);
            const int32_t wall = target ? target->GetWallSide() : 0;
            x += c;
            if (wall == 1 && GetWallSide() == 1) x = kLeftEdgeX;
            if (wall == -1 && GetWallSide() == -1) x = kRightEdgeX;
        }
    } else if (timeStop != 0) {
        return;
    }
    driftSpeed = std::max(driftSpeed - 0.2f, 0.0f);
}

void Elvask::UpdateGuardSparks() {
    if (actionId < 150 || actionId > 158 || GuardLatch()) return;
    GuardLatch() = 1;
    const float h = GuardSparkHeight(actionId);
    Spawn(998, x + 57.0f * facing, y + h, 1, {0.0f, 0.0f, 0.0f});
    Spawn(998, x + 57.0f * facing, y + h, 1, {0.0f, 0.0f, 1.0f});
}

void Elvask::Update() {
    downOffsetX = 0;
    downOffsetY = 86;
    if (controlMode == 2) UpdateStoryPhaseBreak(kStoryPhaseWeights, 2);
    UpdateDrift();
    if (skill3Cooldown > 0) --skill3Cooldown;
    if (skill4Cooldown > 0) --skill4Cooldown;
    UpdateGuardSparks();
    if (ActionHeld()) return;
    if (UpdateMovement() || UpdateNormal() || UpdateSpecial() || UpdateSpellCard() ||
        UpdateStoryAction() || UpdateStoryAttack())
        return;
    HandleCommonAction();
}

void Elvask::StartAction() {
    if (StartMovement() || StartNormal() || StartSpecial() || StartSpellCard() ||
        StartStoryAction() || StartStoryAttack())
        return;
    StartCommonAction();
}
