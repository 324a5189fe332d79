// The shared reactions to being hit and to guarding (action ids 50..199):
// their set-up and their per-update rules, which carry the fighter through
// tumbles, wall and floor bounces and knock-downs until it stands, crouches
// or gets up again.
#include <algorithm>

#include "common/battle/Saturate.h"
#include "earlier/battle/CharacterEx.h"

namespace dorna {

namespace {

constexpr uint32_t kImpactSe = 22;

// vx of the ground hits 50..67.
constexpr float kGroundHitSpeed[18] = {
    -15.0f, -20.0f, -25.0f, -25.0f, 0.0f, -20.0f,  // 50..55
    -10.0f, -15.0f, -20.0f, -25.0f, 0.0f, -20.0f,  // 56..61
    -10.0f, -15.0f, -20.0f, -25.0f, 0.0f, -20.0f,  // 62..67
};
// vx of the ground guards by strength: 150..153 (154..157), 159..162 (163..166).
constexpr float kGuardSpeed[4] = {-6.0f, -10.0f, -13.0f, -14.5f};
constexpr float kStrongGuardSpeed[4] = {-12.0f, -20.0f, -26.0f, -29.0f};

// A backward speed shrinks toward 0 by k and stops there.
void Decay(float& v, float k) {
    if (v < 0.0f) v = std::min(v + k, 0.0f);
}
// A forward speed shrinks toward 0 by k and stops there.
void DecayBack(float& v, float k) {
    if (v > 0.0f) v = std::max(v - k, 0.0f);
}

}  // namespace

// ---- Steps the rows share -------------------------------------------------------

void CharacterEx::WallPushStep() {
    if (GetWallSide() != 0 && wallPush) opponentVelocity = 0.75f * speedX;
}

void CharacterEx::AirWallRule(float k, bool givesOwnSpeed) {
    if (GetWallSide() == 0 || speedX >= 0.0f) return;
    speedX = std::min(speedX + k, 0.0f);
    if (wallPush) opponentVelocity = givesOwnSpeed ? speedX : -2.0f * reactionCounter;
}

void CharacterEx::StoreLandingSpeeds() {
    // Saturated: a speed beyond the 16-bit range must not wrap.
    reactionCounter = TruncToInt16(100.0f * speedX);
    bounceState = TruncToInt16(100.0f * speedY);
}

bool CharacterEx::HardLanding(float shake) {
    if (!HasLanded()) return false;
    StoreLandingSpeeds();
    ClearVelocity();
    y = 0.0f;
    SetAction(kActionHardLanding);
    ShakeCamera(shake);
    PlaySystemSe(kImpactSe);
    return true;
}

void CharacterEx::TakeStoredSpriteOffsets() {
    centreX = storedSpriteOffsets[0];
    centreY = storedSpriteOffsets[1];
}

int16_t CharacterEx::GetUpChoice() const {
    if (!(buttons[0] > 0 || buttons[1] > 0 || buttons[2] > 0 || buttons[3] > 0)) return 0;
    const int32_t toward = StickTowardFront();
    return toward > 0 ? 1 : toward < 0 ? 2 : 0;
}

// ---- Start ------------------------------------------------------------------------

void CharacterEx::StartReaction() {
    const int16_t id = actionId;
    auto fromKnockBack = [this](float g) {
        speedX = -knockBackX;
        speedY = knockBackY;
        gravity = g;
        rotationZ = 0.0f;
    };
    auto impacts = [this](float effectY) {
        for (int i = 0; i < 5; ++i) SpawnEffect(201, x, effectY, facing, 1);
    };
    auto wallEffects = [this] {
        const float ex = x - 50.0f * facing;
        SpawnEffect(38, ex, y + 100.0f, facing, 1);
        SpawnEffect(59, ex, y + 100.0f, facing, 1);
    };
    auto guardEntry = [this](float vx) {
        speedX = vx;
        reactionCounter = 0;
        speedY = 0.0f;
        contactState = 0;
    };

    if (id >= 50 && id <= 67) {
        const int row = id - 50;
        if (row % 6 == 3) reactionCounter = bounceState = 0;
        speedX = kGroundHitSpeed[row];
        speedY = 0.0f;
        knockBackX = knockBackY = 0.0f;
        rotationZ = 0.0f;
        return;
    }
    if (id >= 150 && id <= 157) {
        guardEntry(kGuardSpeed[(id - 150) % 4]);
        return;
    }
    if (id >= 159 && id <= 166) {
        guardEntry(kStrongGuardSpeed[(id - 159) % 4]);
        return;
    }
    switch (id) {
        case 70:
            fromKnockBack(0.8f);
            reactionCounter = speedX > 0.0f ? 1 : speedX < 0.0f ? -1 : 0;
            break;
        case 71:
            fromKnockBack(0.5f);
            reactionCounter = 7;
            break;
        case 72: fromKnockBack(1.3f); break;
        case 73:
        case 88:
            fromKnockBack(0.8f);
            reactionCounter = 7;
            break;
        case 74:
        case 75: fromKnockBack(0.8f); break;
        case 76:
            AdvanceWeatherForecast();
            impacts(y + 100.0f);
            ++reactionCounter;
            TakeStoredSpriteOffsets();
            hitStop = 5;
            wallEffects();
            speedX = speedY = gravity = 0.0f;
            ShakeCamera(2.0f);
            PlaySystemSe(kImpactSe);
            rotationZ = 0.0f;
            break;
        case 77:
            fromKnockBack(0.8f);
            TakeStoredSpriteOffsets();
            break;
        case 78:
            AdvanceWeatherForecast();
            impacts(y + 100.0f);
            ++reactionCounter;
            speedX = speedY = gravity = 0.0f;
            ShakeCamera(4.0f);
            PlaySystemSe(kImpactSe);
            wallEffects();
            rotationZ = 0.0f;
            break;
        case kActionFloorBounce:
            AdvanceWeatherForecast();
            SpawnEffect(58, x, y, facing, -1);
            impacts(y + 100.0f);
            rotationZ = 0.0f;
            break;
        case kActionHardLanding:
            AdvanceWeatherForecast();
            SpawnEffect(58, x, y, facing, -1);
            impacts(y);
            rotationZ = 0.0f;
            break;
        case kActionLying:
            ClearVelocity();
            airActions[0] = 0;
            reactionCounter = 0;
            break;
        case kActionDownForGood:
            ClearVelocity();
            scriptedJumpDistance = 0.0f;
            std::fill(std::begin(workFloats), std::end(workFloats), 0.0f);
            airActions[0] = 0;
            reactionCounter = bounceState = dashCounters[0] = dashCounters[1] = usedCardId = 0;
            break;
        case 140:
        case 143:
        case 144:
            speedX = id == 140 ? -11.0f : -12.0f;
            reactionCounter = 0;
            speedY = 0.0f;
            rotationZ = 0.0f;
            break;
        case 145:
        case 149:
            speedX = -10.0f;
            speedY = 14.0f;
            gravity = 0.5f;
            if (id == 145) rotationZ = 0.0f;
            break;
        case kActionAirGuard:
            speedX = -6.0f;
            reactionCounter = 7;
            bounceState = 0;
            speedY = 14.0f;
            gravity = 0.75f;
            break;
        case kActionStrongAirGuard:
            speedX = -6.0f;
            reactionCounter = 7;
            speedY = 8.0f;
            gravity = 0.75f;
            break;
        case kActionAirRecoverForward:
        case kActionAirRecoverBack:
            ClearVelocity();
            speedX = id == kActionAirRecoverForward ? 8.0f : -8.0f;
            speedY = 12.5f;
            gravity = 0.75f;
            SpawnEffectAbove(61);
            rotationZ = 0.0f;
            break;
        case kActionGetUpForward:
        case kActionGetUpBack:
        case kActionGetUpInPlace: ClearVelocity(); break;
        default: break;
    }
}

// ---- Per update ---------------------------------------------------------------------

void CharacterEx::HandleReaction() {
    const int16_t id = actionId;
    auto advanceTo = [this](int16_t next) {
        if (AdvanceFrame()) SetAction(next);
    };
    // A rising tumble turns to its falling sequence, and that is the update.
    auto turnsToFall = [this] {
        if (sequenceIndex != 1 || speedY >= 2.0f) return false;
        NextSequence();
        return true;
    };
    auto countDown = [this] {
        if (reactionCounter > 0) --reactionCounter;
    };
    // Landing from a spin or a bounce: upright again.
    auto settleSpin = [this] {
        rotationZ = 0.0f;
        ShakeCamera(2.0f);
        ResetParameters();
    };

    if (id >= 50 && id <= 67) {
        const int row = (id - 50) % 6;
        StartFallIfUnsupported();
        if (row == 3) {
            if (speedX < 0.0f && bounceState == 0) Decay(speedX, 1.5f);
            if (speedX > 0.0f && bounceState == 1) DecayBack(speedX, 0.75f);
            if (GetWallSide() != 0 && speedX < -8.0f) {
                speedX = -speedX;
                bounceState = 1;
                ShakeCamera(2.0f);
                PlaySystemSe(kImpactSe);
            }
        } else if (row == 5) {
            DecayBack(speedX, 1.5f);
            WallPushStep();
        } else if (row != 4) {
            Decay(speedX, id <= 52 ? 3.0f : 1.5f);
            WallPushStep();
        }
        // The crouching hits 62..67 crouch again, except the wall bounce 65.
        advanceTo(id >= 62 && id != 65 ? kActionCrouch : kActionStand);
        return;
    }
    if ((id >= 150 && id <= 157) || (id >= 159 && id <= 166)) {
        StartFallIfUnsupported();
        Decay(speedX, 0.6f);
        if (id >= 159) Decay(speedX, 0.6f);
        WallPushStep();
        const bool crouching = (id >= 154 && id <= 157) || id >= 163;
        advanceTo(crouching ? kActionCrouch : kActionStand);
        return;
    }

    switch (id) {
        case 70:
            if (reactionCounter > 0) {
                if (speedX > 2.0f) speedX -= 0.5f;
                if (speedX < 2.0f) speedX = 2.0f;
            } else if (reactionCounter < 0) {
                if (speedX < -2.0f) speedX += 0.5f;
                if (speedX > -2.0f) speedX = -2.0f;
            }
            speedY -= gravity;
            AirWallRule(1.0f, true);
            if (HasLanded()) {
                ClearVelocity();
                y = 0.0f;
                SetAction(kActionLand);
            } else {
                AdvanceFrame();
            }
            return;
        case 71:
            if (turnsToFall()) return;
            speedY -= gravity;
            if (speedY > 0.0f) speedY -= gravity;
            if (HardLanding(2.0f)) return;
            countDown();
            AirWallRule(1.0f, false);
            AdvanceFrame();
            return;
        case 72:
            if (turnsToFall()) return;
            speedY -= gravity;
            if (HardLanding(2.0f)) return;
            AirWallRule(1.0f, true);
            AdvanceFrame();
            return;
        case 73:
        case 88:
            // The hit's speed holds until the landing.
            if (id == 73) {
                if (HardLanding(5.0f)) return;
            } else if (HasLanded()) {
                StoreLandingSpeeds();
                ClearVelocity();
                y = 0.0f;
                SetAction(kActionFloorBounce);
                ShakeCamera(5.0f);
                PlaySystemSe(kImpactSe);
                return;
            }
            AdvanceFrame();
            if (EnteredSequence(1) && speedY != 0.0f) {
                SelectSequence(speedX != 0.0f ? 2 : 3);
            } else {
                countDown();
                AirWallRule(2.5f, false);
            }
            return;
        case 74:
            if (turnsToFall()) return;
            if (GetWallSide() != 0 && speedX <= -25.0f) {
                SetAction(76);
                return;
            }
            if (GetWallSide() != 0 && speedX <= -15.0f) {
                SetAction(78);
                return;
            }
            speedY -= gravity;
            if (HardLanding(2.0f)) return;
            AdvanceFrame();
            return;
        case 75:
            if (HardLanding(5.0f)) return;
            if (GetWallSide() != 0 && speedX <= -25.0f) {
                SetAction(76);
                return;
            }
            if (GetWallSide() != 0 && speedX <= -15.0f) {
                SetAction(78);
                return;
            }
            AdvanceFrame();
            if (EnteredSequence(1) && speedY != 0.0f) SelectSequence(speedX != 0.0f ? 2 : 3);
            return;
        case 76:
        case 77:
            if (id == 77 || sequenceIndex >= 1) rotationZ -= 30.0f;
            speedY -= gravity;
            if (HasLanded()) {
                PlaySystemSe(kImpactSe);
                StoreLandingSpeeds();
                ClearVelocity();
                y = 0.0f;
                SetAction(kActionHardLanding);
                settleSpin();
                return;
            }
            AdvanceFrame();
            if (id == 76 && EnteredSequence(1)) {
                speedX = -3.0f;
                speedY = 10.0f;
                gravity = 0.5f;
                facing = static_cast<int8_t>(-facing);
            }
            return;
        case 78:
            speedY -= gravity;
            if (HasLanded()) {
                PlaySystemSe(kImpactSe);
                StoreLandingSpeeds();
                ClearVelocity();
                y = 0.0f;
                SetAction(kActionHardLanding);
                ShakeCamera(2.0f);
                return;
            }
            AdvanceFrame();
            if (EnteredSequence(1)) {
                speedX = -5.0f;
                speedY = 3.0f;
                gravity = 0.5f;
                facing = static_cast<int8_t>(-facing);
            }
            return;
        case kActionFloorBounce:
            if (sequenceIndex >= 1) {
                rotationZ -= 40.0f;
                speedY -= gravity;
                if (HasLanded()) {
                    StoreLandingSpeeds();
                    ClearVelocity();
                    y = 0.0f;
                    SetAction(kActionHardLanding);
                    settleSpin();
                    PlaySystemSe(kImpactSe);
                    return;
                }
            }
            AdvanceFrame();
            if (EnteredSequence(1)) {
                speedX = reactionCounter * 0.0025f;
                speedY = -bounceState * 0.0025f;
                gravity = 0.25f;
                TakeStoredSpriteOffsets();
            }
            return;
        case kActionHardLanding: {
            if (sequenceIndex == 3) StartFallIfUnsupported();
            if (const int16_t choice = GetUpChoice()) reactionCounter = choice;
            if (sequenceIndex == 1 || sequenceIndex == 2) {
                speedY -= gravity;
                if (HasLanded()) {
                    y = 0.0f;
                    ClearVelocity();
                    SelectSequence(3);
                    return;
                }
            }
            if (AdvanceFrame()) {
                SetAction(kActionLying);
                if (StayDown()) SetAction(kActionDownForGood);
                return;
            }
            if (EnteredSequence(1)) {
                speedX = reactionCounter * 0.005f;
                speedY = -bounceState * 0.005f;
                gravity = 2.0f;
            }
            return;
        }
        case kActionLying:
            StartFallIfUnsupported();
            if (const int16_t choice = GetUpChoice()) reactionCounter = choice;
            if (AdvanceFrame()) {
                const int16_t choice = reactionCounter;
                SetAction(kActionGetUpInPlace);
                if (choice == 1)
                    SetAction(kActionGetUpForward);
                else if (choice == 2)
                    SetAction(kActionGetUpBack);
            }
            return;
        case kActionDownForGood:
            StartFallIfUnsupported();
            if (sequenceIndex == 3) {
                shadow = 0;
                SetAlpha(Alpha() < 3 ? 0 : static_cast<uint8_t>(Alpha() - 3));
            }
            AdvanceFrame();
            if (EnteredSequence(2) && !KnockedOutForGood()) {
                if (controlMode == kControlStoryCards && !hand.empty() && hand.front().id >= 248)
                    RestoreHealth();
                SetAction(kActionGetUpInPlace);
                StayDown() = 0;
                UpAgain() = 1;
            }
            return;
        case 140:
        case 143:
        case 144:
            StartFallIfUnsupported();
            Decay(speedX, 0.6f);
            WallPushStep();
            advanceTo(kActionStand);
            return;
        case 145:
        case 149:
            if (turnsToFall()) return;
            speedY -= gravity;
            if (HasLanded()) {
                StoreLandingSpeeds();
                ClearVelocity();
                y = 0.0f;
                SetAction(kActionHardLanding);
                ShakeCamera(2.0f);
                return;
            }
            if (AdvanceFrame()) SelectSequence(5);
            return;
        case kActionAirGuard:
        case kActionStrongAirGuard:
            speedY -= gravity;
            if (HasLanded()) {
                SetAction(kActionLand);
                y = 0.0f;
                ClearVelocity();
                return;
            }
            countDown();
            AirWallRule(1.0f, false);
            advanceTo(kActionFall);
            return;
        case kActionAirRecoverForward:
        case kActionAirRecoverBack:
            speedY -= gravity;
            if (HasLanded()) {
                SetAction(kActionLand);
                y = 0.0f;
                ClearVelocity();
                return;
            }
            AdvanceFrame();
            return;
        default: return;
    }
}

}  // namespace dorna
