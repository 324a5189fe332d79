// Zimora's own copies of the knock-back reactions (70..78, 88, 89, 145):
// the common rules with her follower object 999 and landings on the ground
// height under her.
#include <algorithm>

#include "common/battle/Environment.h"
#include "common/battle/Saturate.h"
#include "fighters/zimora/Zimora.h"

namespace {

constexpr int16_t kObjectFollower = 999;
constexpr int32_t kLandingSe = 22;

}  // namespace

// ---- Shared pieces ------------------------------------------------------------------

void Zimora::SpawnFollower(int8_t layer) {
    if (followerActive != 0) return;
    followerActive = 1;
    SpawnObject(kObjectFollower, x, y, facing, layer, nullptr, 0);
}

bool Zimora::LandInto(int16_t action, float shake) {
    if (!HasLanded()) return false;
    ActionFlag() = TruncToInt16(speedX * 100.0f);
    ActionCounter() = TruncToInt16(speedY * 100.0f);
    ClearVelocity();
    y = GetGroundHeight();
    SetAction(action);
    Environment::ShakeCamera(shake);
    PlaySystemSe(kLandingSe);
    return true;
}

// A bounce into 89 with the flag (cutting weather 18's timer), else down
// into 97; `bothShake` applies the bounce's shake to the plain landing too.
bool Zimora::BounceOrLie(float shake, bool bothShake) {
    if (!HasLanded()) return false;
    if (hardKnockdown) {
        if (weather == 18) CutWeatherTimer(0.75f);
        return LandInto(89, shake);
    }
    return LandInto(97, bothShake ? shake : 2.0f);
}

void Zimora::WallBrake(float d, float pushback) {
    if (GetWallSide() == 0 || speedX >= 0.0f) return;
    speedX = std::min(speedX + d, 0.0f);
    if (meleeHit) carrySpeed = pushback;
}

bool Zimora::Apex() {
    if (sequenceIndex != 1 || speedY >= 2.0f) return false;
    NextSequence();
    return true;
}

bool Zimora::Airborne() {
    if (!EnteredSequence(1) || speedY == 0.0f) return false;
    SelectSequence(speedX != 0.0f ? 2 : 3);
    return true;
}

void Zimora::FollowerOnSequence1() {
    if (EnteredSequence(1)) SpawnFollower(-1);
}

void Zimora::ImpactEffects() {
    for (int32_t i = 0; i < 5; ++i) SpawnEffect(201, x, y + 100.0f, facing, 1);
}

// ---- Starts -------------------------------------------------------------------------

bool Zimora::StartReaction() {
    const int16_t id = actionId;
    auto launch = [this](float g) {
        speedX = -knockBackX;
        speedY = knockBackY;
        gravity = g;
        groundAwareMovement = 1;
        snapToGround = 1;
        rotationZ = 0.0f;
    };
    auto spinPivot = [this] {
        downOffsetX = 0;
        downOffsetY = 85;
        centreX = 0.0f;
        centreY = 85.0f;
    };
    switch (id) {
        case 70:
            ActionFlag() = 0;
            launch(0.8f);
            ActionFlag() = speedX > 0.0f ? 1 : speedX < 0.0f ? -1 : 0;
            return true;
        case 71:
        case 73:
        case 88:
            launch(id == 71 ? 0.5f : 0.8f);
            ActionFlag() = 7;
            return true;
        case 72:
        case 74:
        case 75: launch(id == 72 ? 1.3f : 0.8f); return true;
        case 76:
        case 78:
            AdvanceWeatherForecast();
            ImpactEffects();
            ++ActionFlag();
            if (id == 76) {
                hitStop = 5;
                spinPivot();
            }
            Effect(38, -50.0f, 100.0f);
            Effect(59, -50.0f, 100.0f);
            ClearVelocity();
            Environment::ShakeCamera(id == 76 ? 6.0f : 4.0f);
            PlaySystemSe(kLandingSe);
            rotationZ = 0.0f;
            return true;
        case 77:
            spinPivot();
            launch(0.8f);
            return true;
        case 89:
            AdvanceWeatherForecast();
            ImpactEffects();
            SpawnFollower(1);
            SpawnEffect(58, x, 0.0f, facing, -1);
            rotationZ = 0.0f;
            return true;
        case 145:
            Launch(-10.0f, 14.0f, 0.5f);
            ActionFlag() = 7;
            rotationZ = 0.0f;
            return true;
        default: return false;
    }
}

// ---- Scripts ------------------------------------------------------------------------

bool Zimora::UpdateReaction() {
    const int16_t id = actionId;
    switch (id) {
        case 71:
            FollowerOnSequence1();
            if (Apex()) return true;
            speedY -= gravity;
            if (speedY > 0.0f) speedY -= gravity;
            if (BounceOrLie(5.0f, false)) return true;
            if (ActionFlag() > 0) --ActionFlag();
            WallBrake(1.0f, ActionFlag() * -2.0f);
            AdvanceFrame();
            return true;
        case 72:
            if (Apex()) return true;
            FollowerOnSequence1();
            speedY -= gravity;
            if (BounceOrLie(5.0f, false)) return true;
            WallBrake(1.0f, speedX);
            AdvanceFrame();
            return true;
        case 73:
        case 88:
            if (id == 73 ? BounceOrLie(5.0f, true) : LandInto(89, 5.0f)) return true;
            AdvanceFrame();
            FollowerOnSequence1();
            if (Airborne()) return true;
            ActionFlag() = static_cast<int16_t>(std::max(ActionFlag() - 1, 0));
            WallBrake(2.5f, ActionFlag() * -2.0f);
            return true;
        case 74:
            FollowerOnSequence1();
            if (Apex() || WallSlamCheck()) return true;
            speedY -= gravity;
            if (BounceOrLie(5.0f, false)) return true;
            AdvanceFrame();
            return true;
        case 75:
            if (BounceOrLie(5.0f, false) || WallSlamCheck()) return true;
            AdvanceFrame();
            FollowerOnSequence1();
            Airborne();
            return true;
        case 76:
        case 78:
            if (id == 76 && sequenceIndex >= 1) rotationZ -= 30.0f;
            speedY -= gravity;
            if (LandInto(97, id == 76 ? 4.0f : 2.0f)) {
                if (id == 76) {
                    rotationZ = 0.0f;
                    ResetParameters();
                }
                return true;
            }
            AdvanceFrame();
            if (EnteredSequence(1)) {
                facing = static_cast<int8_t>(-facing);
                speedX = id == 76 ? -3.0f : -3.5f;
                speedY = id == 76 ? 10.0f : 3.0f;
                gravity = 0.5f;
                SpawnFollower(-1);
            }
            return true;
        case 77:
            rotationZ -= 30.0f;
            speedY -= gravity;
            if (BounceOrLie(2.0f, true)) {
                rotationZ = 0.0f;
                ResetParameters();
                return true;
            }
            FollowerOnSequence1();
            AdvanceFrame();
            return true;
        case 89:
            if (sequenceIndex >= 1) {
                rotationZ -= 40.0f;
                speedY -= gravity;
                if (LandInto(97, 2.0f)) {
                    rotationZ = 0.0f;
                    ResetParameters();
                    return true;
                }
            }
            AdvanceFrame();
            if (EnteredSequence(1)) {
                speedX = ActionFlag() * 0.0025f;
                speedY = -ActionCounter() * 0.0025f;
                gravity = 0.25f;
                downOffsetX = 0;
                downOffsetY = 85;
                centreX = 0.0f;
                centreY = 85.0f;
            }
            return true;
        case 145:
            FollowerOnSequence1();
            if (Apex()) return true;
            speedY -= gravity;
            if (LandInto(97, 2.0f)) return true;
            if (AdvanceFrame()) SelectSequence(5);
            return true;
        default: return false;
    }
}
