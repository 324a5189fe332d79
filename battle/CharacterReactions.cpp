// The shared reactions to being hit and to guarding (action ids 50..181):
// their entry set-up and their per-frame rules, which move the fighter until
// it is back in a neutral or get-up action.
#include <algorithm>

#include "battle/CharacterEx.h"
#include "battle/EffectSeam.h"
#include "common/battle/Saturate.h"

namespace {

constexpr uint32_t kLandingSe = 22;

// A negative speed shrinks toward 0 by d and stops there.
void Decay(float& v, float d) {
    if (v < 0.0f) {
        v += d;
        if (v > 0.0f) v = 0.0f;
    }
}

// vx of the standing and crouching hits by family position (0..5).
constexpr float kGroundHitSpeed[3][6] = {
    {-15.0f, -20.0f, -25.0f, -25.0f, 0.0f, -20.0f},
    {-10.0f, -15.0f, -20.0f, -25.0f, 0.0f, -20.0f},
    {-10.0f, -15.0f, -20.0f, -25.0f, 0.0f, -20.0f},
};
constexpr float kGuardSpeed[4] = {-6.0f, -10.0f, -13.0f, -14.5f};

}  // namespace

// ---- Steps shared by the rows -------------------------------------------------

void CharacterEx::PushBackAtWall() {
    if (GetWallSide() != 0 && meleeHit) carrySpeed = speedX * 0.75f;
}

void CharacterEx::AirWallRule(bool carryFromCounter) {
    if (GetWallSide() == 0 || speedX >= 0.0f) return;
    speedX += 1.0f;
    if (speedX > 0.0f) speedX = 0.0f;
    if (meleeHit) carrySpeed = carryFromCounter ? actionWork1 * -2.0f : speedX;
}

void CharacterEx::RecordLanding() {
    // Whole-number speeds first, then x100; out-of-range speeds saturate.
    actionWork1 = TruncToInt16(static_cast<float>(TruncToInt32(speedX)) * 100.0f);
    actionWork2 = TruncToInt16(static_cast<float>(TruncToInt32(speedY)) * 100.0f);
    ClearVelocity();
}

void CharacterEx::SoftLanding(float landY, float shake) {
    RecordLanding();
    y = landY;
    SetAction(97);
    ShakeCamera(shake);
    PlaySystemSe(kLandingSe);
}

void CharacterEx::HardLanding() {
    RecordLanding();
    y = GetGroundHeight();
    SetAction(89);
    ShakeCamera(5.0f);
    PlaySystemSe(kLandingSe);
}

void CharacterEx::CutWeatherTimer(float factor) {
    if (int32_t* timer = g_battleEffectSeam.weatherTimer)
        *timer = TruncToInt32(static_cast<float>(*timer) * factor);
}

void CharacterEx::KnockDownLanding(float softY, float softShake) {
    if (hardKnockdown) {
        if (weather == 18) CutWeatherTimer(0.75f);
        HardLanding();
    } else {
        SoftLanding(softY, softShake);
    }
}

bool CharacterEx::WallSlamCheck() {
    if (GetWallSide() == 0) return false;
    if (speedX <= -25.0f || hardKnockdown) {
        if (weather == 18) CutWeatherTimer(0.75f);
        SetAction(76);
        return true;
    }
    if (speedX <= -15.0f) {
        SetAction(78);
        return true;
    }
    return false;
}

void CharacterEx::WallSlamEffects() {
    const float ex = x - facing * 50.0f;
    SpawnEffect(38, ex, y + 100.0f, facing, 1);
    SpawnEffect(59, ex, y + 100.0f, facing, 1);
}

void CharacterEx::WallSlamStop() {
    ++actionWork1;
    ClearVelocity();
    ShakeCamera(4.0f);
    PlaySystemSe(kLandingSe);
    WallSlamEffects();
}

void CharacterEx::SetSpriteOffsetFromDown() {
    centreX = downOffsetX;
    centreY = downOffsetY;
}

int32_t CharacterEx::LieDirection() const {
    if (!(buttons[0] || buttons[1] || buttons[2] || buttons[3])) return 0;
    const int32_t d = stickX * facing;
    return d > 0 ? 1 : d < 0 ? 2 : 0;
}

// ---- Entry set-up ---------------------------------------------------------------

void CharacterEx::StartReactionAction() {
    const int16_t id = actionId;
    auto hitEntry = [this] {
        groundAwareMovement = 1;
        snapToGround = 1;
        rotationZ = 0.0f;
    };
    auto fromKnockBack = [this] {
        speedX = -knockBackX;
        speedY = knockBackY;
    };
    auto impactEffects = [this](float effectY) {
        for (int i = 0; i < 5; ++i) SpawnEffect(201, x, effectY, facing, 1);
    };

    if (id >= 50 && id <= 67) {
        const int family = (id - 50) / 6, index = (id - 50) % 6;
        speedX = kGroundHitSpeed[family][index];
        speedY = 0.0f;
        knockBackX = knockBackY = 0.0f;
        if (index == 3) actionWork1 = actionWork2 = 0;
        hitEntry();
        return;
    }
    if ((id >= 150 && id <= 157) || (id >= 159 && id <= 166)) {
        speedX = kGuardSpeed[(id - (id <= 157 ? 150 : 159)) % 4];
        speedY = 0.0f;
        contactState = 0;
        actionWork1 = 0;
        if (id <= 157) guardCardUsed = 0;
        return;
    }
    switch (id) {
        case 70:
            fromKnockBack();
            gravity = 0.8f;
            actionWork1 = speedX > 0.0f ? 1 : speedX < 0.0f ? -1 : 0;
            hitEntry();
            break;
        case 71:
            fromKnockBack();
            gravity = 0.5f;
            actionWork1 = 7;
            hitEntry();
            break;
        case 72:
            fromKnockBack();
            gravity = 1.3f;
            hitEntry();
            break;
        case 73:
        case 88:
            fromKnockBack();
            gravity = 0.8f;
            actionWork1 = 7;
            hitEntry();
            break;
        case 74:
        case 75:
            fromKnockBack();
            gravity = 0.8f;
            hitEntry();
            break;
        case 76:
            hitEntry();
            AdvanceWeatherForecast();
            impactEffects(y + 100.0f);
            ++actionWork1;
            SetSpriteOffsetFromDown();
            hitStop = 5;
            WallSlamEffects();
            ClearVelocity();
            ShakeCamera(2.0f);
            PlaySystemSe(kLandingSe);
            break;
        case 77:
            fromKnockBack();
            gravity = 0.8f;
            SetSpriteOffsetFromDown();
            hitEntry();
            break;
        case 78:
            hitEntry();
            AdvanceWeatherForecast();
            impactEffects(y);
            WallSlamStop();
            break;
        case 89:
            hitEntry();
            AdvanceWeatherForecast();
            SpawnEffect(58, x, y, facing, -1);
            impactEffects(y + 100.0f);
            break;
        case 97:
            AdvanceWeatherForecast();
            SpawnEffect(58, x, y, facing, -1);
            impactEffects(y);
            rotationZ = 0.0f;
            // The fighter's other lying action, without an entry of its own.
            if (altLieAction > 0) AnimationObject::SetAction(96);
            break;
        case 98:
            ClearVelocity();
            airActionCount = 0;
            actionWork1 = 0;
            break;
        case 99:
            ClearVelocity();
            airActionCount = 0;
            actionWork1 = actionWork2 = actionWork3 = actionWork4 = actionWork5 = 0;
            floatWork1 = flightAngle = floatWork3 = floatWork4 = floatWork5 = 0.0f;
            break;
        case 115:
            SetSpriteOffsetFromDown();
            rotationZ = 0.0f;
            break;
        case 140:
        case 143:
        case 144:
            speedX = id == 140 ? -11.0f : -12.0f;
            speedY = 0.0f;
            actionWork1 = 0;
            hitEntry();
            break;
        case 145:
            speedX = -10.0f;
            speedY = 14.0f;
            gravity = 0.5f;
            hitEntry();
            break;
        case 149:
            SetSpriteOffsetFromDown();
            speedX = -3.0f;
            speedY = 17.5f;
            gravity = 0.5f;
            groundAwareMovement = 1;
            snapToGround = 1;
            break;
        case 158:
        case 167:
            speedX = -6.0f;
            speedY = id == 158 ? 12.0f : 8.0f;
            gravity = 0.75f;
            actionWork1 = 7;
            if (id == 158) {
                actionWork2 = 0;
                guardCardUsed = 0;
            }
            break;
        case 180:
        case 181:
            ClearVelocity();
            speedX = id == 180 ? 8.0f : -8.0f;
            speedY = 12.5f;
            gravity = 0.75f;
            SpawnEffect(61, x, y + 100.0f, facing, 1);
            rotationZ = 0.0f;
            break;
        default: break;
    }
}

// ---- Per frame ------------------------------------------------------------------

void CharacterEx::HandleCommonAction() {
    if (actionId >= 50 && actionId <= 181)
        HandleReaction();
    else if (actionId >= 690 && actionId <= 698)
        HandleCardAction();
    else if (actionId >= 700 && actionId <= 799)
        HandleStoryAction();
}

bool CharacterEx::HandleReaction() {
    const int16_t id = actionId;
    auto gravityStep = [this] { speedY -= gravity; };
    // Ends -> a.
    auto advanceTo = [this](int32_t next) {
        if (AdvanceFrame()) SetAction(next);
    };
    auto tripRule = [this] {
        if (sequenceIndex == 1 && speedY < 2.0f) {
            NextSequence();
            return true;
        }
        return false;
    };
    auto resetAfterSpin = [this] {
        rotationZ = 0.0f;
        ShakeCamera(2.0f);
        ResetParameters();
    };

    // Standing and crouching hits.
    if (id >= 50 && id <= 67) {
        const int family = (id - 50) / 6, index = (id - 50) % 6;
        const int16_t rest = family == 2 && index != 3 ? kActionCrouch : kActionStand;
        StartFallIfUnsupported();
        switch (index) {
            case 3:
                if (speedX < 0.0f && actionWork2 == 0) Decay(speedX, 1.5f);
                if (speedX > 0.0f && actionWork2 == 1) speedX = std::max(speedX - 0.75f, 0.0f);
                if (GetWallSide() != 0 && speedX < -8.0f) {
                    speedX = -speedX;
                    actionWork2 = 1;
                    ShakeCamera(2.0f);
                    PlaySystemSe(kLandingSe);
                }
                break;
            case 4: break;
            case 5:
                if (speedX > 0.0f) speedX = std::max(speedX - 1.5f, 0.0f);
                PushBackAtWall();
                break;
            default:
                Decay(speedX, id <= 52 ? 3.0f : 1.5f);
                PushBackAtWall();
                break;
        }
        advanceTo(rest);
        return true;
    }
    // Ground guards.
    if ((id >= 150 && id <= 157) || (id >= 159 && id <= 166)) {
        const bool crouching = (id >= 154 && id <= 157) || id >= 163;
        StartFallIfUnsupported();
        Decay(speedX, 0.6f);
        PushBackAtWall();
        advanceTo(crouching ? kActionCrouch : kActionStand);
        return true;
    }

    switch (id) {
        case 70:
            if (actionWork1 > 0) {
                if (speedX > 2.0f) speedX -= 0.5f;
                speedX = std::max(speedX, 2.0f);
            } else if (actionWork1 < 0) {
                if (speedX < -2.0f) speedX += 0.5f;
                speedX = std::min(speedX, -2.0f);
            }
            gravityStep();
            AirWallRule(false);
            if (HasLanded()) {
                ClearVelocity();
                y = 0.0f;
                SetAction(kActionLand);
                return true;
            }
            advanceTo(9);
            return true;
        case 71:
            if (tripRule()) return true;
            gravityStep();
            if (speedY > 0.0f) gravityStep();
            if (HasLanded()) {
                KnockDownLanding(GetGroundHeight(), 2.0f);
                return true;
            }
            if (actionWork1 > 0) --actionWork1;
            AirWallRule(true);
            AdvanceFrame();
            return true;
        case 72:
            if (tripRule()) return true;
            gravityStep();
            if (HasLanded()) {
                KnockDownLanding(0.0f, 2.0f);
                return true;
            }
            AirWallRule(false);
            AdvanceFrame();
            return true;
        case 73:
        case 88:
            // The hit's speed holds until the landing.
            if (HasLanded()) {
                if (id == 73)
                    KnockDownLanding(0.0f, 5.0f);
                else
                    HardLanding();
                return true;
            }
            AdvanceFrame();
            if (EnteredSequence(1) && speedY != 0.0f) {
                SelectSequence(speedX != 0.0f ? 2 : 3);
            } else {
                if (actionWork1 > 0) --actionWork1;
                if (GetWallSide() != 0 && speedX < 0.0f) {
                    speedX = std::min(speedX + 2.5f, 0.0f);
                    if (meleeHit) carrySpeed = actionWork1 * -2.0f;
                }
            }
            return true;
        case 74:
            if (tripRule()) return true;
            if (WallSlamCheck()) return true;
            gravityStep();
            if (HasLanded()) {
                KnockDownLanding(0.0f, 2.0f);
                return true;
            }
            AdvanceFrame();
            return true;
        case 75:
            if (HasLanded()) {
                KnockDownLanding(0.0f, 5.0f);
                return true;
            }
            if (WallSlamCheck()) return true;
            AdvanceFrame();
            if (EnteredSequence(1) && speedY != 0.0f) SelectSequence(speedX != 0.0f ? 2 : 3);
            return true;
        case 76:
        case 78:
            if (id == 76 && sequenceIndex >= 1) rotationZ -= 30.0f;
            gravityStep();
            if (HasLanded()) {
                PlaySystemSe(kLandingSe);
                RecordLanding();
                y = 0.0f;
                SetAction(97);
                if (id == 76)
                    resetAfterSpin();
                else
                    ShakeCamera(2.0f);
                return true;
            }
            AdvanceFrame();
            if (EnteredSequence(1)) {
                speedX = id == 76 ? -3.0f : -5.0f;
                speedY = id == 76 ? 10.0f : 3.0f;
                gravity = 0.5f;
                facing = static_cast<int8_t>(-facing);
            }
            return true;
        case 77:
            rotationZ -= 30.0f;
            gravityStep();
            if (HasLanded()) {
                const bool hard = hardKnockdown != 0;
                if (!hard) PlaySystemSe(kLandingSe);
                RecordLanding();
                y = GetGroundHeight();
                SetAction(hard ? 89 : 97);
                resetAfterSpin();
                if (hard) PlaySystemSe(kLandingSe);
                return true;
            }
            AdvanceFrame();
            return true;
        case 89:
            if (sequenceIndex >= 1) {
                rotationZ -= 40.0f;
                gravityStep();
                if (HasLanded()) {
                    RecordLanding();
                    y = 0.0f;
                    SetAction(97);
                    resetAfterSpin();
                    PlaySystemSe(kLandingSe);
                    return true;
                }
            }
            AdvanceFrame();
            if (EnteredSequence(1)) {
                speedX = actionWork1 * 0.0025f;
                speedY = -actionWork2 * 0.0025f;
                gravity = 0.25f;
                SetSpriteOffsetFromDown();
            }
            return true;
        case 96:
        case 97: {
            if (sequenceIndex == 3) StartFallIfUnsupported();
            if (const int32_t d = LieDirection()) actionWork1 = static_cast<int16_t>(d);
            if (sequenceIndex == 1 || sequenceIndex == 2) {
                gravityStep();
                if (HasLanded()) {
                    y = GetGroundHeight();
                    ClearVelocity();
                    SelectSequence(3);
                    return true;
                }
            }
            const bool ended = AdvanceFrame();
            if (EnteredSequence(1)) {
                speedX = actionWork1 * 0.005f;
                speedY = -actionWork2 * 0.005f;
                gravity = 2.0f;
            }
            if (ended) {
                SetAction(98);
                if (down || holdDown) SetAction(99);
            }
            return true;
        }
        case 98:
            StartFallIfUnsupported();
            if (weather == 15) {
                if (int32_t* timer = g_battleEffectSeam.weatherTimer; timer && *timer > 10)
                    *timer -= 10;
                health = health <= 50 ? int16_t{1} : static_cast<int16_t>(health - 50);
            } else if (const int32_t d = LieDirection()) {
                actionWork1 = static_cast<int16_t>(d);
            }
            if (AdvanceFrame()) SetAction(actionWork1 == 1 ? 197 : actionWork1 == 2 ? 198 : 199);
            return true;
        case 99:
            StartFallIfUnsupported();
            if (sequenceIndex == 3) {
                shadow = 0;
                const uint8_t alpha = Alpha();
                SetAlpha(alpha < 4 ? 0 : static_cast<uint8_t>(alpha - 3));
            }
            AdvanceFrame();
            if (EnteredSequence(2)) {
                if (!lost && !holdDown) {
                    if (!hand.empty() && controlMode == 2 && hand.front().id > 247) {
                        RestoreHealth();
                        scriptHold = 0;
                    }
                    SetAction(199);
                    down = 0;
                    ready = 1;
                }
                holdDown = 0;
            }
            return true;
        case 112:
        case 113: AdvanceFrame(); return true;
        case 115:
            rotationZ -= 30.0f;
            AdvanceFrame();
            return true;
        case 140:
        case 144:
            StartFallIfUnsupported();
            Decay(speedX, 0.6f);
            PushBackAtWall();
            advanceTo(kActionStand);
            return true;
        case 143:
            StartFallIfUnsupported();
            Decay(speedX, 0.6f);
            if (sequenceIndex == 1 && actionTicks >= 40) {
                NextSequence();
                return true;
            }
            PushBackAtWall();
            advanceTo(kActionStand);
            return true;
        case 145:
            if (tripRule()) return true;
            gravityStep();
            if (HasLanded()) {
                RecordLanding();
                y = 0.0f;
                SetAction(97);
                ShakeCamera(2.0f);
                return true;
            }
            if (AdvanceFrame()) SelectSequence(5);
            return true;
        case 149:
            rotationZ -= 30.0f;
            speedY -= speedY > 0.0f ? gravity : gravity * 0.25f;
            if (HasLanded()) {
                PlaySystemSe(kLandingSe);
                RecordLanding();
                y = 0.0f;
                SetAction(97);
                resetAfterSpin();
                return true;
            }
            AdvanceFrame();
            return true;
        case 158:
        case 167:
            gravityStep();
            if (HasLanded()) {
                SetAction(kActionLand);
                y = 0.0f;
                ClearVelocity();
                return true;
            }
            if (actionWork1 > 0) --actionWork1;
            AirWallRule(true);
            advanceTo(9);
            return true;
        case 180:
        case 181:
            gravityStep();
            if (HasLanded()) {
                SetAction(kActionLand);
                y = 0.0f;
                ClearVelocity();
                return true;
            }
            AdvanceFrame();
            if (EnteredSequence(1) && floating) SetAction(9);
            return true;
        default: return false;
    }
}
