// Elvask's objects of the story attacks: the aiming darts 900 (spreads 710
// and 711), the bomb that becomes a hopping mine 910 (volleys 720 and 721)
// and the sparks 970 that converge on the hand while an attack charges. The
// match level sets how eagerly the darts aim and turn and how often a mine
// hops.
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/elvask/Elvask.h"

namespace {

constexpr int16_t kAimTolerance[4] = {10, 15, 20, 25};
constexpr float kLargestTurn[4] = {0.0f, 0.5f, 1.0f, 2.0f};
constexpr int16_t kMineHops[4] = {2, 3, 4, 5};

}  // namespace

bool ElvaskObject::StartStoryObject() {
    switch (actionId) {
        case 900:
            SelectParameterSequence();
            if (sequenceIndex == 0) workCounters[0] = kAimTolerance[MatchLevel()];
            if (sequenceIndex == 1) workValues[0] = kLargestTurn[MatchLevel()];
            StartDartPieces();
            return true;
        case 910:
            SelectParameterSequence();
            switch (sequenceIndex) {
                case 0: VelocityFromParameters(); break;
                case 3: SetScale(ParameterFloat(1)); break;
                case 4: StartPebble(); break;
                case 7: remainingHits = 1; break;
                default: break;
            }
            return true;
        case 970:
            rotationZ = RandomFloat(360);
            workValues[0] = RandomFloat(12) - 6.0f;
            SetScale(RandomFloat(15) * 0.1f + 0.5f);
            SelectParameterSequence();
            if (sequenceIndex == 0) SetColorFromHue(static_cast<int32_t>(RandomInt(360)));
            if (fighter) {
                workValues[1] =
                    fighter->x + static_cast<float>(fighter->facing) * fighter->SpawnX();
                workValues[2] = fighter->y - fighter->SpawnY();
            } else {
                workValues[1] = x;
                workValues[2] = y;
            }
            return true;
        default: return false;
    }
}

bool ElvaskObject::UpdateStoryAttackObject() {
    switch (actionId) {
        case 900: UpdateDart900(); return true;
        case 910: UpdateBomb910(); return true;
        case 970: UpdateSpark970(); return true;
        default: return false;
    }
}

// ---- 900: the aiming darts ----------------------------------------------------

void ElvaskObject::UpdateDart900() {
    if (contactState == 5) {
        End();
        return;
    }
    switch (sequenceIndex) {
        case 0: {
            if (OwnerHit()) {
                End();
                return;
            }
            rotationZ += 16.0f;
            if (EndOutside(-100.0f, 1380.0f, -400.0f, 960.0f)) return;
            SetParameterFloat(1, std::max(ParameterFloat(1) * 0.9f, 2.0f));
            VelocityFromParameters();
            if (actionTicks % 10 == 0)
                workCounters[0] = static_cast<int16_t>(std::min(workCounters[0] + 1, 45));
            if (target) {
                // The present heading in whole degrees within -179..179.
                const int32_t c =
                    TruncToInt32(-Atan2Deg(speedY, static_cast<float>(facing) * speedX)) % 180;
                const float t = -Atan2Deg(target->y + 100.0f - y, target->x - x);
                if (std::abs(TruncToInt32(t - static_cast<float>(c))) <= workCounters[0]) {
                    const float p0 = ParameterFloat(0);
                    Spawn(900, x, y, {p0, 5.0f, 1.0f});
                    Spawn(900, x, y, {p0, 5.0f, 3.0f});
                    Spawn(900, x, y, {p0, 5.0f, 4.0f});
                    End();
                    return;
                }
            }
            Move();
            break;
        }
        case 1:
            if (OwnerHit()) {
                End();
                return;
            }
            CountHitAndRearm(0);
            SetParameterFloat(1, std::min(ParameterFloat(1) + 0.75f, 40.0f));
            HomeOnOpponent(0.0f, workValues[0], 100.0f);
            if (EndOutside(-500.0f, 1780.0f, -600.0f, 1480.0f)) return;
            rotationZ = ParameterFloat(0);
            VelocityFromParameters();
            Move();
            break;
        default: UpdateDartPieces(); return;
    }
    AdvanceOrEnd();
}

// ---- 910: the bomb and the hopping mine -------------------------------------------

void ElvaskObject::ExplodeMine910() {
    const float ground = GetGroundHeight();
    if (fighter) fighter->PlayCharacterSe(38);
    for (int i = 0; i < 6; ++i) {
        const float a = -45.0f - RandomFloat(90);
        Spawn(910, x, ground, {a, 15.0f + RandomFloat(5), 4.0f});
    }
    Spawn(910, x, ground, {0.0f, 0.0f, 7.0f});
    End();
}

void ElvaskObject::UpdateBomb910() {
    if (contactState == 5) {
        End();
        return;
    }
    const float ground = GetGroundHeight();
    const float along = static_cast<float>(facing) * speedX;
    const bool pastSide = (along > 0.0f && x > 1280.0f) || (along < 0.0f && x < 0.0f);
    const int16_t s = sequenceIndex;
    if ((s <= 1 || s == 5 || s == 6) && (OwnerHit() || health < 0)) {
        End();
        return;
    }
    switch (s) {
        case 0:
        case 1:
            rotationZ += 16.0f;
            if (pastSide) speedX = -speedX;
            speedY -= 0.1f;
            if (speedY < 0.0f && y + speedY <= ground) {
                if (fighter) fighter->PlayCharacterSe(52);
                for (int i = 0; i < 4; ++i) {
                    const float a = -45.0f - RandomFloat(90);
                    Spawn(910, x, ground, {a, 10.0f + RandomFloat(5), 4.0f});
                }
                Spawn(910, x, ground, {0.0f, 0.0f, 5.0f});
                End();
                return;
            }
            Move();
            break;
        case 5:
            if (target && std::fabs(target->y - y) <= 100.0f && std::fabs(target->x - x) <= 75.0f) {
                ExplodeMine910();
                return;
            }
            if (actionTicks >= workCounters[0]) {
                if (workCounters[1] <= kMineHops[MatchLevel()]) {
                    if (RandomInt(100) < 21) facing = static_cast<int8_t>(-facing);
                    speedX = 2.0f + RandomFloat(20) * 0.1f;
                    speedY = 6.0f + RandomFloat(4);
                    ++workCounters[1];
                    SelectSequence(6);
                } else {
                    ExplodeMine910();
                    return;
                }
            }
            break;
        case 6:
            speedY -= 0.35f;
            if (speedY < 0.0f && y + speedY <= ground) {
                speedX = speedY = 0.0f;
                y = ground;
                SelectSequence(5);
                workCounters[0] = static_cast<int16_t>(20 + RandomInt(20));
                return;
            }
            if (pastSide) facing = static_cast<int8_t>(-facing);
            Move();
            break;
        case 7: CountHitAndRearm(0); break;
        case 4: UpdateDebris(0.5f); break;
        default: break;
    }
    if (!alive) return;
    AdvanceOrEnd();
    if (alive && (EnteredSequence(4) || EnteredSequence(8))) End();
}

// ---- 970: the converging sparks -------------------------------------------------

void ElvaskObject::UpdateSpark970() {
    const float r = ParameterFloat(1) * 0.95f;
    SetParameterFloat(1, r);
    SetScale(scaleX * 0.98f);
    rotationZ += workValues[0];
    if (OwnerHit()) workCounters[0] = 2;
    const float a = ParameterFloat(0);
    x = workValues[1] + static_cast<float>(facing) * CosDeg(-a) * r;
    y = workValues[2] + SinDeg(-a) * r;
    switch (workCounters[0]) {
        case 0: {
            const int32_t alpha = std::min(Alpha() + 15, 255);
            SetAlpha(static_cast<uint8_t>(alpha));
            if (alpha >= 255) workCounters[0] = 1;
            break;
        }
        case 1: workCounters[0] = 2; break;
        default:
            if (Alpha() < 6) {
                End();
                return;
            }
            SetAlpha(static_cast<uint8_t>(Alpha() - 5));
            break;
    }
    AdvanceOrEnd();
}
