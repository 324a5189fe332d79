// Steps of the basic movement actions that the fighters' own movement
// updates run alike; the speeds and brakes around them stay with each fighter.
#include "common/battle/Environment.h"
#include "earlier/battle/ActionIds.h"
#include "earlier/battle/CharacterEx.h"

namespace dorna {

void CharacterEx::CrouchTurnStep() {
    if (AdvanceFrame() && frameIndex == 0)
        SetAction(actionId == kActionCrouchDown ? kActionCrouch : kActionStand);
}

void CharacterEx::WalkStep(float speed) {
    speedX = actionId == kActionWalkForward ? speed : -speed;
    AdvanceFrame();
}

void CharacterEx::LandStep() {
    ClearVelocity();
    if (AdvanceFrame()) SetAction(stickY != 0 ? kActionCrouch : kActionStand);
}

bool CharacterEx::FlightEnded(uint32_t dashSe) {
    if (AdvanceFrame()) {
        SetAction(kActionFall);
        return true;
    }
    if (EnteredSequence(1)) Environment::PlaySystemSe(dashSe);
    if (EnteredSequence(6)) {
        SetAction(kActionFall);
        return true;
    }
    return false;
}

void CharacterEx::DashStopStep(float brake) {
    StartFallIfUnsupported();
    speedX -= brake;
    if (speedX < 0.0f) {
        speedX = 0.0f;
        keepMomentum = 0;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        keepMomentum = 0;
    }
}

void CharacterEx::BrakeStopStep(float brake) {
    StartFallIfUnsupported();
    BrakeToZero(brake);
    if (AdvanceFrame()) SetAction(kActionStand);
}

}  // namespace dorna
